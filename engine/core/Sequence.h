#pragma once
// Timed sequences on C++20 coroutines. A sequence is a function returning Sequence that
// co_awaits WaitFrame, WaitSeconds (scaled time), WaitRealSeconds (unscaled time) or WaitUntil.
// Starting one runs it at once up to its first wait; the scheduler resumes it once per frame
// after the per-frame step, never in the frame in which it began waiting. A timed wait that
// directly follows another on the same clock counts from when that one was due, so a chain of
// waits ends on the first frame at or after their sum at any frame rate. A sequence started on
// a component stops when that component's object is deactivated or destroyed; a sequence that
// stops itself that way (its own code deactivates the object) runs on to its next wait first.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace engine {

class SequenceScheduler;
class Component;
struct Time;

struct WaitFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class Sequence {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, ScaledTime, RealTime, Condition };

    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        double deadline = 0;
        std::uint64_t suspendedFrame = 0;
        std::function<bool()> condition;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            promise_type& promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        // Where a new wait on this clock starts counting: the deadline of the wait that
        // just ended, when that was a wait on the same clock; the clock's time otherwise.
        double DueFrom(WaitKind kind, double now) const;

        Awaiter await_transform(WaitFrame);
        Awaiter await_transform(WaitSeconds wait);
        Awaiter await_transform(WaitRealSeconds wait);
        Awaiter await_transform(WaitUntil wait);
    };

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

  private:
    friend class SequenceScheduler;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

struct SequenceId {
    std::uint64_t value = 0;
    constexpr bool operator==(const SequenceId&) const = default;
};

class SequenceScheduler {
  public:
    explicit SequenceScheduler(const Time& time) : time_(time) {}
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Runs the sequence up to its first wait. With an owner, the sequence belongs to it.
    SequenceId Start(Sequence sequence, Component* owner = nullptr);
    void Stop(SequenceId id);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(SequenceId id) const;
    std::size_t Count() const;

    // Resumes every sequence whose wait is over. Called once per frame.
    void Resume();
    void StopAll();

    const Time& GetTime() const { return time_; }

  private:
    struct Running {
        std::uint64_t id;
        Sequence::Handle handle;
        SlotHandle owner;
        bool executing = false;
        bool stopRequested = false;
    };

    bool IsDue(const Sequence::promise_type& promise) const;
    // Runs one step; returns false when the sequence is over and must be dropped.
    bool Step(std::size_t index);
    void Finish(Running& running);
    void Compact();

    const Time& time_;
    std::vector<Running> running_;
    std::uint64_t nextId_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace engine
