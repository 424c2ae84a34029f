#pragma once

#include <string>
#include <vector>

// The caption lines on screen, each until its cue has sounded out. At most two at once: a third
// replaces the oldest, so the newest sound is always the one told.
class CaptionLines {
  public:
    static constexpr std::size_t kMaxLines = 2;

    void Show(std::string text, float seconds);
    // Ages every line by `dt` and drops the lines whose cue has ended.
    void Tick(float dt);
    // Oldest first, one line each.
    std::string Text() const;
    std::size_t Count() const { return lines_.size(); }

  private:
    struct Line {
        std::string text;
        float secondsLeft;
    };
    std::vector<Line> lines_;
};
