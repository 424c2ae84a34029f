#pragma once

#include <string>

// The names by which the game loads its scenes. The first scene is loaded by build index.
namespace SceneNames {

inline constexpr int kFirstSceneIndex = 0;
inline const std::string kHome = "Home";

// Chapter scenes count from 1 in their names: chapter index 0 is "_Game/Scenes/Chapter 1".
inline std::string Chapter(int chapterIndex) {
    return "_Game/Scenes/Chapter " + std::to_string(chapterIndex + 1);
}

}  // namespace SceneNames
