/*
 * Loads and plays back recorded plays, and starts the recordings that produce them. For playback,
 * the replayer is given a callback that both paces the play and tells it when to stop. For
 * recording, a ReplayRecorder feeds either a file holding the whole run or a ring in memory, from
 * which a clip is written on request.
 */
#include "PlayRecording.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/drive/Replayer.h"

namespace app {

// The checks go from cheap to specific: a regular file, one that opens, one that parses, and one
// the replayer accepts. The first that fails prints its line and ends the load, so a returned
// replay has passed them all.
std::optional<engine::Replay> LoadReplayFile(const std::filesystem::path& file) {
    // A pipe or a device named here would hold the stream's open or read forever.
    if (auto why = engine::WhyNotRegularFile(file)) {
        std::cerr << "clasprig: cannot read the recorded play " << file.string() << ": " << *why << "\n";
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        std::cerr << "clasprig: cannot read the recorded play " << file.string() << "\n";
        return std::nullopt;
    }
    std::string error;
    std::optional<engine::Replay> replay = engine::ParseReplay(in, error);
    if (!replay) {
        std::cerr << "clasprig: " << file.string() << " is not a recorded play this game can use: " << error
                  << "\n";
        return std::nullopt;
    }
    if (auto refusal = engine::Replayer::Refusal(*replay)) {
        std::cerr << "clasprig: " << file.string() << " cannot be replayed: " << *refusal << "\n";
        return std::nullopt;
    }
    return replay;
}

int RunReplay(engine::Runtime& runtime, const engine::Replay& replay, bool realTime,
              const volatile std::sig_atomic_t& stop) {
    auto frameStart = std::chrono::steady_clock::now();
    std::size_t frame = 0;
    // On screen the play is shown at its own pace; the devices are not heard (the recording
    // plays), but closing the window ends the replay.
    auto pace = [&] {
        if (stop) return false;
        // The deadline advances from the previous deadline, not from the present, so a slow frame
        // shortens the next wait instead of delaying the rest. With two deltas of 0.016 s the
        // deadlines are 16 and 32 ms after the start, even if the first frame took 20 ms. The
        // index relies on at most one call per recorded frame.
        frameStart += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(replay.frames[frame++].deltaTime));
        std::this_thread::sleep_until(frameStart);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
        }
        return true;
    };
    // Without real time the callback looks only at stop, so the replay runs as fast as the machine
    // allows.
    engine::ReplayOutcome outcome =
        engine::Replayer(runtime, replay)
            .Run(realTime ? std::function<bool()>(pace) : std::function<bool()>([&stop] { return !stop; }));
    std::cout << outcome.report << std::endl;
    return outcome.same ? 0 : 1;
}

std::unique_ptr<FileRecording> FileRecording::Start(engine::Runtime& runtime, std::uint64_t seed,
                                                    const std::filesystem::path& file) {
    // The probe creates or empties the file, and is closed at the end of this if statement, before
    // the recording opens the file for itself.
    if (std::ofstream probe(file); !probe) {
        std::cerr << "clasprig: cannot write the recording " << file.string() << "\n";
        return nullptr;
    }
    return std::make_unique<FileRecording>(runtime, seed, file);
}

std::optional<std::filesystem::path> ClipRecording::SaveClip() {
    std::error_code error;
    // An existing folder is no error here. A real failure is not reported at this point; it shows
    // when the clip cannot be written.
    std::filesystem::create_directories(folder_, error);
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    // The stamp takes 15 characters and a terminator, well within the 32.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::filesystem::path file = folder_ / (std::string("clip-") + stamp + ".replay");
    if (!ring_.WriteClip(file, recorder_.EndLine())) {
        engine::log::Error("Replay: the clip of the last minute cannot be written to {}", file.string());
        return std::nullopt;
    }
    engine::log::Info("Replay: the last minute of play is saved in {} (attach it to a bug report)",
                      file.string());
    return file;
}

}  // namespace app
