#pragma once
// Reading the game's content files (scenes, prefabs, the build list, assets, the localisation
// table, models and their buffers, pictures, the font, clips). Only a regular file is read: the
// file is opened without waiting and looked at before a byte is read, so a folder, a pipe or a
// device in a file's place is refused at once instead of failing half-way through a read or
// waiting forever for a writer. A file larger than its kind could ever need is refused before
// anything is allocated for it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/JsonText.h"

namespace engine {

// The largest content file read whole: far above any model, picture or clip the game ships.
inline constexpr std::uintmax_t kMaxContentFileBytes = 256u * 1024u * 1024u;

// Why `file` is not a regular file that can be read ("there is no such file", "it is a pipe, not
// a file", ...), or nullopt when it is one: for a reader that streams a file too large to hold
// whole, and so opens it itself after this look.
std::optional<std::string> WhyNotRegularFile(const std::filesystem::path& file);

// The whole regular file, or nullopt with `why` set to the reason alone ("there is no such
// file", "it is a pipe, not a file", "it is larger than N bytes", ...): for readers that name
// the file in their own words.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::string& why,
                                           std::uintmax_t maxBytes = kMaxContentFileBytes);

// The whole file, or nullopt with `error` set to "FILE cannot be read: WHY" (there is no such
// file, it is a directory, not a file, it is larger than N bytes, ...).
std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error);

// The file parsed as JSON (nesting bounded as ParseJsonText bounds it), or nullopt with `error`
// set as above or to "FILE: not valid JSON: WHY".
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
