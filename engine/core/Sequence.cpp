#include "engine/core/Sequence.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Sums of float frame times drift; a wait ends when the clock is within this of its deadline.
constexpr double kDeadlineSlack = 1e-6;
}  // namespace

// Rethrows the current exception to learn its type. Returning normally lets the coroutine go on to
// its final suspend point, so done() turns true and Step reports the sequence as over.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error("Exception in timed sequence: {}", e.what());
    } catch (...) {
        log::Error("Unknown exception in timed sequence");
    }
}

double Sequence::promise_type::DueFrom(WaitKind kind, double now) const {
    // Still resuming from a timed wait on the same clock: that wait was due at its deadline,
    // somewhere inside the frame that just ended it. Counting on from there carries the
    // frame's lateness into this wait instead of adding it to the sequence's length.
    return wait == kind ? deadline : now;
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitFrame) {
    wait = WaitKind::Frame;
    suspendedFrame = scheduler->GetTime().frameCount;
    return {*this};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitSeconds w) {
    deadline = DueFrom(WaitKind::ScaledTime, scheduler->GetTime().time) + w.seconds;
    wait = WaitKind::ScaledTime;
    suspendedFrame = scheduler->GetTime().frameCount;
    return {*this};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitRealSeconds w) {
    deadline = DueFrom(WaitKind::RealTime, scheduler->GetTime().unscaledTime) + w.seconds;
    wait = WaitKind::RealTime;
    suspendedFrame = scheduler->GetTime().frameCount;
    return {*this};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Condition;
    condition = std::move(w.condition);
    suspendedFrame = scheduler->GetTime().frameCount;
    return {*this};
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

SequenceScheduler::~SequenceScheduler() {
    for (Running& r : running_) {
        if (r.handle) r.handle.destroy();
    }
}

SequenceId SequenceScheduler::Start(Sequence sequence, Component* owner) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    // The body has not run yet, since initial_suspend suspends. Every await_transform reads
    // scheduler, so it must be set before the first Step.
    handle.promise().scheduler = this;
    std::uint64_t id = ++nextId_;
    running_.push_back({id, handle, owner ? owner->Handle() : SlotHandle{}});
    // Counted before Step, because a sequence that ends at once reaches Finish, which counts it
    // down again.
    if (owner) ++owner->ownedSequences_;
    std::size_t index = running_.size() - 1;
    if (!Step(index)) Finish(running_[index]);
    return {id};
}

bool SequenceScheduler::Step(std::size_t index) {
    Sequence::Handle handle = running_[index].handle;
    running_[index].executing = true;
    try {
        handle.resume();
    } catch (...) {
        // unhandled_exception already logged it; a throw escaping resume() ends the sequence.
    }
    // The vector may have grown while the sequence ran; index again.
    Running& r = running_[index];
    r.executing = false;
    // A sequence that stops itself only gets stopRequested set, since a running coroutine must not
    // be destroyed. The request takes effect here, once it has suspended.
    return !handle.done() && !r.stopRequested;
}

// The owner may already be gone, so it is resolved again by handle. Erasing the entry here would
// shift the indices that Resume and Step hold, so it stays with a null handle until Compact.
void SequenceScheduler::Finish(Running& running) {
    if (Component* owner = ResolveComponent(running.owner)) --owner->ownedSequences_;
    running.owner = {};
    if (running.handle) running.handle.destroy();
    running.handle = {};
    needsCompaction_ = true;
}

bool SequenceScheduler::IsDue(const Sequence::promise_type& promise) const {
    if (time_.frameCount <= promise.suspendedFrame) return false;
    switch (promise.wait) {
        case Sequence::WaitKind::Frame:
        case Sequence::WaitKind::None:
            return true;
        case Sequence::WaitKind::ScaledTime:
            // A deadline of 10.5 is met at 10.4999995, as adding 1e-6 gives 10.5000005.
            return time_.time + kDeadlineSlack >= promise.deadline;
        case Sequence::WaitKind::RealTime:
            return time_.unscaledTime + kDeadlineSlack >= promise.deadline;
        case Sequence::WaitKind::Condition:
            try {
                return !promise.condition || promise.condition();
            } catch (const std::exception& e) {
                log::Error("Exception in a timed sequence's wait condition: {}", e.what());
                // A throwing condition ends the wait instead of being tried and logged again each
                // frame.
                return true;
            }
    }
    return true;
}

void SequenceScheduler::Resume() {
    // Sequences started during this pass are appended and wait for a later frame.
    std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!running_[i].handle || running_[i].stopRequested) continue;
        if (!IsDue(running_[i].handle.promise())) continue;
        if (!Step(i)) Finish(running_[i]);
    }
    Compact();
}

void SequenceScheduler::Stop(SequenceId id) {
    for (Running& r : running_) {
        // Ids start at 1, so a default SequenceId matches no entry.
        if (r.id != id.value || !r.handle) continue;
        r.stopRequested = true;
        if (!r.executing) Finish(r);
    }
}

void SequenceScheduler::StopOwnedBy(const Component* owner) {
    if (owner->ownedSequences_ == 0) return;
    SlotHandle h = owner->Handle();
    for (Running& r : running_) {
        if (!r.handle || r.owner != h) continue;
        r.stopRequested = true;
        if (!r.executing) Finish(r);
    }
}

void SequenceScheduler::StopAll() {
    for (Running& r : running_) {
        if (!r.handle) continue;
        r.stopRequested = true;
        if (!r.executing) Finish(r);
    }
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
    for (const Running& r : running_) {
        if (r.id == id.value) return r.handle && !r.stopRequested;
    }
    return false;
}

std::size_t SequenceScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        running_.begin(), running_.end(), [](const Running& r) { return r.handle && !r.stopRequested; }));
}

void SequenceScheduler::Compact() {
    if (!needsCompaction_) return;
    // A sequence still executing (a nested Resume from inside a sequence) keeps its slot.
    for (const Running& r : running_) {
        if (r.executing) return;
    }
    std::erase_if(running_, [](const Running& r) { return !r.handle; });
    needsCompaction_ = false;
}

}  // namespace engine
