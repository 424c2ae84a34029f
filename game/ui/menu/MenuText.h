#pragma once
// Texts and colours the menu's widgets share.

#include <string>

#include "engine/core/Math.h"

struct ChapterInforSO;

namespace engine {
class World;
}

namespace menu_text {

// Labels of a switch that is off, and of a chapter entry that is not selected.
inline constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// "Chapter 3" for chapter index 2: the chapter number counts from 1 on screen.
std::string ChapterCaption(const engine::World& world, int chapterIndex);

// The description of a chapter, or nullptr (with an error line naming `who`) when the data
// manager is missing or has no description at that index.
const ChapterInforSO* ChapterInfo(int chapterIndex, const char* who);

// The saved current chapter; 0 (with an error line naming `who`) without saved progress.
int SavedCurrentChapter(const char* who);

}  // namespace menu_text
