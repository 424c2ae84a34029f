#pragma once
// Colour tags in label text, the way the game's lines colour a word: "<color=#20FF00>You</color>".
// A tag opens a colour (#RRGGBB or #RRGGBBAA) that tints the letters up to its closing tag, over
// the label's own colour; tags nest. Whatever is not a well-formed tag stays text, so a stray
// "<" in a line is drawn as written.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

struct TintedText {
    std::u32string text;              // without the tags
    std::vector<std::uint32_t> rgba;  // one colour per code point of `text`, packed as UiVertex's
};

TintedText ApplyColorTags(const std::u32string& text, std::uint32_t rgba);

}  // namespace engine::render
