#pragma once
// The house network's settings, read from content/ads.json. Every field has a default, so a
// missing or damaged file still leaves a working (if dull) advert service.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/AdFormat.h"
#include "engine/services/AdNoticeTypes.h"

namespace engine {

struct AdFormatConfig {
    float fillRate = 1.0f;          // chance 0..1 that a load request gets an advert
    float loadDelaySeconds = 1.0f;  // real seconds from request to the loaded or failed notice
};

struct AdConfig {
    static constexpr std::string_view kDefaultAppKey = "5b1e0c2a";

    std::string appKey{kDefaultAppKey};  // 8 lowercase hexadecimal characters
    std::uint64_t seed = 1;              // seeds the fill rolls, so runs repeat exactly
    float advertLengthSeconds = 5.0f;    // how long a full-screen advert plays
    bool rewardedAvailable = true;       // whether the network has rewarded videos at all
    std::array<AdFormatConfig, 3> formats{AdFormatConfig{1.0f, 1.0f}, AdFormatConfig{1.0f, 2.0f},
                                          AdFormatConfig{1.0f, 3.0f}};
    AdPlacement rewardedPlacement;

    AdFormatConfig& Format(AdFormat format) { return formats[static_cast<std::size_t>(format)]; }
    const AdFormatConfig& Format(AdFormat format) const { return formats[static_cast<std::size_t>(format)]; }
};

// Whether text has the form of an app key: exactly 8 characters of 0-9 and a-f.
bool IsWellFormedAppKey(std::string_view key);

// Parses the JSON text; `source` names it in error lines. Each missing or bad field logs an
// error naming the field and keeps its default.
AdConfig ParseAdConfig(std::string_view jsonText, std::string_view source);

// Reads and parses the file; an unreadable file logs an error and gives the defaults.
AdConfig LoadAdConfig(const std::filesystem::path& path);

}  // namespace engine
