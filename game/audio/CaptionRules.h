#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/AudioKey.h"

// Which sound cues a player who cannot hear them is told about, and in which words. The words
// are term keys of the localisation table, so a caption reads in the player's language.

// Where the player listens from: the view's position and turn.
struct ListenerPose {
    engine::Vec3 position;
    engine::Quat rotation;
};

// The term naming a cue on screen, or nothing for a cue that gets no caption (the menu's and
// the code panel's own clicks, which answer the player's own touch).
std::optional<std::string> CaptionTermOf(AudioKey cue);

// Where a source lies from the view, as term keys: ahead or behind, then left or right; none
// for a cue without a source position or a source where the player stands.
std::vector<std::string> DirectionTermsOf(const ListenerPose& listener, std::optional<engine::Vec3> source);

// The caption line of a cue, "[footsteps — behind you, left]", with every term put through
// `translate`; nothing when captions are off or the cue gets none.
std::optional<std::string> CaptionTextOf(const std::string& term, bool captionsOn,
                                         const ListenerPose& listener, std::optional<engine::Vec3> source,
                                         const std::function<std::string(const std::string&)>& translate);
std::optional<std::string> CaptionTextOf(AudioKey cue, bool captionsOn, const ListenerPose& listener,
                                         std::optional<engine::Vec3> source,
                                         const std::function<std::string(const std::string&)>& translate);
