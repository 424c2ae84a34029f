#pragma once
// Each class of the game that scene files, saved records or the driver name registers itself
// once, on a line of its own .cpp file, outside any namespace:
//
//   CLASPRIG_GAME_TYPE(GameManager)      a component, record or description asset
//   CLASPRIG_CONTENT_KIND(Battery)       a kind of quest or object a level places for the
//                                        player to meet (a quest, an interactable, a hazard)
//   CLASPRIG_GAME_TYPE_NAMED(SceneLoader, Korvex::Network::SceneLoader)   a class in a namespace
//
// The build gathers these lines into one list (cmake/CollectRegistrations.cmake), which
// RegisterGameTypes and ContentKinds (game/GameTypes.h) read: adding a kind is its own files,
// with no list to extend by hand.

#include "engine/core/Reflection.h"

namespace game {

// One registration line: the scene files' name of the class, how to register it, and whether
// it is a content kind.
struct GameTypeEntry {
    const char* name;
    void (*registerType)();
    bool contentKind;
};

}  // namespace game

#define CLASPRIG_REGISTER_ENTRY_(Name, IsContentKind, ...)                           \
    namespace game::registered {                                                     \
    GameTypeEntry Entry_##Name() {                                                   \
        return {#Name, [] { engine::Register<__VA_ARGS__>(#Name); }, IsContentKind}; \
    }                                                                                \
    }                                                                                \
    static_assert(true, "a registration line ends with a semicolon")

#define CLASPRIG_GAME_TYPE(Name) CLASPRIG_REGISTER_ENTRY_(Name, false, ::Name)
#define CLASPRIG_GAME_TYPE_NAMED(Name, ...) CLASPRIG_REGISTER_ENTRY_(Name, false, __VA_ARGS__)
#define CLASPRIG_CONTENT_KIND(Name) CLASPRIG_REGISTER_ENTRY_(Name, true, ::Name)
