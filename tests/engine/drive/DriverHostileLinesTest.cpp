// Lines a careless or hostile caller may send the driver: every answer is one line of valid
// JSON, bad numbers and extra words are refused with a clear error, and nothing crashes.
#include <gtest/gtest.h>

#include <random>

#include "FixtureContent.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/drive/Driver.h"

namespace engine::test {
namespace {

// Each test gets a fresh fixture object from gtest, so every test starts with its own runtime and
// driver. That is why tests can expect exact frame numbers, such as frame 1 after a single `frames
// 1`. Ask checks the form of an answer and Refusal builds on it, also requiring `ok` to be false.
class DriverHostileLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.Boot());
        log::TakeLines();
    }

    // The answer, which must be one line of valid JSON.
    Json Ask(const std::string& line) {
        // Ask drops the quit flag, so a test that cares about it has to call Handle itself.
        bool quit = false;
        std::string answer = driver.Handle(line, quit);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << line;
        try {
            return Json::parse(answer);
        } catch (const Json::exception& e) {
            ADD_FAILURE() << "not JSON: " << answer << " (" << e.what() << ")";
            // The fallback holds a string under `ok`, which equals neither true nor false and is
            // not a boolean. The caller's own check on `ok` therefore fails too, and the test goes
            // on without an exception.
            return Json{{"ok", "not JSON"}};
        }
    }
    // The error of a line that must fail.
    std::string Refusal(const std::string& line) {
        Json answer = Ask(line);
        EXPECT_EQ(answer["ok"], false) << line << " answered " << answer.dump();
        // An answer without an `error` key gives an empty string here, so the callers' searches
        // for a piece of text fail instead of passing by accident.
        return answer.value("error", std::string());
    }

    // The order of these members matters: driver is built from runtime and clock, so both must be
    // declared before it, and they are destroyed after it.
    Runtime runtime{FixtureRunOptions()};
    FixedClock clock{0.02f};
    Driver driver{runtime, clock};
};

TEST_F(DriverHostileLinesTest, AnswersAreValidJsonWhateverBytesTheLineHolds) {
    // The bytes are malformed in different ways: a byte that never occurs in UTF-8 (ff), sequences
    // cut short (a lone c3), an overlong form (c0 af) and an encoded surrogate (ed a0 80). The
    // last entry gives its length, 9, because a plain literal would end at the zero byte and
    // become a good `frames`.
    const std::string lines[] = {
        "\xff",
        "fl\xc3",
        "call /Start Widget Add \xc3\xa9",  // the parser's message cuts the é in half
        "call /Start Widget Note \"\xff\"",
        "set /Start Widget title \"caf\xc3\"",
        "get /St\xe9rt Widget count",
        "prefs frob \xc0\xaf",
        "ads fill \xed\xa0\x80 on",
        std::string("frames\0 1", 9),
    };
    for (const std::string& line : lines) {
        Json answer = Ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    // A malformed path is no error for `find`; it simply matches nothing.
    EXPECT_EQ(Ask("find /\xff")["found"], false);
    EXPECT_EQ(Ask("frames 1")["ok"], true);
}

TEST_F(DriverHostileLinesTest, RandomLinesAlwaysAnswerOneLineOfValidJson) {
    // Command words followed by random bytes: quotes, brackets, digits, cut UTF-8 and the rest.
    // `frames` is left out so that no line runs the world for long.
    const std::vector<std::string> starts = {
        "",
        "get /Start Widget ",
        "set /Start Widget count ",
        "call /Start Widget Add ",
        "find ",
        "load ",
        "prefs set k text ",
        "prefs get ",
        "ads fill ",
        "pointer down ",
        "dt ",
        "key ",
        "\xc3",
        "set /Start Widget title \"",
    };
    // Characters are drawn one byte at a time, so the two bytes of c3 a9 or the three of ed a0 80
    // usually end up apart or cut.
    const std::string alphabet = "\"[]{},:0123456789.eE+- /\\\xc3\xa9\xff\xed\xa0\x80\t";
    // The fixed seed, with plain remainders instead of library distributions, gives the same 3000
    // lines on every run and platform, so the index printed on failure is enough to find a line
    // again.
    std::mt19937 random(20261224);
    for (int i = 0; i < 3000; ++i) {
        std::string line = starts[random() % starts.size()];
        int length = static_cast<int>(random() % 40);
        for (int j = 0; j < length; ++j) {
            // About one byte in four is drawn from all 256 values; the others come from the
            // alphabet, which keeps many lines close to real JSON and numbers.
            line +=
                random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        // Erasing with a position alone removes everything from the first newline to the end, so
        // the line that remains holds none.
        if (line.find('\n') != std::string::npos) line.erase(line.find('\n'));
        Json answer = Ask(line);
        // Some random lines may be good commands, so only the type of `ok` is checked, not its
        // value.
        EXPECT_TRUE(answer["ok"].is_boolean()) << i;
        if (HasFailure()) break;  // one line shown is enough
    }
    // Frame 1 also shows that none of the random lines advanced the world.
    EXPECT_EQ(Ask("frames 1")["frame"], 1) << "the driver goes on";
}

TEST_F(DriverHostileLinesTest, ValidUtf8InAnErrorIsKeptWhole) {
    // Each é is two bytes, c3 a9. Comparing the whole message shows that neither is dropped,
    // replaced or split, and that only the command word is quoted, without its argument.
    std::string error = Refusal("\xc3\xa9t\xc3\xa9 1");
    EXPECT_EQ(error, "unknown command \xc3\xa9t\xc3\xa9");
    error = Refusal("get /\xc3\xa9t\xc3\xa9 Widget count");
    EXPECT_EQ(error, "no object at /\xc3\xa9t\xc3\xa9");
}

TEST_F(DriverHostileLinesTest, NumbersThatDoNotFitAreRefusedAndChangeNothing) {
    runtime.Scenes().LoadScene("Gauges");
    // This frame also brings the counter to 1, which the `frames 0` check further down relies on.
    ASSERT_EQ(Ask("frames 1")["ok"], true);
    struct Case {
        const char* line;
        const char* mentions;
    };
    // Many values sit just past a limit: 2147483648 is one over the signed 32-bit maximum,
    // 4294967296 one over the unsigned one, 9223372036854775808 one over the signed 64-bit one.
    // 4294967306 would wrap to 10 in 32 bits. 1e39 is too large for a float, while 1e20 fits one
    // and is refused by the narrower range for points.
    const Case cases[] = {
        {"set /Gauge Gauge sortOrder 18446744073709551615", "-2147483648 to 2147483647"},
        {"set /Gauge Gauge sortOrder 2147483648", "does not fit"},
        {"set /Gauge Gauge total 4294967296", "0 to 4294967295"},
        {"set /Gauge Gauge level 300", "0 to 255"},
        {"set /Gauge Gauge level -1", "0 to 255"},
        {"set /Gauge Gauge size [1e300,1]", "finite 32-bit"},
        {"set /Gauge Gauge point [1e20,0,0]", "within"},
        {"set /Gauge Gauge point [0,1e39,0]", "finite 32-bit"},
        {"call /Gauge Gauge MoveTo [1e20,0,0]", "within"},
        {"call /Gauge Gauge MoveTo [NaN,0,0]", "bad JSON"},
        {"frames 4294967306", "from 0 to 2147483647"},
        {"frames 1e3", "whole number"},
        {"frames -1", "from 0 to 2147483647"},
        {"dt nan", "finite"},
        {"dt inf", "finite"},
        {"dt 1e39", "finite"},
        {"pointer down 1e39 0", "finite"},
        {"pointer down 1 2 10", "FINGER"},
        {"prefs set n int 9223372036854775808", "whole number"},
    };
    for (const Case& c : cases) {
        std::string error = Refusal(c.line);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.line << ": " << error;
    }
    // The fields must still hold what they held before the cases. A wrapped write would show:
    // 4294967296 cut to 32 bits would have left total at 0.
    EXPECT_EQ(Ask("get /Gauge Gauge sortOrder")["value"], 7);
    EXPECT_EQ(Ask("get /Gauge Gauge total")["value"], 4294967295u);
    EXPECT_EQ(Ask("get /Gauge Gauge level")["value"], 255);
    EXPECT_EQ(Ask("get /Gauge Gauge point")["value"], Json::array({0.0, 0.0, 0.0}));
    EXPECT_TRUE(runtime.GetWorld().FindByPath("/Gauge")->GetComponent<Gauge>()->moves.empty());
    EXPECT_EQ(Ask("frames 0")["frame"], 1) << "the refused frame counts ran nothing";

    // The limits are inclusive, so the lowest 32-bit value is accepted, and so is a point a
    // million out in either direction.
    EXPECT_EQ(Ask("set /Gauge Gauge sortOrder -2147483648")["ok"], true);
    EXPECT_EQ(Ask("get /Gauge Gauge sortOrder")["value"], -2147483648LL);
    EXPECT_EQ(Ask("call /Gauge Gauge MoveTo [1000000,0,-1000000]")["ok"], true);
}

TEST_F(DriverHostileLinesTest, ExtraWordsAreRefused) {
    const char* lines[] = {"frames 10 20 30",
                           "dt 0.1 0.2",
                           "scenes now",
                           "key F1 F2",
                           "log all",
                           "timescale 2",
                           "quit now",
                           "ads close now",
                           "ads rewarded on off",
                           "prefs get k extra",
                           "prefs delete k extra",
                           "get /Start Widget count title",
                           "pointer down 1 2 3 4"};
    for (const char* line : lines)
        EXPECT_NE(Refusal(line).find("usage: "), std::string::npos) << line;
    bool quit = false;
    // Handle is called directly because Ask would hide the flag.
    driver.Handle("quit now", quit);
    EXPECT_FALSE(quit) << "a refused quit goes on";
    // Still frame 0, so `frames 10 20 30` did not run its first ten frames before being refused.
    EXPECT_EQ(Ask("frames 0")["frame"], 0);
}

TEST_F(DriverHostileLinesTest, ADeepJsonArgumentIsRefusedAndQuotedByItsStart) {
    std::string deep(60000, '[');
    deep += std::string(60000, ']');
    for (const std::string& line :
         {"call /Start Widget Add " + deep + " 1", "set /Start Widget count " + deep}) {
        std::string error = Refusal(line);
        EXPECT_NE(error.find("bad JSON argument: arrays and objects nest deeper than 200 levels"),
                  std::string::npos)
            << error.substr(0, 200);
        // The argument is 120,000 characters long, so the message must quote only a short piece of
        // it.
        EXPECT_LT(error.size(), 200u);
    }
    // At 150 levels the argument is under the limit of 200 and parses, so it is refused for its
    // type instead. The quote is 57 brackets and three dots, 60 characters in all.
    std::string shallow(150, '[');
    shallow += std::string(150, ']');
    std::string error = Refusal("set /Start Widget count " + shallow);
    EXPECT_EQ(error, "count: expected an integer, got " + std::string(57, '[') + "...");
}

// A path may hold spaces, so the words before COMPONENT are tried as a path split by split; a
// line of 160,000 words must still be answered at once (bench_drive measures how the time grows).
TEST_F(DriverHostileLinesTest, ALineOfManyWordsIsAnsweredWithTheFirstMissingPath) {
    std::string words;
    for (int i = 0; i < 160000; ++i)
        words += " w";
    EXPECT_EQ(Refusal("call /Nowhere" + words), "no object at /Nowhere");
    // /Start exists, so the shortest split decides: the first `w` is taken as the component, and
    // the error names it instead of a longer path.
    EXPECT_EQ(Refusal("get /Start" + words), "object /Start has no component w");
}

TEST_F(DriverHostileLinesTest, AFailedLoadIsReportedByTheNextFrames) {
    EXPECT_EQ(Ask("load Broken")["ok"], true) << "the request itself is sound";
    // `load` only accepts the request; the failure comes out in the answer to the next `frames`,
    // which has `ok` false and still counts both frames.
    Json answer = Ask("frames 2");
    EXPECT_EQ(answer["ok"], false);
    std::string error = answer.value("error", std::string());
    EXPECT_NE(error.find("scene Broken was not loaded: Scene file "), std::string::npos) << error;
    EXPECT_NE(error.find("BrokenReference.json: object /A: component Widget: field \"target\": no object at"),
              std::string::npos)
        << error;
    EXPECT_EQ(answer["frame"], 2) << "the frames ran";
    // The scene that was there before the failed load stays.
    EXPECT_EQ(Ask("scenes")["scenes"], Json::array({"Start"}));
    EXPECT_EQ(Ask("frames 1")["ok"], true) << "reported once";
}

}  // namespace
}  // namespace engine::test
