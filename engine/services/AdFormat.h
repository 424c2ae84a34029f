#pragma once
// The three advert formats the house network serves, and which full-screen advert is up.

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

inline constexpr std::array<AdFormat, 3> kAllAdFormats{AdFormat::Banner, AdFormat::Interstitial,
                                                       AdFormat::Rewarded};

// Lower case, as written in content/ads.json and in driver commands.
constexpr std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

constexpr std::optional<AdFormat> AdFormatFromName(std::string_view name) {
    for (AdFormat format : kAllAdFormats) {
        if (AdFormatName(format) == name) return format;
    }
    return std::nullopt;
}

// The full-screen advert covering the game, if any. A banner never covers the game.
enum class AdvertKind { None, Interstitial, Rewarded };

constexpr std::string_view AdvertKindName(AdvertKind kind) {
    switch (kind) {
        case AdvertKind::None:
            return "none";
        case AdvertKind::Interstitial:
            return "interstitial";
        case AdvertKind::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

}  // namespace engine
