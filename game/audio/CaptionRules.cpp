#include "game/audio/CaptionRules.h"

#include <array>
#include <utility>

namespace {

// One row per captioned cue; a cue missing here shows nothing.
const std::array<std::pair<AudioKey, const char*>, 8> kCaptionRules{{
    {AudioKey::Grimble_Foostep, "caption_footsteps"},
    {AudioKey::Grimble_Growl, "caption_growl"},
    {AudioKey::Alert, "caption_alert"},
    {AudioKey::Door_Open, "caption_door"},
    {AudioKey::Clasprig_Shoot, "caption_hand_shot"},
    {AudioKey::HandHit_Touch, "caption_hand_touch"},
    {AudioKey::HandHit_Hold, "caption_hand_hold"},
    {AudioKey::Clasprig_On, "caption_backpack"},
}};

// Closer than this the sound is where the player stands and has no side.
constexpr float kSameSpotMetres = 0.05f;

}  // namespace

std::optional<std::string> CaptionTermOf(AudioKey cue) {
    for (const auto& [key, term] : kCaptionRules)
        if (key == cue) return std::string(term);
    return std::nullopt;
}

std::vector<std::string> DirectionTermsOf(const ListenerPose& listener, std::optional<engine::Vec3> source) {
    if (!source) return {};
    // Only the turn of the view about the vertical counts: a sound above or below still lies
    // ahead or behind, left or right of where the player faces.
    const engine::Vec3 toSource = engine::ProjectOnPlane(*source - listener.position, engine::Vec3::Up());
    if (toSource.Length() < kSameSpotMetres) return {};
    const float ahead = engine::Dot(toSource, listener.rotation.Forward());
    const float right = engine::Dot(toSource, listener.rotation.Right());
    return {ahead >= 0.0f ? "caption_ahead" : "caption_behind",
            right >= 0.0f ? "caption_right" : "caption_left"};
}

std::optional<std::string> CaptionTextOf(AudioKey cue, bool captionsOn, const ListenerPose& listener,
                                         std::optional<engine::Vec3> source,
                                         const std::function<std::string(const std::string&)>& translate) {
    const std::optional<std::string> term = CaptionTermOf(cue);
    if (!term) return std::nullopt;
    return CaptionTextOf(*term, captionsOn, listener, source, translate);
}

std::optional<std::string> CaptionTextOf(const std::string& term, bool captionsOn,
                                         const ListenerPose& listener, std::optional<engine::Vec3> source,
                                         const std::function<std::string(const std::string&)>& translate) {
    if (!captionsOn) return std::nullopt;
    std::string text = "[" + translate(term);
    const std::vector<std::string> directions = DirectionTermsOf(listener, source);
    for (std::size_t i = 0; i < directions.size(); ++i)
        text += (i == 0 ? " \u2014 " : ", ") + translate(directions[i]);
    return text + "]";
}
