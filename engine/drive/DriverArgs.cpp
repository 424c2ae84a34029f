/*
 * Splits a command line into words by hand and converts single words, or the raw text behind them,
 * into integers, floats, switches and JSON values. Split fills three members together: the words,
 * the untouched text and each word's end offset in that text, so entry i of the words and entry i
 * of the ends belong to the same word. Readers of one argument use the words, while After returns
 * to the raw text, where quotes and repeated spaces survive.
 */
#include "engine/drive/DriverArgs.h"

#include "engine/core/JsonText.h"
#include "engine/core/QuotedWord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

DriverError::DriverError(const std::string& what) : std::runtime_error(what) {}

DriverError::DriverError(const std::string& what, const Json& members)
    : std::runtime_error(what), members_(std::make_shared<const Json>(members)) {}

DriverArgs DriverArgs::Split(std::string_view text) {
    DriverArgs args;
    args.rest_ = std::string(text);
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        // Trailing spaces stop here without adding an empty word; only a quote can produce one.
        if (i >= text.size()) break;
        std::string word;
        if (text[i] == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') {
                // A backslash takes the next character literally, so \" does not close the word.
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                word += text[i++];
            }
            ++i;
        } else {
            while (i < text.size() && text[i] != ' ')
                word += text[i++];
        }
        args.words_.push_back(std::move(word));
        // An unclosed quote leaves i one past the text, hence the min. For "a b" c the first end
        // is 5, just behind the closing quote, so After(1) gives c.
        args.ends_.push_back(std::min(i, text.size()));
    }
    return args;
}

std::string DriverArgs::Join(std::size_t from, std::size_t to) const {
    std::string joined;
    for (std::size_t i = from; i < std::min(to, words_.size()); ++i) {
        if (i > from) joined += ' ';
        joined += words_[i];
    }
    return joined;
}

std::string_view DriverArgs::After(std::size_t count) const {
    if (count == 0) return rest_;
    // A count beyond the last word yields an empty tail.
    std::size_t at = count <= ends_.size() ? ends_[count - 1] : rest_.size();
    std::string_view tail = std::string_view(rest_).substr(std::min(at, rest_.size()));
    if (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
    return tail;
}

void DriverArgs::ExpectCount(std::size_t min, std::size_t max, std::string_view usage) const {
    if (words_.size() < min || words_.size() > max) throw DriverError("usage: " + std::string(usage));
}

long long DriverArgs::ParseInteger(std::string_view text, std::string_view what, long long min,
                                   long long max) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end refuses a number with text behind it, such as 12x.
    if (error == std::errc() && end == text.data() + text.size() && value >= min && value <= max)
        return value;
    throw DriverError(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", got " + QuotedWord(text));
}

long long DriverArgs::Integer(std::size_t index, std::string_view what, long long min, long long max) const {
    return ParseInteger(Word(index), what, min, max);
}

float DriverArgs::Number(std::size_t index, std::string_view what) const {
    const std::string& word = Word(index);
    char* end = nullptr;
    errno = 0;
    // strtof reads an empty string as 0 with end at its start, which would pass the test below;
    // NAN makes it fail.
    float value = word.empty() ? NAN : std::strtof(word.c_str(), &end);
    if (errno == 0 && end == word.c_str() + word.size() && std::isfinite(value)) return value;
    throw DriverError(std::string(what) + " must be a number (finite, 32-bit), got " + QuotedWord(word));
}

bool DriverArgs::OnOff(std::size_t index, std::string_view usage) const {
    const std::string& word = Word(index);
    if (word == "on") return true;
    if (word == "off") return false;
    throw DriverError("usage: " + std::string(usage));
}

std::vector<Json> DriverArgs::JsonValuesAfter(std::size_t count) const {
    std::string_view raw = After(count);
    try {
        CheckJsonNesting(raw);
    } catch (const JsonTextError& e) {
        throw DriverError(std::string("bad JSON argument: ") + e.what());
    }
    std::vector<Json> values;
    std::istringstream in{std::string(raw)};
    while (true) {
        in >> std::ws;
        // Values need only whitespace between them, so 1 [2, 3] gives two; blank text gives none.
        if (in.eof() || in.peek() == EOF) break;
        Json value;
        try {
            in >> value;
        } catch (const Json::exception& e) {
            throw DriverError("bad JSON argument: " + ValidUtf8(e.what()));
        }
        values.push_back(std::move(value));
    }
    return values;
}

}  // namespace engine
