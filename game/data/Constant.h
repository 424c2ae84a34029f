#pragma once

#include <cstdint>
#include <string>

// Build switches and the keys of the saved data.
class Constant {
  public:
    // Test builds: chapters unlocked, mini-games won, adverts skipped. Fixed when the game is
    // built, in the one file that defines it, so a test build can link the other value.
    static const bool IS_TEST_MODE;
    static inline const std::string DataKey_PlayerSetting = "PlayerSetting";
    static inline const std::string DataKey_PlayerData = "PlayerData";
    static inline const std::string DataKey_FirstLogin = "PlayerFirstLogin";
    // A collected item whose count has reached this takes no more.
    static constexpr std::int32_t MAX_ITEM_COUNT = 10;
};
