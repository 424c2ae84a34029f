// What the quest chain costs where the player feels it: the press that completes a code (the
// escape quest opens its door and the chapter flow stages the next quest inside it), the last
// pickup of a collect quest, and a steady frame of the quest chapter standing still.

#include <benchmark/benchmark.h>

#include <memory>

#include "QuestRun.h"

namespace {

using quest_test::QuestRun;

// Setting a chapter up takes milliseconds, the measured press microseconds: a fixed count keeps
// the paused set-ups from running for minutes. A completion saves the progress, so the runs keep
// it in a store file as the game does.

void BM_RightCodeThroughToTheNextQuest(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<QuestRun>(quest_test::kEscape, QuestRun::Store::File);
        run->WalkInto("/Level/Locked Door");
        run->PressAll({1, 5, 4});
        state.ResumeTiming();
        run->Press(8);
        state.PauseTiming();
        if (run->CurrentQuest() != quest_test::kRun)
            state.SkipWithError("the code did not complete the quest");
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RightCodeThroughToTheNextQuest)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_LastPickupCompletesTheCollectQuest(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<QuestRun>(quest_test::kCollect, QuestRun::Store::File);
        auto& quest = run->Get<CollectQuest>("/Quests/Collect");
        quest.OnDoStep(0);
        quest.OnDoStep(2);
        state.ResumeTiming();
        quest.OnDoStep(1);
        state.PauseTiming();
        if (run->CurrentQuest() != quest_test::kEscape) state.SkipWithError("the quest did not complete");
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LastPickupCompletesTheCollectQuest)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_QuestChapterFrame(benchmark::State& state) {
    QuestRun run(quest_test::kEscape);
    for (auto _ : state)
        run.Frames(1);
}
BENCHMARK(BM_QuestChapterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
