#pragma once
// What several fuzz targets share: a private copy of the content folder they may write their
// input into, and a game booted on it once per process.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {
class Runtime;
class Driver;
}  // namespace engine

namespace fuzz {

// A copy of the game's content made once per process, with two more scenes in its build
// list: "Fuzz" (scenes/Fuzz.json, the scene target's input) and the prefab target's file
// prefabs/FuzzPrefab.json.
const std::filesystem::path& FuzzContent();

// The game on FuzzContent(), with an in-memory store, booted and stepped into "Home".
engine::Runtime& BootedGame();
// The automation driver over BootedGame(), with the game's own commands.
engine::Driver& GameDriver();

// Runs `frames` frames at 60 per second and drops the log lines they wrote.
void StepFrames(int frames);

std::string_view AsText(const std::uint8_t* data, std::size_t size);
void WriteInput(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
