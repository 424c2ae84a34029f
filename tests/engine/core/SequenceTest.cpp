// Timed sequences: scaled and real waits, frames, conditions, ownership and self-stopping.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Runs coroutine sequences on a World stepped by hand and checks on which frame each wait lets the
// body go on. Start runs a body up to its first wait; each World::Step then moves the clocks and
// resumes the waits that are due, and the body reports through references to the test's locals. A
// sequence started with a component as its owner stops with that component's object, which is what
// the empty component here is for. The last tests use Event without a World and change its
// listeners in the middle of a raise.
struct Host : Component {};

// Members are initialised in the order they are declared, so world must stay first: scene and host
// are both made from it.
class SequenceTest : public ::testing::Test {
  protected:
    World world;
    Scene& scene = world.CreateScene("S", 0);
    Host* host = world.CreateObject("host").AddComponent<Host>();

    // Steps are counted from 1, so the result is the number of the step that set the flag, and -1
    // means it stayed unset for the whole limit. The flag is taken by reference because the
    // sequence changes it during a step.
    int FramesUntil(const bool& flag, float dt, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            world.Step(dt);
            if (flag) return i;
        }
        return -1;
    }
};

TEST_F(SequenceTest, WaitsEndOnTheRightFrame) {
    struct Case {
        const char* name;
        std::function<Sequence(bool&)> make;
        float timeScale;
        int expectedFrames;
    };
    std::vector<Case> cases = {
        {"one frame",
         [](bool& f) -> Sequence {
             co_await WaitFrame{};
             f = true;
         },
         1, 1},
        {"1 s scaled at 50 fps",
         [](bool& f) -> Sequence {
             co_await WaitSeconds{1};
             f = true;
         },
         1, 50},
        {"1 s scaled at half speed",
         [](bool& f) -> Sequence {
             co_await WaitSeconds{1};
             f = true;
         },
         0.5f, 100},
        {"1 s real while time stands still",
         [](bool& f) -> Sequence {
             co_await WaitRealSeconds{1};
             f = true;
         },
         0, 50},
        {"zero seconds still waits a frame",
         [](bool& f) -> Sequence {
             co_await WaitSeconds{0};
             f = true;
         },
         1, 1},
    };
    for (const Case& c : cases) {
        World w;
        w.CreateScene("S", 0);
        // A frame of 0.02 s moves scaled time by 0.02 * timeScale: at 0.5 that is 0.01 s, so a
        // wait of 1 s takes 100 frames. A real wait ignores the scale and takes 50 even at 0.
        w.GetTime().timeScale = c.timeScale;
        bool flag = false;
        w.Sequences().Start(c.make(flag));
        int frames = -1;
        for (int i = 1; i <= 500 && frames < 0; ++i) {
            w.Step(0.02f);
            if (flag) frames = i;
        }
        EXPECT_EQ(frames, c.expectedFrames) << c.name;
    }
}

// A chain of waits ends each wait on the first frame at or after the sum of the waits so far:
// the lateness of one wait (it ends inside a frame) is not added to the next.
TEST(SequenceChainTest, EachWaitOfAChainEndsOnTheFirstFrameAtOrAfterTheSumSoFar) {
    // At 60 Hz the first 0.24 s ends on frame 15 (0.25) and the second, due at 0.48, on frame 29
    // (0.4833). Counted from 0.25 it would be due at 0.49 and end on frame 30, one too late.
    struct Case {
        const char* name;
        std::vector<float> waits;
        std::vector<float> frameTimes;  // repeated in turn
        bool realTime;
    };
    const std::vector<float> socketHold = {0.24f, 0.24f, 0.24f, 0.24f, 0.24f, 0.24f, 0.6f};
    const std::vector<Case> cases = {
        {"socket hold at 60 Hz", socketHold, {1 / 60.f}, false},
        {"socket hold at 120 Hz", socketHold, {1 / 120.f}, false},
        {"socket hold at 50 Hz", socketHold, {0.02f}, false},
        {"socket hold at uneven frames", socketHold, {1 / 60.f, 1 / 30.f, 1 / 144.f, 0.05f, 1 / 90.f}, false},
        {"short and long waits at uneven frames",
         {0.01f, 0.3f, 0.07f, 1.0f, 0.5f},
         {0.013f, 0.041f, 0.007f},
         false},
        {"real-time countdown at uneven frames", {1, 1, 1, 1, 1}, {1 / 60.f, 1 / 24.f, 0.1f, 1 / 75.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.CreateScene("S", 0);
        // Real-time waits run while the game stands still, as the revive countdown does.
        world.GetTime().timeScale = c.realTime ? 0.0f : 1.0f;
        // Reads the clock that the case's kind of wait counts on; with timeScale 0 the scaled one
        // would not move.
        auto clock = [&] { return c.realTime ? world.GetTime().unscaledTime : world.GetTime().time; };
        std::vector<double> ends;
        // Everything the body needs after a wait comes in as a parameter. The case and the list
        // are references and must outlive the steps below; the clock function is copied into the
        // coroutine.
        auto chain = [](const Case& k, std::function<double()> now, std::vector<double>& e) -> Sequence {
            for (float seconds : k.waits) {
                if (k.realTime) {
                    co_await WaitRealSeconds{seconds};
                } else {
                    co_await WaitSeconds{seconds};
                }
                e.push_back(now());
            }
        };
        world.Sequences().Start(chain(c, clock, ends));
        // The leading 0 stands for the start, so that even a wait ending on the first frame has an
        // entry before it to compare with.
        std::vector<double> frameEnds = {0};
        // The cap on frames turns a wait that never ends into a failed assertion instead of an
        // endless loop.
        for (std::size_t frame = 0; ends.size() < c.waits.size() && frame < 2000; ++frame) {
            world.Step(c.frameTimes[frame % c.frameTimes.size()]);
            frameEnds.push_back(clock());
        }
        ASSERT_EQ(ends.size(), c.waits.size());
        double due = 0;
        for (std::size_t i = 0; i < c.waits.size(); ++i) {
            due += c.waits[i];
            // Exact equality is meant: the sequence and the loop read the same clock within one
            // step, so the end of a wait is one of the recorded frame ends.
            auto endFrame = std::find(frameEnds.begin(), frameEnds.end(), ends[i]);
            ASSERT_NE(endFrame, frameEnds.end());
            // The 1e-5 absorbs rounding in the summed frame times and in floats such as 0.24f.
            // Both checks use it, so together they allow exactly one frame.
            EXPECT_GE(*endFrame, due - 1e-5) << "wait " << i << " ended early";
            EXPECT_LT(*(endFrame - 1), due - 1e-5)
                << "wait " << i << " ended late: the frame before was already due";
        }
    }
}

// Counted from 0.06, the last wait would be due at 0.11 and end on frame 6, so the expected 7
// tells the two rules apart.
TEST_F(SequenceTest, AWaitAfterAFrameWaitCountsFromThatFrame) {
    bool done = false;
    // The lambda is a temporary that is gone after this statement, while the coroutine runs on.
    // Captures would be lost with it, so the flag is passed as a parameter, whose reference is
    // kept in the coroutine.
    world.Sequences().Start([](bool& f) -> Sequence {
        co_await WaitSeconds{0.05f};
        co_await WaitFrame{};
        co_await WaitSeconds{0.05f};
        f = true;
    }(done));
    // 0.05 s ends on the third 0.02 s frame (0.06), the frame wait on the fourth (0.08); the
    // second 0.05 s counts from there, not from 0.05 or 0.06, and ends at 0.14.
    EXPECT_EQ(FramesUntil(done, 0.02f), 7);
}

TEST_F(SequenceTest, ScaledWaitNeverEndsWhileTimeStandsStill) {
    bool done = false;
    world.GetTime().timeScale = 0;
    world.Sequences().Start([](bool& f) -> Sequence {
        co_await WaitSeconds{0.5f};
        f = true;
    }(done));
    EXPECT_EQ(FramesUntil(done, 0.02f, 200), -1);
    world.GetTime().timeScale = 1;
    // The 200 frames at scale 0 count for nothing: the full 0.5 s is still to come, 25 frames of
    // 0.02 s.
    EXPECT_EQ(FramesUntil(done, 0.02f), 25);
}

TEST_F(SequenceTest, StartRunsUpToTheFirstWait) {
    int steps = 0;
    world.Sequences().Start([](int& s) -> Sequence {
        ++s;
        co_await WaitFrame{};
        ++s;
    }(steps));
    EXPECT_EQ(steps, 1);
    world.Step(0.01f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(world.Sequences().Count(), 0u);
}

TEST_F(SequenceTest, WaitUntilPollsEachFrame) {
    bool open = false, passed = false;
    world.Sequences().Start([](bool& o, bool& p) -> Sequence {
        co_await WaitUntil{[&o] { return o; }};
        p = true;
    }(open, passed));
    world.Step(0.01f);
    world.Step(0.01f);
    EXPECT_FALSE(passed);
    open = true;
    world.Step(0.01f);
    EXPECT_TRUE(passed);
}

TEST_F(SequenceTest, OwnedSequencesStopWithTheirObjectButSharedOnesGoOn) {
    int owned = 0, shared = 0;
    auto counter = [](int& n) -> Sequence {
        while (true) {
            ++n;
            co_await WaitFrame{};
        }
    };
    world.Sequences().Start(counter(owned), host);
    world.Sequences().Start(counter(shared));
    world.Step(0.01f);
    host->Object().SetActive(false);
    world.Step(0.01f);
    world.Step(0.01f);
    // One count comes from Start and one from the first step; the object is inactive before the
    // second. The shared counter also gets the other two steps, hence 4.
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(shared, 4);
    world.Destroy(host->Object());
    world.Step(0.01f);
    EXPECT_EQ(shared, 5);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsObjectRunsToItsNextWait) {
    std::vector<std::string> steps;
    world.Sequences().Start(
        [](Host* h, std::vector<std::string>& s) -> Sequence {
            co_await WaitFrame{};
            h->Object().SetActive(false);
            // Deactivating the owner does not cut off the code already running; the sequence is
            // dropped at its next wait, so the last line is not reached.
            s.push_back("after deactivation");
            co_await WaitFrame{};
            s.push_back("never");
        }(host, steps),
        host);
    for (int i = 0; i < 3; ++i)
        world.Step(0.01f);
    EXPECT_EQ(steps, (std::vector<std::string>{"after deactivation"}));
    EXPECT_EQ(world.Sequences().Count(), 0u);
}

TEST_F(SequenceTest, StoppingBeforeTheWaitEndsDropsTheRest) {
    bool done = false;
    SequenceId id = world.Sequences().Start([](bool& f) -> Sequence {
        co_await WaitSeconds{0.1f};
        f = true;
    }(done));
    world.Sequences().Stop(id);
    EXPECT_EQ(FramesUntil(done, 0.02f, 50), -1);
}

TEST(EventTest, ListenersMayRemoveThemselvesAndOthersWhileRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, whose body names it. Both ids are captured by
    // reference and read only during a raise, when Add has already filled them in.
    ListenerId second = 0;
    ListenerId first = event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(first);
        event.Remove(second);
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });
    event.Raise(7);
    // The second listener was still to come when the first removed it, so the running raise must
    // skip it and yet reach the third.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third 7"}));
    calls.clear();
    event.Raise(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 8"}));
    event.Clear();
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, TwoArgumentsAndAddingDuringARaise) {
    Event<int, std::string> event;
    int calls = 0;
    event.Add([&](int, std::string s) {
        ++calls;
        EXPECT_EQ(s, "x");
        event.Add([&](int, std::string) { ++calls; });
    });
    event.Raise(1, "x");
    EXPECT_EQ(calls, 1) << "a listener added during a raise waits for the next one";
    EXPECT_EQ(event.ListenerCount(), 2u);
}

}  // namespace
}  // namespace engine
