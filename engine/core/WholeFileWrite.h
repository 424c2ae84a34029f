#pragma once
// Writing a file the game makes on request (a screenshot): the whole file or an error, never an
// answer of success for a file that did not get its bytes. Only a regular file in an existing
// folder is written: a device (/dev/full), a pipe, a file of the system's (/proc/self/mem) or
// the game's own output and log streams are refused, and a write the disk cut short (a full
// disk, a size limit) is an error and leaves no torn file behind.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// True when every byte reached `file`; otherwise false with `why` saying what was wrong ("the
// name holds a NUL byte", "it is a device, not a file", "No space left on device", ...).
bool WriteWholeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& why);

}  // namespace engine
