/*
 * Turns UTF-8 bytes into code points, one sequence at a time; each pass consumes at least one
 * byte, so the loop ends on damaged input too.
 */
#include "engine/render/ui/Utf8.h"

namespace engine::render {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        // The mask strips the length bits: 0xC3 & 0x1F is 3, and with 0xA9 next, 3 << 6 | 0x29
        // gives 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        int taken = 1;
        for (; taken < length; ++taken) {
            auto next = static_cast<unsigned char>(text[i + taken]);
            if ((next & 0xC0) != 0x80) break;
            cp = cp << 6 | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        bool valid =
            taken == length && cp >= kSmallest[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(valid ? cp : kReplacementCharacter);
        // The byte that broke a sequence is read again as a lead: E2 41 42 gives U+FFFD, A, B.
        i += taken;
    }
    return out;
}

}  // namespace engine::render
