// The executable as a newcomer meets it: command line errors, a headless frame run and the
// automation driver over a pipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kBinary = std::string(CLASPRIG_BINARY_DIR) + "/clasprig";

using Result = test_support::CommandOutput;

Result RunGame(const std::string& arguments, const std::string& input = "") {
    // The input is printf's format string inside single quotes, so callers write \\n for printf to
    // turn into a newline, and a percent sign or single quote would not arrive as written. The
    // exit code is that of the pipeline's last command, the game. Standard error is dropped, which
    // leaves only the game's answers in the output.
    std::string command =
        "printf '" + input + "' | CLASPRIG_QUIET_LOG=1 " + kBinary + " " + arguments + " 2>/dev/null";
    return test_support::RunShellCommand(command);
}

TEST(CommandLineTest, BadArgumentsExitWithCodeTwo) {
    // The large counts catch narrowing: 4294967306 is 2^32 + 10 and would wrap to 10 in 32 bits,
    // and 2147483648 is one more than a 32-bit int holds. A nan compares false with everything, so
    // a plain "not above zero" test such as dt <= 0 would let it pass.
    for (const char* args :
         {"--frames", "--frames -1", "--frames 4294967306", "--frames 2147483648", "--dt 0", "--dt abc",
          "--dt nan", "--dt inf", "--dt -nan", "--prefs \"\"", "--bogus", "--content /no/such/dir"}) {
        EXPECT_EQ(RunGame(args).exitCode, 2) << args;
    }
}

TEST(CommandLineTest, HeadlessFramesRunAndExit) {
    const test_support::TempDir dir("app-frames");
    const auto prefs = dir / "prefs.sqlite3";
    Result r = RunGame("--headless --frames 30 --prefs " + prefs.string());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(std::filesystem::exists(prefs));
}

TEST(CommandLineTest, DriverAnswersOneJsonLinePerCommand) {
    const test_support::TempDir dir("app-drive");
    const auto prefs = dir / "prefs.sqlite3";
    Result r =
        RunGame("--headless --drive --prefs " + prefs.string(), "frames 10\\nscenes\\nquit\\nframes 5\\n");
    EXPECT_EQ(r.exitCode, 0);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < r.out.size()) {
        std::size_t end = r.out.find('\n', start);
        lines.push_back(r.out.substr(start, end - start));
        start = end + 1;
    }
    // Four commands were sent but three answers are expected, which shows that nothing after quit
    // is run.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the rest of the answer open.
    EXPECT_EQ(lines[0].rfind("{\"ok\":true,\"frame\":10,", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("{\"ok\":true,\"scenes\":[", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "{\"ok\":true}");
}

// Splits at newlines and drops them: "a\nb\n" gives two entries with no empty third, and empty
// output gives none.
std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        lines.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(CommandLineTest, DriverAnswersBytesThatAreNotUtf8AndGoesOn) {
    const test_support::TempDir dir("app-bytes");
    const auto prefs = dir / "prefs.sqlite3";
    // printf's octal escapes: a lone 0xff byte, then an é the JSON parser's message cuts in half.
    Result r = RunGame("--headless --drive --prefs " + prefs.string(),
                       "\\377\\ncall /AdsManager AdsManager ShowInterstitial \\303\\251\\nframes 1\\n");
    EXPECT_EQ(r.exitCode, 0);
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // The three bytes are U+FFFD in UTF-8, the replacement character, standing where the 0xff byte
    // was, so the answer itself is valid UTF-8.
    EXPECT_EQ(lines[0], "{\"ok\":false,\"error\":\"unknown command \xEF\xBF\xBD\"}");
    EXPECT_EQ(lines[1].rfind("{\"ok\":false,\"error\":\"bad JSON argument: ", 0), 0u) << lines[1];
    // Frame 1 shows that the driver still works after both errors and that neither bad command
    // advanced the game.
    EXPECT_EQ(lines[2].rfind("{\"ok\":true,\"frame\":1,", 0), 0u) << lines[2];
}

TEST(CommandLineTest, EndOfInputEndsTheDriver) {
    const test_support::TempDir dir("app-eof");
    // There is no quit here: the pipe closes once printf is done, and that alone must end the game
    // with code 0.
    Result r = RunGame("--headless --drive --prefs " + (dir / "prefs.sqlite3").string(), "frames 1\\n");
    EXPECT_EQ(r.exitCode, 0);
}

// Standard error and exit code of the game run with `environment` in front (an `env` line).
Result RunGameWithErrors(const std::string& environment, const std::string& arguments) {
    // The order of the redirections matters: standard error is first pointed at the captured
    // output, then standard output alone is discarded. The other way round both would be lost.
    return test_support::RunShellCommand(environment + " " + kBinary + " " + arguments + " 2>&1 >/dev/null");
}

TEST(CommandLineTest, WithoutAHomeTheStoreStaysInMemoryAndTheGameSaysSo) {
    const test_support::TempDir cwd("app-nohome");
    // The game starts inside the empty folder, so a store created under the relative path would
    // appear there and fail the emptiness check. The change of folder also means kBinary has to be
    // an absolute path.
    Result r = RunGameWithErrors(
        "cd " + cwd.Path().string() + " && env -u HOME -u CLASPRIG_PREFS XDG_DATA_HOME=relative",
        "--headless --frames 5");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("kept in memory"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_empty(cwd.Path()))
        << "nothing may be written under a relative XDG_DATA_HOME";
}

// Two games on one store at once, each writing its own keys while the other writes: no write
// is lost.
TEST(CommandLineTest, TwoDriversWritingAtOnceLoseNoWrite) {
    const test_support::TempDir dir("app-two-drivers");
    const std::string prefs = (dir / "prefs.sqlite3").string();
    constexpr int kWritesEach = 1000;
    std::string reads;
    for (const char* game : {"a", "b"}) {
        // The stream is local to the loop body, so each file is flushed and closed before the
        // shell command reads it.
        std::ofstream writes(dir / (std::string(game) + ".in"));
        for (int i = 0; i < kWritesEach; ++i) {
            writes << "prefs set " << game << i << " int " << i << "\n";
            reads += "prefs get " + std::string(game) + std::to_string(i) + "\n";
        }
    }
    const std::string drive = "CLASPRIG_QUIET_LOG=1 " + kBinary + " --headless --drive --prefs " + prefs;
    // Both games run in the background and wait holds the shell until they have ended, so cat sees
    // complete files. Without arguments wait returns 0, so cat runs even after a failed game, and
    // the number of answers then tells.
    Result both =
        test_support::RunShellCommand("cd " + dir.Path().string() + " && (" + drive + " < a.in > a.out & " +
                                      drive + " < b.in > b.out & wait) 2>/dev/null && cat a.out b.out");
    std::vector<std::string> answers = Lines(both.out);
    ASSERT_EQ(answers.size(), 2u * kWritesEach);
    // A write that met the other game's lock is kept and lands at the latest when its game ends.
    for (const std::string& answer : answers) {
        EXPECT_TRUE(answer == "{\"ok\":true}" ||
                    answer.find("the change is kept and written as soon as the file can be written") !=
                        std::string::npos)
            << answer;
    }

    // A third process does the reading after both writers have ended, so the values come from the
    // file and not from a writer's memory.
    Result read = RunGame("--headless --drive --prefs " + prefs, reads);
    std::vector<std::string> values = Lines(read.out);
    ASSERT_EQ(values.size(), 2u * kWritesEach);
    // The reads list all of a's keys before b's, so the remainder gives the value written: answer
    // 1234 belongs to b234 and must be 234.
    for (int i = 0; i < 2 * kWritesEach; ++i)
        EXPECT_EQ(values[i], "{\"ok\":true,\"exists\":true,\"kind\":\"int\",\"value\":" +
                                 std::to_string(i % kWritesEach) + "}")
            << i;
}

// SDL would otherwise fall back to drawing into memory: a window nobody sees.
TEST(CommandLineTest, ADisplayThatCannotBeOpenedIsSaidAndTheGameRunsHeadless) {
    for (const char* display : {":9873", "garbage:0x", "/no/such/socket:0"}) {
        // Without the two unset variables SDL has only DISPLAY to go by. The arguments leave out
        // --headless, so the game does try to open a window.
        Result r = RunGameWithErrors(
            std::string("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY='") + display + "'",
            "--prefs :memory: --frames 3");
        EXPECT_EQ(r.exitCode, 0) << display;
        EXPECT_NE(
            r.out.find(std::string("The window cannot be opened (the display cannot be opened (DISPLAY=") +
                       display + ")): running headless"),
            std::string::npos)
            << display << ": " << r.out;
        EXPECT_EQ(r.out.find("Window: "), std::string::npos) << display << ": " << r.out;
    }
}

// From a fresh store the menu keeps chapter 2 locked; once the autopilot has won chapter 1 on
// that store, chapter 2 plays through to its win panel too.
TEST(CommandLineTest, AutoplayPlaysTheChaptersInTurn) {
    const test_support::TempDir dir("app-autoplay");
    const std::string prefs = "--prefs " + (dir / "prefs.sqlite3").string();
    // This run has to come first, while the store is still empty; after the win below chapter 2
    // would no longer be locked.
    Result locked = RunGame("--headless --dt 0.04 --autoplay 2 " + prefs);
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_NE(locked.out.find("Chapter 2 is still locked"), std::string::npos) << locked.out;

    Result first = RunGame("--headless --dt 0.04 --seed 11 --autoplay 1 " + prefs);
    EXPECT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("Quest 0 \""), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("Chapter 1: win panel reached"), std::string::npos) << first.out;

    // A new process on the same store, so the unlocking must have been saved by the run before.
    Result second = RunGame("--headless --dt 0.04 --seed 11 --autoplay 2 " + prefs);
    EXPECT_EQ(second.exitCode, 0) << second.out;
    EXPECT_NE(second.out.find("Chapter 2: win panel reached"), std::string::npos) << second.out;
}

TEST(CommandLineTest, AutoplayOfAChapterTheGameLacksIsAnError) {
    // Chapter 0 is refused as a bad argument with code 2, while 9 is accepted as a number and
    // fails with code 1 because the game has no such chapter.
    EXPECT_EQ(RunGame("--headless --autoplay 0").exitCode, 2);
    Result missing = RunGame("--headless --prefs :memory: --autoplay 9");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("Chapter 9"), std::string::npos) << missing.out;
}

}  // namespace
