#pragma once
// Reading the game's content files (scenes, prefabs, the build list, assets, the localisation
// table). Only a regular file is opened: a folder or a pipe in a file's place is refused at
// once, instead of failing half-way through a read or waiting forever for a writer.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/JsonText.h"

namespace engine {

// The whole file, or nullopt with `error` set to "FILE cannot be read: WHY" (there is no such
// file, it is a directory, not a file, ...).
std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error);

// The file parsed as JSON (nesting bounded as ParseJsonText bounds it), or nullopt with `error`
// set as above or to "FILE: not valid JSON: WHY".
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
