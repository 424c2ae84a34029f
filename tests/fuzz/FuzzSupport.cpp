/*
 * Prepares a scratch content folder, one booted game and one driver for the fuzz targets, and
 * moves bytes between them. The driver asks for the game and the game asks for the folder, each a
 * function-local static, so the first call builds whatever lies beneath it. Statics are destroyed
 * in reverse, so the driver goes before the game and the game before its folder. The game is
 * shared, so what one input leaves in it is still there for the next.
 */
#include "FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/drive/Driver.h"
#include "engine/runtime/Runtime.h"
#include "game/GameDriverCommands.h"
#include "game/GameTypes.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 60.0f;

fs::path FillFuzzContent(const fs::path& folder) {
    engine::log::SetEchoToStderr(false);
    fs::path content = folder / "content";
    fs::copy(CLASPRIG_CONTENT_DIR, content, fs::copy_options::recursive);

    std::ifstream in(content / "build.json");
    nlohmann::json build = nlohmann::json::parse(in);
    // Two pairs that start with strings become one JSON object, appended to the scenes array.
    build["scenes"].push_back({{"name", "Fuzz"}, {"file", "scenes/Fuzz.json"}});
    std::ofstream(content / "build.json", std::ios::trunc) << build.dump(2);
    // An empty scene, so the new entry names a file that exists before any input is written.
    std::ofstream(content / "scenes/Fuzz.json", std::ios::trunc) << R"({"objects": []})";
    return content;
}

}  // namespace

// Made once for the process, and removed when it ends.
const fs::path& FuzzContent() {
    static const test_support::TempDir folder("fuzz");
    static const fs::path content = FillFuzzContent(folder.Path());
    return content;
}

engine::Runtime& BootedGame() {
    static std::unique_ptr<engine::Runtime> game = [] {
        engine::RuntimeOptions options;
        options.contentDir = FuzzContent();
        options.seed = 1;
        options.registerTypes = game::RegisterGameTypes;
        auto runtime = std::make_unique<engine::Runtime>(options);
        if (!runtime->Boot()) std::abort();
        // At most 600 frames, ten seconds of game time, for the loading scene to give way to the
        // menu.
        for (int frame = 0; frame < 600; ++frame) {
            engine::Scene* active = runtime->GetWorld().ActiveScene();
            if (active && active->Name() == "Home") break;
            runtime->Step(kFrameTime);
        }
        engine::log::TakeLines();
        return runtime;
    }();
    return *game;
}

engine::Driver& GameDriver() {
    static engine::FixedClock clock(kFrameTime);
    static std::unique_ptr<engine::Driver> driver = game::MakeGameDriver(BootedGame(), clock);
    return *driver;
}

void StepFrames(int frames) {
    engine::Runtime& game = BootedGame();
    for (int frame = 0; frame < frames; ++frame)
        game.Step(kFrameTime);
    engine::log::TakeLines();
}

// A view over the caller's bytes, neither copied nor null-terminated, so it must not outlive them.
std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Truncating keeps the tail of a longer earlier input out, and the stream closes on return, before
// anyone reads the file.
void WriteInput(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
