/*
 * Compares the pairs touching now with those kept from the step before, and appends the
 * differences as events. Update fills the current list and key set, reads the previous ones, then
 * swaps them, so Repeat and the next Update find the latest step in the previous members.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::uint64_t Pack(BodyId id) {
    // Generation 2 and index 5 give 0x200000005, so ids sharing an index but not a generation
    // differ.
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

ContactEvent MakeEvent(ContactKind kind, const TouchingPair& pair) {
    return {kind, pair.a, pair.b, pair.userA, pair.userB, pair.point, pair.normal};
}

}  // namespace

std::size_t ContactTracker::PairKeyHash::operator()(const PairKey& key) const {
    std::uint64_t h = key.low * 0x9E3779B97F4A7C15ull ^ (key.high + 0x632BE59BD9B4E019ull + (key.low << 6));
    return static_cast<std::size_t>(h ^ (h >> 29) ^ (key.trigger ? 0x5bd1e995u : 0u));
}

ContactTracker::PairKey ContactTracker::KeyOf(const TouchingPair& pair) {
    std::uint64_t a = Pack(pair.a), b = Pack(pair.b);
    // Ordering the two ids makes (a, b) and (b, a) the same key.
    return {std::min(a, b), std::max(a, b), pair.trigger};
}

void ContactTracker::Update(std::span<const TouchingPair> touching, std::vector<ContactEvent>& out) {
    current_.clear();
    currentKeys_.clear();
    for (const TouchingPair& pair : touching) {
        if (currentKeys_.insert(KeyOf(pair)).second) current_.push_back(pair);
    }
    for (const TouchingPair& pair : previous_) {
        // The event is built from the stored pair, so its point and normal are those of the last
        // touch.
        if (pair.trigger && !currentKeys_.contains(KeyOf(pair))) {
            out.push_back(MakeEvent(ContactKind::TriggerExit, pair));
        }
    }
    for (const TouchingPair& pair : current_) {
        bool wasTouching = previousKeys_.contains(KeyOf(pair));
        if (pair.trigger) {
            out.push_back(
                MakeEvent(wasTouching ? ContactKind::TriggerStay : ContactKind::TriggerEnter, pair));
        } else if (!wasTouching) {
            out.push_back(MakeEvent(ContactKind::CollisionEnter, pair));
        }
    }
    // Swapping avoids a copy; the stale contents are cleared when the next Update starts.
    std::swap(previous_, current_);
    std::swap(previousKeys_, currentKeys_);
}

void ContactTracker::Repeat(std::vector<ContactEvent>& out) const {
    for (const TouchingPair& pair : previous_)
        if (pair.trigger) out.push_back(MakeEvent(ContactKind::TriggerStay, pair));
}

void ContactTracker::Clear() {
    // No exits are reported, and pairs still touching at the next Update enter again.
    previous_.clear();
    previousKeys_.clear();
}

}  // namespace engine
