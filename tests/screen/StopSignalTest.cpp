// SIGTERM and SIGINT end every run mode cleanly, on screen and headless: the process exits
// with 128 and the signal's number, and the store was closed (its write-ahead log folded back
// into the file and removed), not left as a killed process leaves it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenSession.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

const std::string kBinary = std::string(CLASPRIG_BINARY_DIR) + "/clasprig";
// Generous: a run that has not ended by then ignored the signal.
constexpr auto kExitDeadline = std::chrono::seconds(20);

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game with its standard input on a pipe the test holds open and its log in a file.
class RunningGame {
  public:
    RunningGame(const std::vector<std::string>& arguments, const std::string& display,
                const std::filesystem::path& log) {
        int in[2];
        if (pipe(in) != 0) return;
        std::vector<std::string> args = {kBinary};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
                entry.rfind("WAYLAND_DISPLAY=", 0) != 0 && entry.rfind("ASAN_OPTIONS=", 0) != 0)
                env.push_back(entry);
        }
        const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
        std::string asanOptions = std::string("ASAN_OPTIONS=") + (sanitizerOptions ? sanitizerOptions : "");
        if (display.empty()) {
            args.push_back("--headless");
        } else {
            env.push_back("DISPLAY=" + display);
            // The GL driver leaves blocks at exit that the leak checker cannot even place (its
            // library is unloaded by then). Under the sanitizers that would make every windowed
            // game's exit code the checker's, and how the game ends is what is checked here.
            asanOptions += ":detect_leaks=0";
        }
        env.push_back(asanOptions);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv, envp;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, kBinary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        toGame_ = in[1];
    }
    ~RunningGame() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (toGame_ >= 0) close(toGame_);
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool Started() const { return pid_ > 0; }
    void Send(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(write(toGame_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void Signal(int signal) { kill(pid_, signal); }
    // The wait status, or nullopt when the game is still running at the deadline.
    std::optional<int> WaitForExit() {
        const auto deadline = std::chrono::steady_clock::now() + kExitDeadline;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

  private:
    pid_t pid_ = -1;
    int toGame_ = -1;
};

bool WaitForLogLine(const std::filesystem::path& log, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadFile(log).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

struct StopCase {
    const char* name;
    bool onScreen;
    std::vector<std::string> arguments;  // besides the store
    std::string command;                 // a driver line sent before the signal, or empty
    const char* running;                 // a log line that says the mode is under way
};

// A recorded play of a minute, written by the game itself, for the replay to show on screen.
std::filesystem::path RecordMinute(const std::filesystem::path& folder) {
    const auto file = folder / "minute.replay";
    test_support::RunShellCommand("printf 'frames 3600\\nquit\\n' | " + kBinary +
                                  " --headless --drive --prefs :memory: --record " + file.string() +
                                  " >/dev/null 2>&1");
    return file;
}

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kRunning = "ads: integration complete";

const StopCase kStopCases[] = {
    {"HeadlessPlay", false, {}, "", kRunning},
    {"HeadlessFrames", false, {"--frames", "2000000000"}, "", kRunning},
    {"DriverWaitingForALine", false, {"--drive"}, "frames 2", kRunning},
    {"DriverInALongFrames", false, {"--drive"}, "frames 2000000000", kRunning},
    {"PlayOnScreen", true, {"--mute"}, "", kRunning},
    {"AutoplayOnScreen", true, {"--mute", "--autoplay", "1"}, "", kRunning},
    {"FramesOnScreen", true, {"--mute", "--frames", "2000000000"}, "", kRunning},
    {"DriverOnScreen", true, {"--mute", "--drive"}, "frames 2", kRunning},
    {"ReplayOnScreen", true, {"--mute", "--replay", "MINUTE"}, "", "Window: "},
};

class StopSignalTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignalTest, EndsCleanlyOnTermAndInt) {
    const StopCase& c = GetParam();
    std::unique_ptr<screentest::VirtualDisplay> display;
    if (c.onScreen) {
        display = std::make_unique<screentest::VirtualDisplay>(640, 360);
        ASSERT_FALSE(display->Name().empty()) << display->Error();
    }
    const test_support::TempDir folder("stop-signal");
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const auto store = folder / (std::to_string(signal) + ".sqlite3");
        const auto log = folder / (std::to_string(signal) + ".log");
        std::vector<std::string> arguments = {"--prefs", store.string()};
        for (const std::string& argument : c.arguments)
            arguments.push_back(argument == "MINUTE" ? RecordMinute(folder.Path()).string() : argument);
        RunningGame game(arguments, display ? display->Name() : "", log);
        ASSERT_TRUE(game.Started());
        if (!c.command.empty()) game.Send(c.command);
        ASSERT_TRUE(WaitForLogLine(log, c.running)) << ReadFile(log);
        game.Signal(signal);
        std::optional<int> status = game.WaitForExit();
        ASSERT_TRUE(status) << "still running " << kExitDeadline.count() << " s after the signal";
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << ReadFile(log);
        EXPECT_EQ(WEXITSTATUS(*status), 128 + signal);
        if (std::string(c.arguments.empty() ? "" : c.arguments.back()) != "MINUTE") {
            EXPECT_TRUE(std::filesystem::exists(store));
            EXPECT_FALSE(std::filesystem::exists(store.string() + "-wal")) << "the store was not closed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StopSignalTest, ::testing::ValuesIn(kStopCases),
                         [](const ::testing::TestParamInfo<StopCase>& run) {
                             return std::string(run.param.name);
                         });

}  // namespace
