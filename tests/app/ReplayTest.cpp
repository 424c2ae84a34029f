// Recorded plays through the executable, as a tester uses them: a scripted walk through the
// sandbox and an autopilot chapter recorded, then replayed headless to the same state; a
// replay with changed input names where it parts from the recording; another build's file and
// a damaged one refused with a clear line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kBinary = std::string(CLASPRIG_BINARY_DIR) + "/clasprig";

// The recording outlives its test: every test of the suite reads it. One folder for the
// process holds it and the edited copies, and goes when the process ends.
std::filesystem::path TempFile(const std::string& name) {
    static const test_support::TempDir folder("replay");
    return folder / name;
}

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

Result RunGame(const std::string& arguments, const std::string& input = "") {
    const auto errFile = TempFile("replay-test.err");
    const auto inFile = TempFile("replay-test.in");
    std::ofstream(inFile) << input;
    std::string command = "CLASPRIG_QUIET_LOG=1 " + kBinary + " " + arguments + " < " + inFile.string() +
                          " 2>" + errFile.string();
    test_support::CommandOutput run = test_support::RunShellCommand(command);
    std::stringstream err;
    err << std::ifstream(errFile).rdbuf();
    return {run.exitCode, run.out, err.str()};
}

std::string Read(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

std::filesystem::path Write(const char* name, const std::string& text) {
    auto file = TempFile(name);
    std::ofstream(file) << text;
    return file;
}

// The sandbox walked forward, turned, a blue hand fired, walked back to the side, a red hand
// fired: every kind of player input the driver gives.
const std::string kSandboxScript =
    "frames 240\n"
    "load _Game/Scenes/Sandbox\n"
    "frames 2\n"
    "joystick 0 1\n"
    "frames 60\n"
    "look 200 0\n"
    "frames 1\n"
    "press BlueHand\n"
    "frames 90\n"
    "joystick 0.5 -0.5\n"
    "frames 45\n"
    "key F2\n"
    "press RedHand\n"
    "frames 120\n"
    "state\n";

class ReplayTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        recording_ = TempFile("sandbox.replay");
        Result run = RunGame("--headless --drive --prefs :memory: --seed 7 --record " + recording_.string(),
                             kSandboxScript);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::smatch hash;
        ASSERT_TRUE(std::regex_search(run.out, hash, std::regex("\"hash\":\"([0-9a-f]{16})\""))) << run.out;
        drivenHash_ = hash[1];
    }

    static std::string Recording() { return Read(recording_); }

    static inline std::filesystem::path recording_;
    static inline std::string drivenHash_;
};

TEST_F(ReplayTest, TheRecordingHoldsEveryKindOfInputAndEndsInTheDriversState) {
    const std::string text = Recording();
    for (const char* line :
         {"seed 7\n", "load single _Game/Scenes/Sandbox\n", "j 0 1 /Player/Touch/Joystick\n",
          "l 200 0 /Player/Touch/Look Area\n", "p down 1000 ", "p up 1000 ", "k F2\n",
          "j 0.5 -0.5 /Player/Touch/Joystick\n", "\nc 60 "}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // The state command and the recording's end agree: 558 frames were run.
    EXPECT_NE(text.find("\nend 558 " + drivenHash_ + "\n"), std::string::npos) << drivenHash_;
}

TEST_F(ReplayTest, AReplayEndsInTheSameState) {
    Result replay = RunGame("--headless --replay " + recording_.string());
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.out, "the replay matches the recording: 558 frames, state " + drivenHash_ + "\n");
}

TEST_F(ReplayTest, ChangedInputIsReportedAtTheFirstCheckAfterItWithTheObjectsThatDiffer) {
    // Walking at half speed instead of full from frame 243 on: the first check after that is
    // at frame 300, five seconds into the play.
    std::string text = Recording();
    const std::string walk = "\nj 0 1 /Player/Touch/Joystick\n";
    ASSERT_NE(text.find(walk), std::string::npos);
    text.replace(text.find(walk), walk.size(), "\nj 0 0.5 /Player/Touch/Joystick\n");
    Result replay = RunGame("--headless --replay " + Write("slower.replay", text).string());
    EXPECT_EQ(replay.exitCode, 1) << replay.err;
    EXPECT_EQ(replay.out.rfind("the replay diverges at frame 300 (5.00 s of play): ", 0), 0u) << replay.out;
    // The player walked a shorter way: it is named, not the camera it carries along.
    EXPECT_TRUE(std::regex_search(replay.out, std::regex("[:,] /Player(,| differ)"))) << replay.out;
    EXPECT_EQ(replay.out.find("/Player/Main Camera"), std::string::npos) << replay.out;
    EXPECT_EQ(replay.out.find("/Sun"), std::string::npos) << "what did not move is not named: " << replay.out;
}

TEST_F(ReplayTest, InputWithNowhereToGoIsReportedAtItsFrame) {
    std::string text = Recording();
    const std::string stick = "\nj 0 1 /Player/Touch/Joystick\n";
    text.replace(text.find(stick), stick.size(), "\nj 0 1 /Player/Touch/Nothing\n");
    Result replay = RunGame("--headless --replay " + Write("nowhere.replay", text).string());
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_EQ(replay.out,
              "the replay diverges at frame 243: the joystick /Player/Touch/Nothing is not there\n");
}

TEST_F(ReplayTest, AnotherBuildsRecordingIsRefused) {
    std::string text = Recording();
    const std::size_t version = text.find("\nversion ");
    ASSERT_NE(version, std::string::npos);
    text.replace(version, text.find('\n', version + 1) - version, "\nversion 0.0-other");
    Result replay = RunGame("--headless --replay " + Write("other.replay", text).string());
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_EQ(replay.out, "");
    EXPECT_NE(replay.err.find("cannot be replayed: the play was recorded by build 0.0-other"),
              std::string::npos)
        << replay.err;
}

// A pipe passes the command line's check that the file exists, and a stream would wait on it
// for a writer forever.
TEST_F(ReplayTest, APipeNamedAsTheRecordingIsRefusedAtOnce) {
    const std::filesystem::path pipe = TempFile("pipe.replay");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Result replay = RunGame("--headless --replay " + pipe.string());
    EXPECT_EQ(replay.exitCode, 2);
    EXPECT_EQ(replay.out, "");
    EXPECT_EQ(replay.err,
              "clasprig: cannot read the recorded play " + pipe.string() + ": it is a pipe, not a file\n");
}

TEST_F(ReplayTest, DamagedRecordingsAreRefusedWithTheLine) {
    const std::string text = Recording();
    // The first ten lines only, and a frame count that is not a number on line 6.
    std::string cut;
    std::istringstream lines(text);
    std::string line;
    for (int i = 0; i < 10 && std::getline(lines, line); ++i)
        cut += line + "\n";
    std::string garbled = text;
    std::size_t sixth = 0;
    for (int i = 0; i < 5; ++i)
        sixth = garbled.find('\n', sixth) + 1;
    garbled.insert(sixth, "f many\n");
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    for (const Case& c : {Case{"cut.replay", cut, "line 10: the file stops before its end line"},
                          Case{"garbled.replay", garbled, "line 6: frame count must be a whole number"}}) {
        Result replay = RunGame("--headless --replay " + Write(c.name, c.text).string());
        EXPECT_EQ(replay.exitCode, 2) << c.name;
        EXPECT_NE(replay.err.find(c.error), std::string::npos) << c.name << ": " << replay.err;
    }
}

TEST(ReplayAutopilotTest, AnAutopilotChapterReplaysToTheSameState) {
    const auto file = TempFile("chapter1.replay");
    Result played = RunGame("--headless --prefs :memory: --autoplay 1 --record " + file.string());
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    const std::string text = Read(file);
    std::smatch end;
    ASSERT_TRUE(std::regex_search(text, end, std::regex("\nend ([0-9]+) ([0-9a-f]{16})\n$")));
    Result replay = RunGame("--headless --replay " + file.string());
    EXPECT_EQ(replay.exitCode, 0) << replay.out << replay.err;
    EXPECT_EQ(replay.out,
              "the replay matches the recording: " + end[1].str() + " frames, state " + end[2].str() + "\n");
}

}  // namespace
