#include "game/GameTypes.h"

#include "game/core/TypeRegistration.h"

namespace game {

namespace registered {
// Every registration line of the game's files, gathered by the build.
std::vector<GameTypeEntry> AllEntries();
}  // namespace registered

void RegisterGameTypes() {
    for (const GameTypeEntry& entry : registered::AllEntries())
        entry.registerType();
}

std::vector<std::string> ContentKinds() {
    std::vector<std::string> kinds;
    for (const GameTypeEntry& entry : registered::AllEntries()) {
        if (entry.contentKind) kinds.emplace_back(entry.name);
    }
    return kinds;
}

}  // namespace game
