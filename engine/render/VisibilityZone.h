#pragma once
// Zones and portals keep the renderer from drawing what the camera cannot see through walls.
// A zone is a box of the level (a room, a side space); a portal is a rectangular opening that
// joins the zones it touches, open or shut. From the zones the eye stands in, a frame draws
// only the zones it reaches through open portals in view, and in each only what shows through
// those portals. A level without zones, or an eye outside every zone, draws all it frames.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilderFwd.h"

namespace engine {

// A box of the level in its object's space (centre and size, metres).
class VisibilityZone : public Component {
  public:
    Vec3 center;
    Vec3 size = Vec3::One();

    static void Reflect(TypeBuilder<VisibilityZone>& type);
};

// An opening in its object's XY plane (centre, width and height, metres), joining the zones
// that come within half a metre of its centre. Whatever stands in the opening (a door) sets
// `open`.
class VisibilityPortal : public Component {
  public:
    Vec3 center;
    Vec2 size{1, 1};
    bool open = true;

    static void Reflect(TypeBuilder<VisibilityPortal>& type);
};

}  // namespace engine
