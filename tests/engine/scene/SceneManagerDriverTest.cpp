// Scene changes through the scene manager, and the automation driver's answers, on a small
// fixture content folder.
#include <gtest/gtest.h>

#include "FixtureContent.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/drive/Driver.h"

namespace engine::test {
namespace {

// Runs the fixture content through a whole runtime and checks scene changes both by direct calls
// to the scene manager and by text commands to the driver. Each test boots first. A load is only a
// request until a frame ends, so the tests step the runtime, or send a frames command, before they
// look for its result. Driver and direct calls act on the same runtime, which lets a test issue a
// command one way and check it the other.
class RuntimeTest : public ::testing::Test {
  protected:
    // The driver is built from the runtime and the clock, so both are declared before it. The test
    // types are registered through the run options rather than by this fixture.
    Runtime runtime{FixtureRunOptions()};
    FixedClock clock{0.02f};
    Driver driver{runtime, clock};

    // Sends one command and parses the reply. The newline check guards the protocol of one line
    // per answer for each command the tests send.
    Json Ask(const std::string& line) {
        bool quit = false;
        std::string answer = driver.Handle(line, quit);
        EXPECT_EQ(answer.find('\n'), std::string::npos);
        return Json::parse(answer);
    }
    // Keeps the order of the world's list, so comparisons also check the order in which scenes
    // were added.
    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (Scene* s : runtime.GetWorld().LoadedScenes())
            names.push_back(s->Name());
        return names;
    }
};

TEST_F(RuntimeTest, LoadsTakeEffectAtTheEndOfTheFrame) {
    ASSERT_TRUE(runtime.Boot());
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Start"});
    SceneObject* survivor = &runtime.GetWorld().CreateObject("Survivor");
    runtime.GetWorld().MarkSurviveLoads(*survivor);

    EXPECT_TRUE(runtime.Scenes().LoadScene("Good"));  // by its last path segment
    // The request was accepted, yet the old scene is still the loaded one until the step below
    // finishes its frame.
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Start"});
    runtime.Step(0.02f);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Levels/Good"});
    EXPECT_EQ(runtime.GetWorld().ActiveScene()->Name(), "Levels/Good");
    EXPECT_EQ(runtime.GetWorld().FindByPath("/Start"), nullptr);
    // The single load removed /Start, but the object marked before it stays.
    EXPECT_NE(runtime.GetWorld().FindByPath("/Survivor"), nullptr);

    // Index 0 is the Start scene. Loaded additively, it joins Good at the end of the list instead
    // of replacing it.
    EXPECT_TRUE(runtime.Scenes().LoadScene(0, LoadMode::Additive));
    runtime.Step(0.02f);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Levels/Good", "Start"}));
}

TEST_F(RuntimeTest, UnknownAndBrokenScenesChangeNothing) {
    ASSERT_TRUE(runtime.Boot());
    log::TakeLines();
    EXPECT_FALSE(runtime.Scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(runtime.Scenes().LoadScene(17));
    EXPECT_EQ(runtime.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    // Accepted because the name is known; the file is only found to be faulty when the load is
    // carried out, and then the old scene must stay.
    EXPECT_TRUE(runtime.Scenes().LoadScene("Broken"));
    runtime.Step(0.02f);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Start"});
    EXPECT_NE(runtime.GetWorld().FindByPath("/Start"), nullptr);
    int errors = 0;
    for (auto& line : log::TakeLines())
        errors += line.level == log::Level::Error;
    // The two unknown names and the unknown index give one error each, and the broken file at
    // least one more, since it may report several faults.
    EXPECT_GE(errors, 4);
}

TEST_F(RuntimeTest, BackgroundLoadWaitsForItsGate) {
    ASSERT_TRUE(runtime.Boot());
    auto load = runtime.Scenes().LoadSceneAsync("Levels/Good");
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i)
        runtime.Step(0.02f);
    // Progress holds at 0.9 however many frames pass, because the rest stands for the activation
    // that the gate keeps back.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Start"});
    load->allowSceneActivation = true;
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Levels/Good"});
}

// A single load asked for while a background load waits at its gate is the one that stays: the
// background load, opened later, never brings its scene back.
TEST_F(RuntimeTest, ASingleLoadSupersedesTheBackgroundLoadsBegunBeforeIt) {
    ASSERT_TRUE(runtime.Boot());
    auto load = runtime.Scenes().LoadSceneAsync("Levels/Good");
    ASSERT_NE(load, nullptr);
    // Closed before the first step, so the load cannot activate its scene before the single load
    // is asked for.
    load->allowSceneActivation = false;
    runtime.Step(0.02f);
    EXPECT_EQ(Ask("load Start")["ok"], true);
    runtime.Step(0.02f);
    load->allowSceneActivation = true;
    for (int i = 0; i < 5; ++i)
        runtime.Step(0.02f);
    // The superseded load still counts as done, so code waiting for it does not wait forever,
    // although its scene is not brought in.
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Start"});

    // A background load begun after it goes ahead, and an additive load supersedes nothing.
    auto later = runtime.Scenes().LoadSceneAsync("Levels/Good");
    EXPECT_EQ(Ask("load Start additive")["ok"], true);
    for (int i = 0; i < 3; ++i)
        runtime.Step(0.02f);
    EXPECT_TRUE(later->IsDone());
    // Good has replaced Start, and the additive load put a new Start behind it.
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Levels/Good", "Start"}));
}

TEST_F(RuntimeTest, DriverAnswersOneLineOfJsonPerCommand) {
    ASSERT_TRUE(runtime.Boot());
    Json frames = Ask("frames 10");
    EXPECT_EQ(frames["ok"], true);
    // Boot itself counts no frame: ten frames of 0.02 s end at frame 10 and 0.2 s.
    EXPECT_EQ(frames["frame"], 10);
    EXPECT_NEAR(frames["time"].get<double>(), 0.2, 1e-6);

    Ask("load Levels/Good");
    // Without this frame the load would still be pending and the scenes answer would name Start.
    Ask("frames 1");
    Json scenes = Ask("scenes");
    EXPECT_EQ(scenes["scenes"], Json::array({"Levels/Good"}));
    EXPECT_EQ(scenes["active"], "Levels/Good");

    // The object path contains a space, so the driver cannot simply split the line into words; the
    // get and call commands below have the same problem with more words after the path.
    Json found = Ask("find /Crate A/Lid");
    EXPECT_EQ(found["found"], true);
    EXPECT_EQ(found["components"], Json::array({"Widget"}));
    EXPECT_EQ(Ask("find /Nope")["found"], false);

    EXPECT_EQ(Ask("get /Crate A/Lid Widget count")["value"], 42);
    EXPECT_EQ(Ask("get /Root Widget target")["value"], "/Root/Child");
    EXPECT_EQ(Ask("get /Root Widget Count")["value"], 5);
    // The value is JSON, so the quotes keep the space inside one string and are not part of the
    // title read back.
    EXPECT_EQ(Ask("set /Root Widget title \"a b\"")["ok"], true);
    EXPECT_EQ(Ask("get /Root Widget title")["value"], "a b");
    // Null clears a reference, and an empty reference reads back as null rather than as an error.
    EXPECT_EQ(Ask("set /Root Widget partner null")["ok"], true);
    EXPECT_EQ(Ask("get /Root Widget partner")["value"], nullptr);
    EXPECT_EQ(Ask("call /Root Widget Add 2 3")["result"], 5);
    EXPECT_EQ(Ask("call /Crate A Widget Note \"x y\"")["result"], nullptr);
    // The null result alone would not show that Note ran, so its recorded argument is checked on
    // the component itself.
    EXPECT_EQ(runtime.GetWorld().FindByPath("/Crate A")->GetComponent<Widget>()->calls,
              std::vector<std::string>{"x y"});

    EXPECT_EQ(Ask("prefs get k")["exists"], false);
    // A text preference takes the rest of the line without quotes, unlike the JSON values of set.
    Ask("prefs set k text two words");
    EXPECT_EQ(Ask("prefs get k"),
              Json({{"ok", true}, {"exists", true}, {"kind", "text"}, {"value", "two words"}}));
    Ask("prefs set n int 12");
    EXPECT_EQ(Ask("prefs get n")["value"], 12);
    Ask("prefs delete n");
    EXPECT_EQ(Ask("prefs get n")["exists"], false);
    EXPECT_EQ(Ask("timescale")["value"], 1.0);
}

TEST_F(RuntimeTest, DriverReportsBadCommandsAndGoesOn) {
    ASSERT_TRUE(runtime.Boot());
    // Covers missing, malformed and out-of-range arguments as well as unknown commands, scenes,
    // objects, components and members. A find for a missing object is not among them, since that
    // is a good answer with found set to false.
    const char* bad[] = {"",
                         "fly",
                         "frames",
                         "frames -3",
                         "frames ten",
                         "dt 5",
                         "load Nowhere",
                         "get /Start Widget",
                         "get /Nope Widget count",
                         "get /Start Gadget count",
                         "get /Start Widget nothing",
                         "set /Start Widget count \"x\"",
                         "set /Start Widget count",
                         "call /Start Widget Add 1",
                         "call /Start Widget Missing",
                         "call /Start Widget Add 1 [",
                         "pointer sideways 1 2",
                         "pointer down a b",
                         "prefs set k int 1.5",
                         "prefs frob k"};
    for (const char* line : bad) {
        Json answer = Ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    EXPECT_EQ(Ask("frames 1")["ok"], true);
    // The refused set and call commands left the component as the scene made it, with a count of
    // 1.
    EXPECT_EQ(runtime.GetWorld().FindByPath("/Start")->GetComponent<Widget>()->count, 1);
}

TEST_F(RuntimeTest, DriverLogReturnsLinesSinceTheLastCall) {
    ASSERT_TRUE(runtime.Boot());
    // Clears what booting logged, so the next answer holds just the two lines written here.
    Ask("log");
    log::Info("one");
    log::Error("two");
    Json lines = Ask("log")["lines"];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Json({{"level", "info"}, {"text", "one"}}));
    EXPECT_EQ(lines[1], Json({{"level", "error"}, {"text", "two"}}));
    // The previous command took the lines out of the log, and answering it added none.
    EXPECT_TRUE(Ask("log")["lines"].empty());
}

}  // namespace
}  // namespace engine::test
