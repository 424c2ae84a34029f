/*
 * Keeps lines in arrival order, so the front one is the oldest and makes room when the list is
 * full.
 */
#include "game/ui/ingame/CaptionLines.h"

#include <algorithm>

void CaptionLines::Show(std::string text, float seconds) {
    if (lines_.size() == kMaxLines) lines_.erase(lines_.begin());
    lines_.push_back(Line{std::move(text), seconds});
}

void CaptionLines::Tick(float dt) {
    for (Line& line : lines_)
        line.secondsLeft -= dt;
    // A line with 0.5 s left is gone after a tick of 0.5.
    std::erase_if(lines_, [](const Line& line) { return line.secondsLeft <= 0.0f; });
}

std::string CaptionLines::Text() const {
    std::string text;
    for (const Line& line : lines_)
        text += (text.empty() ? "" : "\n") + line.text;
    return text;
}
