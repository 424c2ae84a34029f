#pragma once
// A light in the level. Point lights fade out to their range, spot lights shine along their
// object's forward axis within a cone, ambient light lifts every surface evenly. The flashlight
// (the spot on the player's camera) is the one light that casts shadows.

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

enum class LightType { Point, Spot, Ambient };

class Light : public Component {
  public:
    LightType type = LightType::Point;
    Color color;
    float intensity = 1;
    float range = 10;      // metres
    float spotAngle = 45;  // degrees, the full cone
    bool castShadows = false;
    float flicker = 0;  // 0..1: how much the light wavers; 0 is steady

    static void Reflect(TypeBuilder<Light>& type);
};

// Content names the light types by word ("Point", "Spot", "Ambient").
template <>
struct Codec<LightType> {
    static void Read(const Json& j, LightType& out, ReadContext& context);
    static void Write(const LightType& v, Json& out, WriteContext& context);
};

}  // namespace engine
