#pragma once
// Who a walk over the navigation mesh is planned for. The mesh is baked for a walker who can
// crouch; where the headroom is too low to stand (under a fallen beam, under pipes) its
// polygons form the crouch area, which only a walker who can crouch goes through.

#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class NavWalker {
    Standing,   // keeps out of the crouch area: the monsters
    CanCrouch,  // walks it too: the player
};

// A corner of a walk. `crouched`: the stretch that ends here, from the corner before, lies in
// the crouch area. A walk's corners split wherever it enters or leaves the crouch area.
struct NavWaypoint {
    Vec3 point;
    bool crouched = false;
};

}  // namespace engine
