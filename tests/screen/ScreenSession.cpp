/*
 * Starts an X server and the game as child processes, then drives the game over two pipes with
 * text commands, one JSON answer line for each. A display has to exist before the session that
 * names it and outlive it. Screenshot has the game write a PNG, loads that file back and hands out
 * pixels to be measured. Children are given their environment and arguments at spawn, and the
 * destructors end and reap them through one shared helper.
 */
#include "ScreenSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

extern char** environ;

namespace screentest {
namespace {

// Bounds each wait for more bytes from the game, not a whole test.
constexpr int kAnswerTimeoutMs = 60000;

// The environment of this process with `set` entries replacing theirs and `drop` names gone.
std::vector<std::string> Environment(const std::vector<std::string>& set,
                                     const std::vector<std::string>& drop) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // Names are compared up to the "=", so setting "DISPLAY=:7" removes an inherited
        // "DISPLAY=:0". Leaving both in would let a lookup find the old one first.
        for (const std::string& s : set)
            replaced |= s.substr(0, s.find('=')) == name;
        for (const std::string& d : drop)
            replaced |= d == name;
        if (!replaced) out.push_back(entry);
    }
    out.insert(out.end(), set.begin(), set.end());
    return out;
}

// The result points into `strings`, which must stay alive and unchanged until the spawn call
// returns. The closing null is how exec finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

void Stop(pid_t pid, int graceMs) {
    // A pid of -1 must not get further: kill would signal every process it may, and waitpid would
    // reap any child.
    if (pid <= 0) return;
    for (int waited = 0; waited < graceMs; waited += 20) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The grace is used up (5000 ms is 250 polls), so the child is killed; the blocking wait then
    // reaps it and leaves no zombie.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe";
        return;
    }
    // The child inherits the pipe's write end under the same number, so that number can be passed
    // as an argument.
    std::vector<std::string> args = {
        "Xvfb",      "-displayfd", std::to_string(fds[1]),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp"};
    std::vector<std::string> env = Environment({}, {});
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, Pointers(args).data(), Pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, the read below sees end of file if the server dies instead of
    // waiting out the timeout.
    close(fds[1]);
    if (spawned != 0) {
        error_ =
            std::string("Xvfb does not start: ") + std::strerror(spawned) + " (install the xvfb package)";
        pid_ = -1;
        close(fds[0]);
        return;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    // The process may still be running here; pid_ is kept so that the destructor stops it.
    if (number.empty()) {
        error_ = "Xvfb started but named no display";
        return;
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) kill(pid_, SIGTERM);
    Stop(pid_, 5000);
}

GameSession::GameSession(const std::string& display, const std::filesystem::path& contentDir,
                         std::vector<std::string> extraArguments, const std::filesystem::path& prefsFile) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    const std::filesystem::path store = prefsFile.empty() ? folder_ / "prefs.sqlite3" : prefsFile;
    std::vector<std::string> args = {std::string(CLASPRIG_BINARY_DIR) + "/clasprig",
                                     "--drive",
                                     "--prefs",
                                     store.string(),
                                     "--content",
                                     contentDir.string()};
    if (display.empty()) args.push_back("--headless");
    args.insert(args.end(), extraArguments.begin(), extraArguments.end());
    // The test runner asks SDL for its dummy video driver; the game must find the X server.
    std::vector<std::string> env =
        Environment({"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"}, {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
    const std::string logFile = (folder_ / "game.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in order: the pipe ends are first copied onto 0 and 1, then all four
    // originals are closed. If the game kept in[1], it would never see its own input end.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (int fd : {in[0], in[1], out[0], out[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, Pointers(args).data(), Pointers(env).data()) !=
        0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends, so a game that has exited shows up as end of file on
    // reading and as an error on writing.
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
    // Writing to a game that has ended then returns an error Send can report, rather than killing
    // the whole test process. The setting is process-wide.
    signal(SIGPIPE, SIG_IGN);
}

GameSession::~GameSession() {
    if (toGame_ >= 0) {
        // The quit line and the closed input both tell the game to finish. The output pipe stays
        // open until it has stopped, so its last answers still have a reader.
        const char quit[] = "quit\n";
        [[maybe_unused]] auto written = write(toGame_, quit, sizeof quit - 1);
        close(toGame_);
    }
    Stop(pid_, 10000);
    if (fromGame_ >= 0) close(fromGame_);
}

std::string GameSession::ReadLine() {
    while (true) {
        // A read may bring part of a line or several; what follows the newline stays in pending_
        // for the next call. Empty means timeout, end of file or a blank line, which Send treats
        // alike as no answer.
        if (auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        pollfd wait{fromGame_, POLLIN, 0};
        if (poll(&wait, 1, kAnswerTimeoutMs) <= 0) return {};
        char buffer[4096];
        const ssize_t got = read(fromGame_, buffer, sizeof buffer);
        if (got <= 0) return {};
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

engine::Json GameSession::Send(const std::string& command) {
    const std::string line = command + "\n";
    if (pid_ < 0 || write(toGame_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return {{"ok", false}, {"error", "the game is not running"}};
    const std::string answer = ReadLine();
    if (answer.empty()) return {{"ok", false}, {"error", "no answer to \"" + command + "\""}};
    // Parsing without exceptions turns malformed text into a discarded value, which is no object
    // and so fails the check in Must.
    return engine::Json::parse(answer, nullptr, false);
}

engine::Json GameSession::Must(const std::string& command) {
    engine::Json answer = Send(command);
    // An EXPECT does not end the test, so callers go on with whatever answer came back.
    EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
        << command << " -> " << answer.dump() << "\n--- game log ---\n"
        << Log();
    return answer;
}

Picture GameSession::Screenshot(const std::string& name) {
    const std::filesystem::path file = Folder() / (name + ".png");
    const engine::Json answer = Must("screenshot " + file.string());
    Picture picture = Picture::Load(file);
    EXPECT_EQ(picture.width, answer.value("width", -1)) << name;
    EXPECT_EQ(picture.height, answer.value("height", -1)) << name;
    return picture;
}

std::string GameSession::Log() const {
    std::ifstream in(folder_ / "game.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string PlayToMenu(GameSession& game) {
    game.Must("frames 90");
    return game.Must("scenes").value("active", "");
}

Picture Picture::Load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    // Asking for 4 channels yields RGBA whatever the file holds, which the indexing in At relies
    // on. On failure rgba stays empty.
    unsigned char* pixels = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (!pixels) return p;
    p.rgba.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(pixels);
    return p;
}

Picture::Rgb Picture::At(int x, int y) const {
    // Rows are packed without padding: at width 1280, pixel (2, 1) starts at byte (1280 + 2) * 4 =
    // 5128. Nothing is checked here, so callers keep x and y inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {static_cast<float>(rgba[i]), static_cast<float>(rgba[i + 1]), static_cast<float>(rgba[i + 2])};
}

Picture::Rgb Picture::Mean(int x, int y, int w, int h) const {
    Rgb sum;
    int n = 0;
    for (int py = std::max(y, 0); py < std::min(y + h, height); ++py) {
        for (int px = std::max(x, 0); px < std::min(x + w, width); ++px) {
            const Rgb c = At(px, py);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++n;
        }
    }
    // Divides by the pixels really visited: x -10 with w 100 covers columns 0 to 89 only. A
    // rectangle wholly outside gives black instead of a division by zero.
    if (n > 0) sum = {sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

}  // namespace screentest
