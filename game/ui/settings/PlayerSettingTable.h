#pragma once
// Every setting the settings panel offers, by the name its rows give: how the current value
// reads on screen and what one tap on the row does. Toggles flip; the look sensitivity and the
// brightness step up and wrap round to their lowest; the language moves to the next column of
// the localisation table, after the last back to the system's own.

#include <string>
#include <string_view>

namespace engine {
class World;
}
class SettingData;

struct PlayerSetting {
    const char* name;
    std::string (*describe)(const engine::World& world, const SettingData& settings);
    void (*change)(engine::World& world, SettingData& settings);
};

// Null for a name the table does not have.
const PlayerSetting* FindPlayerSetting(std::string_view name);
