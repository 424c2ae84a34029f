/*
 * Splits tagged label text into the code points to draw and one packed colour for each.
 * ApplyColorTags scans left to right with a stack of open colours whose bottom entry is the
 * label's own; OpeningTag reads a tag at the scan position and Multiply tints its colour by the
 * label's.
 */
#include "engine/render/ui/ColorTags.h"

#include <optional>

namespace engine::render {
namespace {

constexpr std::u32string_view kOpen = U"<color=#";
constexpr std::u32string_view kClose = U"</color>";

std::optional<std::uint32_t> HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return c - U'0';
    if (c >= U'a' && c <= U'f') return c - U'a' + 10;
    if (c >= U'A' && c <= U'F') return c - U'A' + 10;
    return std::nullopt;
}

// The colour of an opening tag at `at`, packed red in the lowest byte, and where the tag ends.
std::optional<std::uint32_t> OpeningTag(std::u32string_view text, std::size_t at, std::size_t& end) {
    if (text.substr(at, kOpen.size()) != kOpen) return std::nullopt;
    const std::size_t digits = at + kOpen.size();
    const std::size_t close = text.find(U'>', digits);
    if (close == std::u32string_view::npos || (close - digits != 6 && close - digits != 8))
        return std::nullopt;
    // Alpha starts at 255, so a six-digit tag, which fills only three channels, keeps the label's
    // own alpha once multiplied.
    std::uint32_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < close - digits; ++i) {
        std::optional<std::uint32_t> digit = HexDigit(text[digits + i]);
        if (!digit) return std::nullopt;
        std::uint32_t& channel = channels[i / 2];
        // The first digit of a pair replaces the preset and the second shifts it up: "20" gives 2,
        // then 2 * 16 + 0 = 32.
        channel = (i % 2 == 0 ? 0 : channel * 16) + *digit;
    }
    end = close + 1;
    return channels[0] | channels[1] << 8 | channels[2] << 16 | channels[3] << 24;
}

std::uint32_t Multiply(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t channel = ((a >> shift) & 0xFF) * ((b >> shift) & 0xFF);
        // Adding 127 rounds to the nearest value, and 255 * 255 comes back as 255, so white leaves
        // the other colour unchanged.
        out |= ((channel + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

TintedText ApplyColorTags(const std::u32string& text, std::uint32_t rgba) {
    TintedText out;
    std::vector<std::uint32_t> open{rgba};
    const std::u32string_view view = text;
    for (std::size_t i = 0; i < view.size();) {
        std::size_t end = 0;
        if (std::optional<std::uint32_t> colour = OpeningTag(view, i, end)) {
            // The tint is over the label's colour, not the enclosing tag's, so an inner tag
            // replaces the outer colour until it closes.
            open.push_back(Multiply(*colour, rgba));
            i = end;
            continue;
        }
        // The label's colour is not popped, so open.back() stays valid; a closing tag with nothing
        // open is kept as text.
        if (open.size() > 1 && view.substr(i, kClose.size()) == kClose) {
            open.pop_back();
            i += kClose.size();
            continue;
        }
        out.text.push_back(view[i]);
        out.rgba.push_back(open.back());
        ++i;
    }
    return out;
}

}  // namespace engine::render
