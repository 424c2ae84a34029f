#pragma once

#include <cstdint>

// Index of a clip in one of the sound manager's two clip lists. The music run and the effect
// run both start at 0: the operation a key is passed to decides which list it indexes.
enum class AudioKey : std::int32_t {
    // music
    Bg_High = 0,
    Bg_Normal = 1,
    // effects
    Alert = 0,
    Brick_Rolling = 1,
    Door_Open = 2,
    Clasprig_On = 3,
    Clasprig_Shoot = 4,
    HandHit_Touch = 5,
    HandHit_Hold = 6,
    Grimble_Foostep = 7,
    Grimble_Growl = 8,
    Mace_Hit = 9,
    PasswordTap = 10,
    PasswordWrong = 11,
    Switch = 12,
};
