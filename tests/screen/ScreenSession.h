#pragma once
// The real game on a display of its own: an Xvfb server started for the test (so it needs no
// display of the machine's) and `clasprig --drive` on it, spoken to line by line. Log lines of
// the game go to a file that a failing test prints.

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/support/TempDir.h"

namespace screentest {

// The shipped content the game on screen runs.
inline const std::filesystem::path kGame = CLASPRIG_CONTENT_DIR;

// An Xvfb server on the first free display number; stopped when the object goes.
class VirtualDisplay {
  public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not start (see Error()).
    const std::string& Name() const { return name_; }
    const std::string& Error() const { return error_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
};

struct Picture;

class GameSession {
  public:
    // `display` empty runs the game with --headless. Without `prefsFile` the game keeps its
    // store in the session's own folder.
    GameSession(const std::string& display, const std::filesystem::path& contentDir,
                std::vector<std::string> extraArguments = {}, const std::filesystem::path& prefsFile = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The answer to one command; {"ok":false,"error":"no answer ..."} when the game does not
    // answer within a minute.
    engine::Json Send(const std::string& command);
    // Sends and fails the test unless the answer is ok.
    engine::Json Must(const std::string& command);
    std::string Log() const;
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    // What is on screen now, saved as `name`.png in the session's folder; the test fails unless
    // the picture has the size the driver answered.
    Picture Screenshot(const std::string& name);

  private:
    std::string ReadLine();

    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string pending_;
    // The game's store and log file; it goes after the game has stopped.
    test_support::TempDir folder_{"screen"};
};

// Plays the shipped game from its start past the loading screen and answers the active scene,
// the menu's when all is well. It steps the loading screen's one second at 60 frames a second
// and half a second to spare, no more: each frame on the virtual display is drawn in software.
std::string PlayToMenu(GameSession& game);

// RGBA8 pixels of a PNG file, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    static Picture Load(const std::filesystem::path& file);
    struct Rgb {
        float r = 0, g = 0, b = 0;
        float Luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
    };
    Rgb At(int x, int y) const;
    // The mean colour of the pixels in [x, x+w) x [y, y+h), clipped to the picture.
    Rgb Mean(int x, int y, int w, int h) const;
    // How many pixels in the rectangle satisfy `test`.
    template <class Test>
    int Count(int x, int y, int w, int h, Test test) const {
        int n = 0;
        for (int py = std::max(y, 0); py < std::min(y + h, height); ++py)
            for (int px = std::max(x, 0); px < std::min(x + w, width); ++px)
                n += test(At(px, py)) ? 1 : 0;
        return n;
    }
};

}  // namespace screentest
