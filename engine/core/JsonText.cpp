/*
 * Guards the passage of JSON text in and out of the engine. Incoming text has its brackets counted
 * in a flat scan before the parser builds a value. Outgoing quotes are written only until a size
 * limit is passed, then trimmed. Both the parser's messages and trimmed quotes go through the
 * UTF-8 repair, which relies on the sequence length check to step through the bytes.
 */
#include "engine/core/JsonText.h"

namespace engine {
namespace {

// Writes the start of a value and stops once more than `limit` characters are out; each level
// writes a bracket before it descends, so the depth it reaches is bounded by the limit too.
class BoundedWriter {
  public:
    explicit BoundedWriter(std::size_t limit) : limit_(limit) {}

    void Write(const Json& value) {
        if (Full()) return;
        if (value.is_array()) {
            out_ += '[';
            for (auto it = value.begin(); it != value.end() && !Full(); ++it) {
                if (it != value.begin()) out_ += ',';
                Write(*it);
            }
            out_ += ']';
        } else if (value.is_object()) {
            out_ += '{';
            for (auto it = value.begin(); it != value.end() && !Full(); ++it) {
                if (it != value.begin()) out_ += ',';
                PutText(it.key());
                out_ += ':';
                Write(it.value());
            }
            out_ += '}';
        } else if (value.is_string()) {
            PutText(value.get_ref<const std::string&>());
        } else {
            out_ += value.dump();
        }
    }

    std::string Take() {
        // With a limit of 60, 61 or more bytes are cut to 57 plus the dots. The cut can split a
        // character, hence the repair; its replacement may add a byte or two. A limit of 3 or less
        // leaves just the dots.
        if (out_.size() > limit_) out_ = ValidUtf8(out_.substr(0, limit_ > 3 ? limit_ - 3 : 0)) + "...";
        return std::move(out_);
    }

  private:
    bool Full() const { return out_.size() > limit_; }
    // A long text is cut before it is escaped, so a huge one costs no more than a short one.
    void PutText(const std::string& text) {
        // Cutting by bytes can split a character, and `dump` would throw on that without the
        // `replace` handler.
        out_ += Json(text.substr(0, limit_ + 1)).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    std::size_t limit_;
    std::string out_;
};

}  // namespace

// `at` must be less than `text.size()`, as the lead byte is read unchecked.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        // Example: ED A0 80 would encode the surrogate U+D800; A0 is above 9F, so it is refused.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read, or a sequence cut by the end of the text
    // would be read past its end.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

void CheckJsonNesting(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in `\"` doesn't end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting) {
                throw JsonTextError("arrays and objects nest deeper than " + std::to_string(kMaxJsonNesting) +
                                    " levels (at character " + std::to_string(i + 1) + ")");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

Json ParseJsonText(std::string_view text) {
    CheckJsonNesting(text);
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // The parser's message may quote a cut multi-byte character.
        throw JsonTextError(ValidUtf8(e.what()));
    }
}

std::string QuoteJson(const Json& value, std::size_t limit) {
    BoundedWriter writer(limit);
    writer.Write(value);
    return writer.Take();
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Advancing a single byte lets a valid character right after a broken one survive: E2
            // 82 41 becomes two replacement characters and then `A`.
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace engine
