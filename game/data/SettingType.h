#pragma once

#include <cstdint>

// Which flag of the settings record.
enum class SettingType : std::int32_t { BGMusic = 0, SFXSound = 1, Vibrate = 2, Review = 3 };
