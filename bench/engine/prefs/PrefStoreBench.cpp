// Write latency of the preference store as the game sees it: a 200-byte record text saved
// from the main thread. The budget is a 50 us median and no single write past 1 ms, which is
// why the run reports percentiles and the worst write rather than a mean.

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchDir {
  public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "clasprig-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "prefs.sqlite3"; }

  private:
    fs::path path_;
};

std::vector<std::string> Keys() {
    // The game has a handful of keys; a few dozen keeps the table realistic but not trivial.
    std::vector<std::string> keys;
    for (int i = 0; i < 32; ++i)
        keys.push_back("key" + std::to_string(i));
    return keys;
}

// SQLite skips writing a page whose bytes do not change, so rewriting the same text would
// measure a write that never reaches the log. Real saves change the record.
void ChangeValue(std::string& value, std::size_t writeIndex) {
    value[writeIndex % value.size()] = static_cast<char>('a' + writeIndex % 26);
}

void ReportLatencies(benchmark::State& state, std::vector<double> micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double fraction) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(fraction * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

void BM_WriteText200(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    BenchDir dir;
    engine::PrefStore store(dir.File());
    const std::vector<std::string> keys = Keys();
    std::string value(200, 'x');
    std::vector<double> micros;
    std::size_t next = 0;
    for (auto _ : state) {
        ChangeValue(value, next);
        auto start = Clock::now();
        store.SetString(keys[next++ % keys.size()], value);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ReportLatencies(state, std::move(micros));
}
BENCHMARK(BM_WriteText200)->Unit(benchmark::kMicrosecond);

// Long enough to cross many checkpoints: the worst write shows whether one ever lands on
// the main thread.
void BM_WriteRun20000(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    constexpr int kWrites = 20000;
    const std::vector<std::string> keys = Keys();
    std::string value(200, 'x');
    std::vector<double> micros;
    micros.reserve(kWrites);
    for (auto _ : state) {
        state.PauseTiming();
        BenchDir dir;
        auto store = std::make_unique<engine::PrefStore>(dir.File());
        micros.clear();
        state.ResumeTiming();
        for (int i = 0; i < kWrites; ++i) {
            ChangeValue(value, static_cast<std::size_t>(i));
            auto start = Clock::now();
            store->SetString(keys[static_cast<std::size_t>(i) % keys.size()], value);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kWrites);
    ReportLatencies(state, std::move(micros));
}
BENCHMARK(BM_WriteRun20000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Saves with gaps between them, as in play: the helper thread catches up and starts the log
// over between writes, so this is where a restart could reach the main thread.
void BM_WritePaced5000(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    constexpr int kWrites = 5000;
    const auto gap = std::chrono::microseconds(state.range(0));
    const std::vector<std::string> keys = Keys();
    std::string value(200, 'x');
    std::vector<double> micros;
    for (auto _ : state) {
        BenchDir dir;
        engine::PrefStore store(dir.File());
        micros.clear();
        for (int i = 0; i < kWrites; ++i) {
            ChangeValue(value, static_cast<std::size_t>(i));
            auto start = Clock::now();
            store.SetString(keys[static_cast<std::size_t>(i) % keys.size()], value);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            std::this_thread::sleep_for(gap);
        }
    }
    ReportLatencies(state, std::move(micros));
}
BENCHMARK(BM_WritePaced5000)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Saves while another program holds the write lock for the whole run: each waits a few
// milliseconds for it and is kept, and the frame's retry never waits. Before, every one of
// these saves stalled its frame for 100 ms and was then dropped.
void BM_WriteUnderAHeldLock(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    BenchDir dir;
    engine::PrefStore store(dir.File());
    store.SetString("key0", "before");
    sqlite3* other = nullptr;
    sqlite3_open(dir.File().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('x','int',1);", nullptr, nullptr, nullptr);
    const std::vector<std::string> keys = Keys();
    std::string value(200, 'x');
    std::vector<double> micros;
    std::size_t next = 0;
    for (auto _ : state) {
        ChangeValue(value, next);
        auto start = Clock::now();
        store.SetString(keys[next++ % keys.size()], value);
        store.RetryKeptWrites();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        engine::log::TakeLines();
    }
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ReportLatencies(state, std::move(micros));
}
BENCHMARK(BM_WriteUnderAHeldLock)->Unit(benchmark::kMicrosecond);

void BM_ReadText200(benchmark::State& state) {
    engine::log::SetEchoToStderr(false);
    BenchDir dir;
    engine::PrefStore store(dir.File());
    const std::vector<std::string> keys = Keys();
    for (const std::string& key : keys)
        store.SetString(key, std::string(200, 'x'));
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetString(keys[next++ % keys.size()]));
}
BENCHMARK(BM_ReadText200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
