/*
 * Runs tweens kept in reusable slots, each named by an id of slot index and generation. Create
 * fills a slot and appends its id to the active list; Advance steps that list in order, and every
 * callback made on the way is guarded against exceptions. Ending a tween takes two stages: Release
 * makes its ids stale at once, while FlushReleased empties the slot and frees it only when no pass
 * or callback is running. Callbacks may therefore start and kill tweens, their own included, so
 * code that has just run one must check that its tween still exists.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A leg or delay that is this close to its end counts as over: float frame times summed over
// a second land a hair either side of the exact total.
constexpr double kTimeTolerance = 1e-6;

// NaN, infinite and negative lengths all become 0, which Step treats as a tween that finishes on
// its first moving frame.
float CheckedDuration(float duration) {
    if (std::isfinite(duration) && duration >= 0.0f) return duration;
    log::Error("tween: duration {} is not a length of time; the tween jumps to its end instead", duration);
    return 0.0f;
}

}  // namespace

// Nothing is written here: the setter first runs in a later Advance, or in a kill with
// complete=true. The null id returned for an empty setter can be passed on to the other methods,
// which ignore it.
TweenId TweenSystem::To(float from, float to, float duration, std::function<void(float)> setter) {
    if (!setter) {
        log::Error("tween: a float tween was started without a setter; nothing will move");
        return {};
    }
    return Create(duration, tween_detail::FloatTrack{from, to, std::move(setter)});
}

TweenId TweenSystem::To(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    if (!setter) {
        log::Error("tween: a vector tween was started without a setter; nothing will move");
        return {};
    }
    return Create(duration, tween_detail::Vec3Track{from, to, std::move(setter)});
}

TweenId TweenSystem::To(Quat from, Quat to, float duration, std::function<void(Quat)> setter) {
    if (!setter) {
        log::Error("tween: a rotation tween was started without a setter; nothing will move");
        return {};
    }
    // Slerp needs unit rotations; a hand-written target is easily a little off.
    return Create(duration, tween_detail::QuatTrack{from.Normalized(), to.Normalized(), std::move(setter)});
}

TweenId TweenSystem::To(Color from, Color to, float duration, std::function<void(Color)> setter) {
    if (!setter) {
        log::Error("tween: a colour tween was started without a setter; nothing will move");
        return {};
    }
    return Create(duration, tween_detail::ColorTrack{from, to, std::move(setter)});
}

TweenId TweenSystem::Punch(Vec3 origin, Vec3 punch, float duration, int vibrato, float elasticity,
                           std::function<void(Vec3)> setter) {
    if (!setter) {
        log::Error("tween: a punch was started without a setter; nothing will move");
        return {};
    }
    if (vibrato < 1) {
        log::Error("tween: punch vibrato {} is below one swing; using 1", vibrato);
        vibrato = 1;
    }
    // Written as a negated range test so that NaN, which fails both comparisons, lands here too.
    // NaN needs its own case because std::clamp would hand it back unchanged; 1.5 simply becomes
    // 1.
    if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
        float clamped = std::isnan(elasticity) ? 0.0f : std::clamp(elasticity, 0.0f, 1.0f);
        log::Error("tween: punch elasticity {} is outside 0..1; using {}", elasticity, clamped);
        elasticity = clamped;
    }
    return Create(duration, tween_detail::PunchTrack{origin, punch, vibrato, elasticity, std::move(setter)});
}

TweenId TweenSystem::Create(float duration, tween_detail::Track track) {
    // Ids of dead tweens stay in the list until it is compacted, so many starts and kills between
    // two Advances would let it grow. Sweeping only when more than half is stale keeps the cost
    // per start low: 40 stale of 70 entries triggers it, 40 of 90 does not. During Advance the
    // list must keep its positions, because the loop there walks it by index.
    if (!advancing_ && staleInActiveList_ > 32 && staleInActiveList_ * 2 > activeList_.size()) {
        CompactActiveList();
    }
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // The generation has to survive the reset; starting it over could make ids kept from the
    // slot's earlier tweens match the new one.
    std::uint32_t generation = slot.generation;
    slot = Slot{};
    slot.generation = generation;
    slot.state = SlotState::Active;
    slot.duration = CheckedDuration(duration);
    slot.track = std::move(track);

    TweenId id{index, generation};
    // Appending keeps the list in creation order, so when two tweens write the same value in one
    // pass, the one created later has the last word.
    activeList_.push_back(id);
    ++activeCount_;
    return id;
}

TweenSystem::Slot* TweenSystem::Find(TweenId id) {
    return const_cast<Slot*>(std::as_const(*this).Find(id));
}

// The pointer is only good until a callback runs, since that may end the tween; look the id up
// again afterwards.
const TweenSystem::Slot* TweenSystem::Find(TweenId id) const {
    if (id.IsNull() || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    if (slot.generation != id.generation || slot.state != SlotState::Active) return nullptr;
    return &slot;
}

bool TweenSystem::IsActive(TweenId id) const {
    return Find(id) != nullptr;
}

void TweenSystem::SetEase(TweenId id, Ease ease) {
    if (Slot* slot = Find(id)) slot->ease = ease;
}

void TweenSystem::SetLoops(TweenId id, int loops, LoopType type) {
    Slot* slot = Find(id);
    if (!slot) return;
    if (loops < kLoopForever) {
        log::Error("tween: loop count {} is neither a count nor endless (-1); playing once", loops);
        loops = 1;
    }
    if (loops == kLoopForever && slot->duration <= 0.0f) {
        log::Error("tween: an endless loop of a zero-length tween would never end a frame; playing once");
        loops = 1;
    }
    // A count of 0 becomes 1, which leaves either a positive number or kLoopForever for the leg
    // arithmetic in Step and Finish.
    slot->loops = loops == 0 ? 1 : loops;
    slot->loopType = type;
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
    Slot* slot = Find(id);
    // Step looks at the delay before anything else, so a delay accepted after the start would
    // freeze a tween that is already moving.
    if (!slot || slot->started) return;
    if (!(std::isfinite(seconds) && seconds >= 0.0f)) {
        log::Error("tween: delay {} is not a length of time; starting without delay", seconds);
        seconds = 0.0f;
    }
    slot->delayLeft = seconds;
}

void TweenSystem::SetTimeBase(TweenId id, TimeBase base) {
    if (Slot* slot = Find(id)) slot->timeBase = base;
}

// Replaces any earlier start callback. Set after the tween has begun to move, it never runs.
void TweenSystem::OnStart(TweenId id, std::function<void()> callback) {
    if (Slot* slot = Find(id)) slot->onStart = std::move(callback);
}

void TweenSystem::OnComplete(TweenId id, std::function<void()> callback) {
    if (Slot* slot = Find(id)) slot->onComplete = std::move(callback);
}

// The check is asked on every step and before a kill with complete=true, but not before a plain
// kill.
void TweenSystem::SetAlive(TweenId id, std::function<bool()> alive) {
    if (Slot* slot = Find(id)) slot->alive = std::move(alive);
}

void TweenSystem::SetTarget(TweenId id, std::uint64_t target) {
    if (Slot* slot = Find(id)) {
        slot->target = target;
        // A separate flag, so that 0 remains a usable key and tweens without a target never match
        // it.
        slot->hasTarget = true;
    }
}

// Returns whether the callback came back without throwing. The raised depth keeps slots from being
// emptied under a running callback and makes Advance refuse a nested call. Both handlers swallow
// the exception, so the depth is lowered again on either path; ending the tween is left to the
// caller.
template <class Callback>
bool TweenSystem::Guarded(TweenId id, const char* what, Callback&& callback) {
    ++callbackDepth_;
    bool threw = true;
    try {
        callback();
        threw = false;
    } catch (const std::exception& e) {
        log::Error("tween {}:{}: its {} callback threw ({}); the tween ends here", id.index, id.generation,
                   what, e.what());
    } catch (...) {
        log::Error("tween {}:{}: its {} callback threw; the tween ends here", id.index, id.generation, what);
    }
    --callbackDepth_;
    return !threw;
}

// Returns whether the tween is still active, not whether the callback succeeded: one that kills
// its own tween returns normally, yet the answer is false. On false the caller must leave the slot
// alone, as it may already have been emptied.
template <class Callback>
bool TweenSystem::Invoke(TweenId id, const char* what, Callback&& callback) {
    bool ok = Guarded(id, what, std::forward<Callback>(callback));
    Slot* slot = Find(id);
    if (!ok && slot) {
        Release(id, *slot);
        slot = nullptr;
    }
    FlushReleased();
    return slot != nullptr;
}

bool TweenSystem::TargetAlive(TweenId id, Slot& slot) {
    if (!slot.alive) return true;
    bool alive = false;
    // A check that throws counts as a dead target, and Invoke has then released the tween already.
    // Returning here avoids a second Release, which would lower the active count twice.
    if (!Invoke(id, "alive", [&] { alive = slot.alive(); })) return false;
    if (!alive) Release(id, slot);
    return alive;
}

void TweenSystem::Kill(TweenId id, bool complete) {
    Slot* slot = Find(id);
    if (!slot) return;
    if (!complete) {
        Release(id, *slot);
        return;
    }
    // A tween whose target is gone is released here without a last write and without its
    // completion callback.
    if (!TargetAlive(id, *slot)) return;
    Finish(id, *slot);
}

std::size_t TweenSystem::KillTarget(std::uint64_t target, bool complete) {
    // Collected first: completion callbacks may start or kill tweens while we go.
    std::vector<TweenId> victims;
    for (TweenId id : activeList_) {
        const Slot* slot = Find(id);
        if (slot && slot->hasTarget && slot->target == target) victims.push_back(id);
    }
    std::size_t killed = 0;
    for (TweenId id : victims) {
        // The completion callback of an earlier victim may have killed this one; it is then left
        // out of the count.
        if (!IsActive(id)) continue;
        Kill(id, complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::KillAll() {
    for (std::uint32_t index = 0; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        if (slot.state == SlotState::Active) Release({index, slot.generation}, slot);
    }
}

void TweenSystem::Advance(float scaledDt, float unscaledDt) {
    if (advancing_ || callbackDepth_ > 0) {
        log::Error("tween: Advance was called from inside a tween callback; ignored");
        return;
    }
    advancing_ = true;
    // Tweens created during this pass land beyond `count` and start in the next Advance.
    const std::size_t count = activeList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Step(activeList_[i], scaledDt, unscaledDt);  // by value: the list may grow meanwhile
    }
    // The flag must be cleared before the flush, which returns at once while a pass is running.
    advancing_ = false;
    CompactActiveList();
    FlushReleased();
}

void TweenSystem::Step(TweenId id, float scaledDt, float unscaledDt) {
    Slot* slot = Find(id);
    if (!slot) return;
    // The target check runs even on frozen frames so tweens of destroyed objects go away.
    if (!TargetAlive(id, *slot)) return;
    double dt = slot->timeBase == TimeBase::Scaled ? scaledDt : unscaledDt;
    if (!(dt > 0.0)) return;  // frozen clock (or a nonsense one): nothing moves

    if (slot->delayLeft > 0.0) {
        // Time beyond the delay goes into the movement: with 0.5 s left and a frame of 0.6 s, the
        // tween starts 0.1 s in. The tolerance can end the delay a hair early, hence the clamp to
        // 0 below.
        if (dt + kTimeTolerance < slot->delayLeft) {
            slot->delayLeft -= dt;
            return;
        }
        dt = std::max(dt - slot->delayLeft, 0.0);
        slot->delayLeft = 0.0;
    }
    if (!slot->started) {
        // Set before the callback runs, so a SetDelay made from inside it is already ignored.
        slot->started = true;
        if (slot->onStart && !Invoke(id, "start", slot->onStart)) return;
    }
    // Also keeps the divisions by the duration below away from zero.
    if (slot->duration <= 0.0f) {
        Finish(id, *slot);
        return;
    }

    slot->legTime += dt;
    if (slot->legTime + kTimeTolerance >= slot->duration) {
        // A long frame may cover several legs; only where it ends is shown.
        double legsPassed = std::floor((slot->legTime + kTimeTolerance) / slot->duration);
        if (slot->loops != kLoopForever && static_cast<double>(slot->legsDone) + legsPassed >= slot->loops) {
            Finish(id, *slot);
            return;
        }
        // With a duration of 0.5, a leg time of 0.4 and a frame of 0.7, the leg time reaches 1.1:
        // two legs passed and 0.1 left, so progress is 0.2 in the third leg. With only two loops
        // the branch above would have finished the tween. The clamp covers a leg counted as over
        // slightly before its exact end.
        slot->legsDone += static_cast<std::int64_t>(legsPassed);
        slot->legTime = std::max(slot->legTime - legsPassed * slot->duration, 0.0);
    }
    ApplyCurrent(id, *slot, static_cast<float>(slot->legTime / slot->duration));
}

float TweenSystem::EasedAt(const Slot& slot, float legProgress) {
    // legsDone counts completed legs, so an odd number means the current one runs back. At
    // progress 0.25 of such a leg the curve is read at 0.75.
    bool backwards = slot.loopType == LoopType::Yoyo && slot.legsDone % 2 == 1;
    // A backward leg retraces the forward one in reverse time, ease included.
    return EaseProgress(slot.ease, backwards ? 1.0f - legProgress : legProgress);
}

bool TweenSystem::ApplyCurrent(TweenId id, Slot& slot, float legProgress) {
    float eased = EasedAt(slot, legProgress);
    return Invoke(id, "setter", [&] { tween_detail::ApplyTrack(slot.track, eased); });
}

void TweenSystem::Finish(TweenId id, Slot& slot) {
    // Skipped legs jump to the last one; a count cut below the legs played ends this leg.
    if (slot.loops != kLoopForever && slot.legsDone < slot.loops - 1) slot.legsDone = slot.loops - 1;
    // The final value depends on the last leg: a Yoyo tween of two loops ends at its start value,
    // one of three at its end value. That holds for an early kill with complete=true as well,
    // while an endless tween ends the leg it is on.
    float eased = EasedAt(slot, 1.0f);
    // Inactive before its last callbacks run, so they cannot kill or complete it a second time;
    // the depth count keeps the slot's callbacks alive until both have returned.
    ++callbackDepth_;
    Release(id, slot);
    // Guarded rather than Invoke, because the id is already stale and there is nothing left to
    // release. If the last write throws, the completion callback is skipped.
    if (Guarded(id, "setter", [&] { tween_detail::ApplyTrack(slot.track, eased); }) && slot.onComplete) {
        Guarded(id, "completion", slot.onComplete);
    }
    --callbackDepth_;
    FlushReleased();
}

// Call it only for an active slot; a second call would queue the same index twice. Outside
// callbacks and Advance the flush at the end empties the slot right away, so the caller must not
// read it afterwards.
void TweenSystem::Release(TweenId id, Slot& slot) {
    slot.state = SlotState::Released;
    if (++slot.generation == 0) slot.generation = 1;  // 0 is the null id
    --activeCount_;
    ++staleInActiveList_;
    released_.push_back(id.index);
    FlushReleased();
}

void TweenSystem::FlushReleased() {
    if (advancing_ || callbackDepth_ > 0) return;
    // Dropping a callback runs the destructors of what it captured, which may kill tweens in
    // turn; counting that as a callback keeps those releases queued for the loop below.
    ++callbackDepth_;
    while (!released_.empty()) {
        std::vector<std::uint32_t> batch;
        // Destructors run in the loop may release more tweens and append to released_; swapping
        // the list out keeps this iteration valid, and the outer loop picks up the newcomers.
        batch.swap(released_);
        for (std::uint32_t index : batch) {
            Slot& slot = slots_[index];
            // The callbacks move into locals so that their destructors run at the end of the
            // iteration, when the slot is already clean and free. A destructor that starts a tween
            // can then take this very slot. The explicit resets are needed because a moved-from
            // std::function is not guaranteed to be empty.
            tween_detail::Track track = std::move(slot.track);
            std::function<void()> onStart = std::move(slot.onStart);
            std::function<void()> onComplete = std::move(slot.onComplete);
            std::function<bool()> alive = std::move(slot.alive);
            slot.track = tween_detail::FloatTrack{};
            slot.onStart = nullptr;
            slot.onComplete = nullptr;
            slot.alive = nullptr;
            slot.state = SlotState::Free;
            freeSlots_.push_back(index);
        }
    }
    --callbackDepth_;
}

// Keeps the order of the surviving tweens. Every stale id goes in one sweep, so the counter can
// simply restart at 0.
void TweenSystem::CompactActiveList() {
    std::erase_if(activeList_, [this](TweenId id) { return !IsActive(id); });
    staleInActiveList_ = 0;
}

}  // namespace engine
