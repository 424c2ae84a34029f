#pragma once
// Turns the set of body pairs touching after each step into enter, stay and exit events by
// comparing it with the previous step's set. Knows nothing of Bullet, so the rules can be
// checked on their own.

#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct TouchingPair {
    BodyId a{}, b{};
    std::uint64_t userA = 0, userB = 0;
    bool trigger = false;  // a trigger pair reports enter/stay/exit, a solid pair only its first touch
    Vec3 point{}, normal{};
};

class ContactTracker {
  public:
    // Appends the events of one step: first the exits of pairs no longer touching (in the order
    // they were found before), then enters and stays in the order of `touching`. A pair listed
    // twice counts once. A pair that turns from trigger to solid exits and enters anew.
    void Update(std::span<const TouchingPair> touching, std::vector<ContactEvent>& out);
    // The events of a step whose touching pairs are the last step's again: the same as
    // Update with that list (a stay for each trigger pair), without comparing the sets.
    void Repeat(std::vector<ContactEvent>& out) const;
    void Clear();

  private:
    struct PairKey {
        std::uint64_t low = 0, high = 0;
        bool trigger = false;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& key) const;
    };
    static PairKey KeyOf(const TouchingPair& pair);

    std::vector<TouchingPair> previous_, current_;
    std::unordered_set<PairKey, PairKeyHash> previousKeys_, currentKeys_;
};

}  // namespace engine
