#pragma once
// Tweens: values that move from a start to an end over time, advanced once per frame by the
// engine. The system does not know scene objects; a tween hands each new value to a setter,
// and may carry an "alive" predicate (the scene wrapper checks the target object's handle with
// it) so that a tween whose target is gone dies quietly instead of writing into it.
//
// Timing, frame by frame:
// - A tween created before a frame's Advance starts moving in that Advance: it gets that
//   frame's time, so its first value is already one frame along, never a repeat of the start.
//   A tween created inside a callback during Advance waits for the next Advance.
// - A tween only changes in a frame in which its clock (scaled or unscaled) gives it time:
//   a scaled tween stands still, without calling its setter, while the time scale is 0.
// - During a delay the setter is not called; the value stays whatever it is. Time left over
//   when the delay ends, or when a loop leg ends, carries into the next part of the same frame.
// - Each Advance calls a tween's setter at most once, with the value at the tween's new time.
//   A frame that ends on a leg boundary shows the start of the next leg. The last leg ends on
//   the exact end value; then OnComplete runs once. The tween reads as inactive from the moment
//   that last value is being set. A zero-length tween sets its end value and completes in its
//   first Advance with time.
// - A Yoyo leg back retraces the leg out in reverse time, ease included.
//
// Callbacks (setters, completion, start, alive) may create and kill tweens, themselves too.
// A tween killed inside a callback never calls anything again. A callback that throws is
// logged and its tween is killed quietly, so one faulty owner cannot stop the others.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenPlayback.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class TweenSystem {
  public:
    TweenSystem() = default;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Each returns a null id (and logs) when the setter is empty. A negative or non-finite
    // duration is logged and taken as 0.
    TweenId To(float from, float to, float duration, std::function<void(float)> setter);
    TweenId To(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
    TweenId To(Quat from, Quat to, float duration, std::function<void(Quat)> setter);  // shortest way
    TweenId To(Color from, Color to, float duration, std::function<void(Color)> setter);
    // Knocks the value from `origin` towards `origin + punch`, swings back and forth around
    // origin `vibrato` times with shrinking swings, and ends exactly at origin. `elasticity`
    // (0..1) is how far the swings reach on the side away from the punch (see PunchOffset).
    TweenId Punch(Vec3 origin, Vec3 punch, float duration, int vibrato, float elasticity,
                  std::function<void(Vec3)> setter);

    // Settings of a live tween; each is a no-op on a stale or null id.
    void SetEase(TweenId id, Ease ease);
    // `loops` legs in all (0 and 1 both play once), or kLoopForever. A Yoyo tween with an even
    // count ends back on its start value.
    void SetLoops(TweenId id, int loops, LoopType type);
    // Only before the tween has started moving; later calls change nothing.
    void SetDelay(TweenId id, float seconds);
    void SetTimeBase(TweenId id, TimeBase base);
    // Runs once when the tween starts moving (after its delay), before its first value is set;
    // never for a tween killed before that.
    void OnStart(TweenId id, std::function<void()> callback);
    void OnComplete(TweenId id, std::function<void()> callback);
    void SetAlive(TweenId id, std::function<bool()> alive);
    // Groups tweens under a key chosen by the caller (for example the target object's handle)
    // so that KillTarget can stop all of them at once.
    void SetTarget(TweenId id, std::uint64_t target);

    // complete=true first sets the end value (for an endless loop: the end of the current leg)
    // and runs OnComplete; complete=false stops it where it is. The id is inactive at once.
    void Kill(TweenId id, bool complete = false);
    // Kills every live tween with that target key, oldest first; returns how many it killed.
    std::size_t KillTarget(std::uint64_t target, bool complete = false);
    // Stops everything without completing, for example when a world is torn down.
    void KillAll();

    bool IsActive(TweenId id) const;
    // The engine's one call per frame.
    void Advance(float scaledDt, float unscaledDt);
    std::size_t ActiveCount() const { return activeCount_; }

  private:
    enum class SlotState : std::uint8_t { Free, Active, Released };

    struct Slot {
        std::uint32_t generation = 1;
        SlotState state = SlotState::Free;
        bool started = false;
        bool hasTarget = false;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        TimeBase timeBase = TimeBase::Scaled;
        int loops = 1;              // legs in all, or kLoopForever
        std::int64_t legsDone = 0;  // legs finished before the current one
        float duration = 0;         // of one leg
        // Frame times add up in double so that, say, 60 frames of 1/60 s end a one-second
        // tween in the 60th frame rather than one frame late.
        double legTime = 0;  // time into the current leg
        double delayLeft = 0;
        std::uint64_t target = 0;
        tween_detail::Track track;
        std::function<void()> onStart;
        std::function<void()> onComplete;
        std::function<bool()> alive;
    };

    TweenId Create(float duration, tween_detail::Track track);
    Slot* Find(TweenId id);
    const Slot* Find(TweenId id) const;
    void Step(TweenId id, float scaledDt, float unscaledDt);
    static float EasedAt(const Slot& slot, float legProgress);
    // Sends the value at the current leg and time; false when the tween died during the call.
    bool ApplyCurrent(TweenId id, Slot& slot, float legProgress);
    // Runs a callback, logging what it throws; false when it threw.
    template <class Callback>
    bool Guarded(TweenId id, const char* what, Callback&& callback);
    // Runs a callback; false when it threw (the tween is then killed) or killed its own tween.
    template <class Callback>
    bool Invoke(TweenId id, const char* what, Callback&& callback);
    // Whether the tween's target is still there, asked of its alive check (true without one).
    // A tween whose target is gone is released quietly, its completion not run; false too when
    // the check threw or killed the tween.
    bool TargetAlive(TweenId id, Slot& slot);
    // Sets the end value and runs the completion, with the tween already inactive.
    void Finish(TweenId id, Slot& slot);
    // Makes the id inactive at once; the slot and its callbacks are freed only when no callback
    // is running, since the one running may belong to it.
    void Release(TweenId id, Slot& slot);
    void FlushReleased();
    void CompactActiveList();

    // A deque so that tweens created inside callbacks never move the slot whose callback runs.
    std::deque<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> released_;
    std::vector<TweenId> activeList_;  // creation order; may hold stale ids until compacted
    std::size_t activeCount_ = 0;
    std::size_t staleInActiveList_ = 0;
    int callbackDepth_ = 0;
    bool advancing_ = false;
};

}  // namespace engine
