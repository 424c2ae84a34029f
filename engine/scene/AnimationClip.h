#pragma once
// A keyframe clip an animator plays while it is in a state: a description asset
// ("clips/<Name>") with a length in seconds, whether it loops, and tracks that each move one
// object below the animator (named by its path, "" for the animator's own object). A track keys
// any of position, rotation and scale; between keys positions and scales are interpolated
// linearly and rotations spherically, before the first key and after the last the nearest key
// holds.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

template <class V>
struct Keyframe {
    float time = 0;
    V value{};

    static void Reflect(TypeBuilder<Keyframe>& type);
};

// Keys in the order they play: a list of {"time": seconds, "value": ...}, times never falling.
template <class V>
struct Keyframes {
    std::vector<Keyframe<V>> keys;

    V Sample(float time) const;
};

struct ClipTrack {
    std::string path;  // below the animator's object, "Body" or "Arm/Hand"; empty for the object
    Keyframes<Vec3> position;
    Keyframes<Quat> rotation;  // [x, y, z] in degrees or a quaternion [x, y, z, w]
    Keyframes<Vec3> scale;

    static void Reflect(TypeBuilder<ClipTrack>& type);
};

// One track's pose at one time; channels the track does not key are left as they are.
struct TrackPose {
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
};

struct AnimationClip {
    float length = 1;
    bool loop = true;
    std::vector<ClipTrack> tracks;

    // Where in the clip a state that has run `stateTime` seconds is: wrapped when looping,
    // held at the end otherwise.
    float ClipTime(float stateTime) const;
    TrackPose Sample(const ClipTrack& track, float stateTime) const;

    static void Reflect(TypeBuilder<AnimationClip>& type);
};

namespace clip_detail {
[[noreturn]] void KeyOutOfOrder(std::size_t index, float time, float previous);
}

template <class V>
struct Codec<Keyframes<V>> {
    static void Read(const Json& j, Keyframes<V>& out, ReadContext& context) {
        Keyframes<V> read;
        Codec<std::vector<Keyframe<V>>>::Read(j, read.keys, context);
        for (std::size_t i = 1; i < read.keys.size(); ++i) {
            if (read.keys[i].time < read.keys[i - 1].time)
                clip_detail::KeyOutOfOrder(i, read.keys[i].time, read.keys[i - 1].time);
        }
        out = std::move(read);
    }
    static void Write(const Keyframes<V>& v, Json& out, WriteContext& context) {
        Codec<std::vector<Keyframe<V>>>::Write(v.keys, out, context);
    }
};

}  // namespace engine
