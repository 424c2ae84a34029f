/*
 * Turns the time spent in a state into a pose. AnimationClip::Sample maps that time into the clip
 * through ClipTime, then has each keyed channel find the two keys around it and blend them. The
 * search relies on keys sorted by time, which the codec checks on reading, reporting a fault
 * through KeyOutOfOrder.
 */
#include "engine/scene/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {
namespace {

// Two overloads of one name let the Keyframes template blend either value type.
Vec3 Blend(Vec3 a, Vec3 b, float t) {
    return Lerp(a, b, t);
}
Quat Blend(Quat a, Quat b, float t) {
    return Slerp(a, b, t);
}

}  // namespace

namespace clip_detail {
void KeyOutOfOrder(std::size_t index, float time, float previous) {
    throw FieldError("key " + std::to_string(index) + " at " + std::to_string(time) +
                     " s comes before the key ahead of it at " + std::to_string(previous) + " s");
}
}  // namespace clip_detail

template <class V>
void Keyframe<V>::Reflect(TypeBuilder<Keyframe>& type) {
    type.Field("time", &Keyframe::time).Field("value", &Keyframe::value);
}
// The template members are defined in this file, so a further value type needs its own
// instantiation here or it will not link.
template struct Keyframe<Vec3>;
template struct Keyframe<Quat>;

template <class V>
V Keyframes<V>::Sample(float time) const {
    // Finds the first key strictly later than the time. With keys at 0, 1 and 3 and time 2, that
    // is the key at 3, the one before is at 1, and the blend is (2 - 1) / 2 = 0.5. Of keys sharing
    // a time, the last one counts once that time is reached. The list must not be empty, as the
    // end would be dereferenced.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe<V>& key) { return t < key.time; });
    if (after == keys.begin()) return after->value;
    if (after == keys.end()) return keys.back().value;
    const Keyframe<V>& before = *(after - 1);
    const float span = after->time - before.time;
    return Blend(before.value, after->value, span > 0 ? (time - before.time) / span : 1.0f);
}
template struct Keyframes<Vec3>;
template struct Keyframes<Quat>;

void ClipTrack::Reflect(TypeBuilder<ClipTrack>& type) {
    type.Field("path", &ClipTrack::path)
        .Field("position", &ClipTrack::position)
        .Field("rotation", &ClipTrack::rotation)
        .Field("scale", &ClipTrack::scale);
}

float AnimationClip::ClipTime(float stateTime) const {
    // Written as a negation so that a NaN length also ends here.
    if (!(length > 0)) return 0;
    if (!loop) return std::clamp(stateTime, 0.0f, length);
    const float wrapped = std::fmod(stateTime, length);
    // fmod keeps the sign of the time: with length 2, 5 gives 1, while -0.5 stays -0.5 and becomes
    // 1.5. Exactly 2 wraps to 0.
    return wrapped < 0 ? wrapped + length : wrapped;
}

TrackPose AnimationClip::Sample(const ClipTrack& track, float stateTime) const {
    const float time = ClipTime(stateTime);
    TrackPose pose;
    if (!track.position.keys.empty()) pose.position = track.position.Sample(time);
    if (!track.rotation.keys.empty()) pose.rotation = track.rotation.Sample(time);
    if (!track.scale.keys.empty()) pose.scale = track.scale.Sample(time);
    return pose;
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& type) {
    type.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks);
}

}  // namespace engine
