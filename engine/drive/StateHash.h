#pragma once
// The state of a play that matters for telling two runs apart: the active scene, every object's
// name (as its path), own active flag and pose rounded to a millimetre (rotations to a
// thousandth; against its parent, which fixes the world pose once the parents agree), and the
// stored records (the preference store, which holds quest progress and
// the player's settings). Two runs that agree here look the same to a player. The driver's
// `state` answers its hash and recorded plays check it while they are replayed.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class World;
class PrefStore;

struct StatePart {
    std::string name;  // an object's path ("#2" on for the second object of the same path),
                       // "scene" for the active scene, "store KEY" for a stored entry
    std::uint64_t digest = 0;
    bool operator==(const StatePart&) const = default;
};

struct PlayState {
    std::uint64_t hash = 0;
    std::vector<StatePart> parts;  // in a fixed order: scene, objects in world order, store
};

PlayState CapturePlayState(World& world, const PrefStore& store);

// Sixteen lowercase hex digits.
std::string HashText(std::uint64_t hash);

}  // namespace engine
