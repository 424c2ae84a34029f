#pragma once

#include <cstdint>
#include <string>

// Build switches and the keys of the saved data.
class Constant {
  public:
#ifdef CLASPRIG_TEST_MODE
    // Test builds: chapters unlocked, mini-games won, adverts skipped.
    static constexpr bool IS_TEST_MODE = true;
#else
    static constexpr bool IS_TEST_MODE = false;
#endif
    static inline const std::string DataKey_PlayerSetting = "PlayerSetting";
    static inline const std::string DataKey_PlayerData = "PlayerData";
    static inline const std::string DataKey_FirstLogin = "PlayerFirstLogin";
    // A collected item whose count has reached this takes no more.
    static constexpr std::int32_t MAX_ITEM_COUNT = 10;
};
