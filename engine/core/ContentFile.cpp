/*
 * Turns a path into text or parsed JSON, reporting every handled failure through `error` and an
 * empty optional. The JSON reader builds on the text reader, so both refuse the same paths.
 */
#include "engine/core/ContentFile.h"

#include <fstream>
#include <iterator>

namespace engine {
namespace {

const char* KindName(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a directory";
        case std::filesystem::file_type::fifo:
            return "a pipe";
        case std::filesystem::file_type::socket:
            return "a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}

}  // namespace

std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(file, ec);
    // Tested before `ec`, because a missing path may set `ec` too and would then get the system's
    // wording instead.
    if (status.type() == std::filesystem::file_type::not_found) {
        error = file.string() + " cannot be read: there is no such file";
        return std::nullopt;
    }
    if (ec) {
        error = file.string() + " cannot be read: " + ec.message();
        return std::nullopt;
    }
    // `status` follows symbolic links, so a link to a regular file passes here.
    if (status.type() != std::filesystem::file_type::regular) {
        error = file.string() + " cannot be read: it is " + KindName(status.type()) + ", not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without the end-of-file bit. An empty file leaves the stream
    // good and yields an empty string.
    if (!in && !in.eof()) {
        error = file.string() + " cannot be read";
        return std::nullopt;
    }
    return text;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> text = ReadContentFile(file, error);
    if (!text) return std::nullopt;
    try {
        return ParseJsonText(*text);
    } catch (const JsonTextError& e) {
        // Excessive nesting ends up here as well, as does an empty file, which holds no JSON
        // value.
        error = file.string() + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
}

}  // namespace engine
