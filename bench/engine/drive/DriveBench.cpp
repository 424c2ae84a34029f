// Cost of one driver line: an ordinary query, a field write, and lines the driver must refuse
// (bytes that are not UTF-8, a JSON argument nested far too deep, a number that does not fit).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/drive/Driver.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace engine;

// A content folder of one scene with one lit object.
std::filesystem::path MakeContent() {
    // The folder has a fixed name, so later runs overwrite the same files. Each stream is a
    // temporary that closes at the end of its statement, which puts the text on disk before the
    // runtime boots from it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "clasprig-drive-bench";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": [{"name": "Start", "file": "scenes/Start.json"}]})";
    std::ofstream(dir / "scenes/Start.json")
        << R"({"objects": [{"name": "Lamp", "position": [1, 2, 3], "components": [{"type": "Light"}]}]})";
    return dir;
}

// A booted runtime with a driver on it. The driver is built from the runtime and the clock, so it
// is declared last and therefore destroyed first.
class DriveFixture {
  public:
    DriveFixture() {
        RuntimeOptions options;
        options.contentDir = MakeContent();
        runtime_ = std::make_unique<Runtime>(options);
        runtime_->Boot();
        driver_ = std::make_unique<Driver>(*runtime_, clock_);
        Handle("frames 1");
    }
    // The quit flag is dropped, so a line that asks to quit would have no effect here beyond its
    // answer.
    std::string Handle(const std::string& line) {
        bool quit = false;
        return driver_->Handle(line, quit);
    }

  private:
    std::unique_ptr<Runtime> runtime_;
    FixedClock clock_{1.0f / 60.0f};
    std::unique_ptr<Driver> driver_;
};

// Checks the answer once before the clock starts, then repeats the same line unchecked. A line
// therefore has to give the same kind of answer however often it is sent.
void RunLine(benchmark::State& state, const std::string& line, bool ok) {
    DriveFixture fixture;
    // Left without the closing brace because only the start of the answer is compared; rfind with
    // position 0 matches at the very beginning or not at all.
    const std::string expected = ok ? "{\"ok\":true" : "{\"ok\":false";
    if (fixture.Handle(line).rfind(expected, 0) != 0) state.SkipWithError("unexpected answer");
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.Handle(line));
}

void BM_Find(benchmark::State& state) {
    RunLine(state, "find /Lamp", true);
}
BENCHMARK(BM_Find)->Unit(benchmark::kMicrosecond);

// The check in RunLine has already written 2.5, so the timed writes store a value the field holds.
void BM_SetField(benchmark::State& state) {
    RunLine(state, "set /Lamp Light intensity 2.5", true);
}
BENCHMARK(BM_SetField)->Unit(benchmark::kMicrosecond);

void BM_RefuseBytesThatAreNotUtf8(benchmark::State& state) {
    // 0xff and 0xfe occur nowhere in UTF-8, and 0xc3 opens a two-byte character but is followed
    // here by another 0xc3 or a space, never by a continuation byte.
    RunLine(state, "get /L\xff\xfe" + std::string(1000, '\xc3') + " Light intensity", false);
}
BENCHMARK(BM_RefuseBytesThatAreNotUtf8)->Unit(benchmark::kMicrosecond);

void BM_RefuseJson60000Deep(benchmark::State& state) {
    // The brackets balance, so the argument is well-formed JSON of 120000 characters.
    RunLine(state, "set /Lamp Light intensity " + std::string(60000, '[') + std::string(60000, ']'), false);
}
BENCHMARK(BM_RefuseJson60000Deep)->Unit(benchmark::kMicrosecond);

void BM_RefuseNumberThatDoesNotFit(benchmark::State& state) {
    // 1e300 is an ordinary double but far above the largest float, about 3.4e38.
    RunLine(state, "set /Lamp Light intensity 1e300", false);
}
BENCHMARK(BM_RefuseNumberThatDoesNotFit)->Unit(benchmark::kMicrosecond);

// A call whose path names nothing, followed by N words: each split of the words is a path that
// could name an object, and the time must grow with N, not with its square.
void BM_RefuseCallOfManyWords(benchmark::State& state) {
    std::string line = "call /Nowhere";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        line += " w";
    RunLine(state, line, false);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RefuseCallOfManyWords)
    ->RangeMultiplier(4)
    ->Range(1000, 256000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
