/*
 * Drives coroutines across frames. Start puts a coroutine in a slot record and runs it to its
 * first suspension; the wait it awaits calls back into the scheduler, which notes in that record
 * what the routine is waiting for. The two frame steps compare the records with the clock and
 * resume those that are due, while a routine that completes wakes its waiters through a queue.
 * Resumed code can call back in here, so records are looked up afresh after it has run.
 */
#include "engine/core/Scheduler.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Time.hpp"

namespace engine {
namespace {
// Wait durations are floats (0.1F is 0.10000000149) and frame times sums of doubles: a due time
// missed by less than a microsecond, or by float rounding of a long wait, counts as reached.
double Tolerance(double seconds) {
    // A 100 second wait gives 0.000001 + 0.00001, so a frame that falls 11 microseconds short
    // still counts.
    return 1e-6 + seconds * 1e-7;
}
}  // namespace

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
    StopAll();
}

RoutineHandle Scheduler::Start(Routine routine, const void* owner) {
    // Release empties the Routine, so its destructor no longer destroys the coroutine frame; from
    // here on Finish does.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    std::uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Record& record = records_[slot];
    // Generation 0 means no routine, so a counter that wraps goes on at 1. Raising it on reuse
    // makes handles to the slot's earlier run miss.
    record.generation = record.generation + 1 == 0 ? 1 : record.generation + 1;
    record.live = true;
    record.resuming = false;
    record.stopRequested = false;
    record.handle = handle;
    record.owner = owner;
    record.wait = Wait::Running;
    record.condition = nullptr;
    record.target = {};
    record.waiters.clear();
    const RoutineHandle self = HandleOf(slot);
    order_.push_back(self);
    ++running_;

    // The waits reach the scheduler and their own handle through the promise, so both must be set
    // before the first resume.
    handle.promise().scheduler = this;
    handle.promise().self = self;
    Resume(slot);
    return self;
}

void Scheduler::Stop(RoutineHandle handle) {
    Record* record = Find(handle);
    if (record == nullptr) {
        return;
    }
    // A coroutine that is on the call stack can't be destroyed, so the request is noted and Resume
    // finishes it when control comes back. This covers a routine stopping itself and one stopped
    // by a routine it is just starting.
    if (record->resuming) {
        record->stopRequested = true;
        return;
    }
    Finish(handle.slot);
}

void Scheduler::StopOf(RoutineHandle handle, const void* owner) {
    const Record* record = Find(handle);
    if (record != nullptr && record->owner == owner) {
        Stop(handle);
    }
}

void Scheduler::StopAllOf(const void* owner) {
    // By index: stopping never removes entries, but a destructor may start routines.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Record* record = Find(order_[i]);
        if (record != nullptr && record->owner == owner) {
            Stop(order_[i]);
        }
    }
}

void Scheduler::StopAll() {
    // The size is read again on each pass, so routines started by destructors during the loop are
    // stopped too.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Stop(order_[i]);
    }
    CompactOrder();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle) != nullptr;
}

std::size_t Scheduler::RunningCount() const {
    return running_;
}

void Scheduler::CompactOrder() {
    std::erase_if(order_, [this](RoutineHandle handle) { return Find(handle) == nullptr; });
}

void Scheduler::ResumeDue() {
    const double now = time_.Now();
    const std::int64_t frame = time_.FrameCount();
    ResumeWhere([&](Record& record) {
        switch (record.wait) {
            case Wait::Seconds:
                return now >= record.due;
            case Wait::NextFrame:
                // A wait made in frame 7 is not due while the count is still 7; it becomes due at
                // 8.
                return frame > record.frame;
            case Wait::While:
                return !record.condition();
            case Wait::Woken:
                // Waiters of a stopped routine are picked up here: they are marked Woken but not
                // queued in woken_.
                return true;
            default:
                return false;
        }
    });
}

void Scheduler::ResumeEndOfFrame() {
    ResumeWhere([](Record& record) { return record.wait == Wait::EndOfFrame; });
}

template <class IsDue>
void Scheduler::ResumeWhere(IsDue isDue) {
    // Each routine is looked at once per step, in start order; routines started during the step
    // wait for the next one.
    CompactOrder();
    // Resuming may append to order_, so the loop walks a copy. Handles are looked up again because
    // an earlier routine may have stopped a later one.
    const std::vector<RoutineHandle> candidates = order_;
    for (RoutineHandle handle : candidates) {
        Record* record = Find(handle);
        if (record != nullptr && !record->resuming && isDue(*record)) {
            Resume(handle.slot);
        }
    }
}

bool Scheduler::WaitSeconds(RoutineHandle self, double seconds) {
    Record* record = Find(self);
    if (record == nullptr) {
        return true;
    }
    record->wait = Wait::Seconds;
    // Counted in scaled time, so a time scale of 0 holds the routine. A wait of 0 seconds still
    // suspends, but the next ResumeDue takes it, even within the same frame.
    record->due = time_.Now() + seconds - Tolerance(seconds);
    return true;
}

bool Scheduler::WaitNextFrame(RoutineHandle self) {
    Record* record = Find(self);
    if (record == nullptr) {
        return true;
    }
    record->wait = Wait::NextFrame;
    record->frame = time_.FrameCount();
    return true;
}

bool Scheduler::WaitEndOfFrame(RoutineHandle self) {
    Record* record = Find(self);
    if (record == nullptr) {
        return true;
    }
    record->wait = Wait::EndOfFrame;
    return true;
}

bool Scheduler::WaitWhileTrue(RoutineHandle self, std::function<bool()> condition) {
    // Called before the record is looked up, because the condition may start routines and so move
    // the records. An empty or already false condition lets the routine go on without suspending.
    if (!condition || !condition()) {
        return false;
    }
    Record* record = Find(self);
    if (record == nullptr) {
        return true;
    }
    record->wait = Wait::While;
    record->condition = std::move(condition);
    return true;
}

bool Scheduler::WaitRoutine(RoutineHandle self, RoutineHandle target) {
    // A routine waiting on itself would never end, and an ended target has nobody left to wake the
    // waiter, so both cases go on at once.
    if (!IsRunning(target) || target == self) {
        return false;
    }
    Record* record = Find(self);
    if (record == nullptr) {
        return true;
    }
    record->wait = Wait::Routine;
    record->target = target;
    Find(target)->waiters.push_back(self);
    return true;
}

Scheduler::Record* Scheduler::Find(RoutineHandle handle) {
    if (handle.generation == 0 || handle.slot >= records_.size()) {
        return nullptr;
    }
    Record& record = records_[handle.slot];
    // Generations rise in Start, not in Finish, so live is what rejects a handle between the end
    // of its run and the reuse of its slot.
    return record.live && record.generation == handle.generation ? &record : nullptr;
}

const Scheduler::Record* Scheduler::Find(RoutineHandle handle) const {
    return const_cast<Scheduler*>(this)->Find(handle);
}

RoutineHandle Scheduler::HandleOf(std::uint32_t slot) const {
    return {slot, records_[slot].generation};
}

void Scheduler::Resume(std::uint32_t slot) {
    Routine::Handle handle = records_[slot].handle;
    // Reset before resuming, because the next wait writes its own kind here while the coroutine
    // runs.
    records_[slot].wait = Wait::Running;
    records_[slot].condition = nullptr;
    records_[slot].resuming = true;
    ++resumeDepth_;
    handle.resume();  // may start routines and grow records_: re-index afterwards
    --resumeDepth_;
    Record& record = records_[slot];
    record.resuming = false;
    // A requested stop takes effect once the routine has really suspended; a wait that returned
    // false does not bring control back here.
    if (handle.done() || record.stopRequested) {
        Finish(slot);
    }
    // Nested resumes leave the queue to the outermost one, so waiters run after the routines on
    // the stack have returned.
    if (resumeDepth_ == 0) {
        DrainWoken();
    }
}

void Scheduler::Finish(std::uint32_t slot) {
    const RoutineHandle ended = HandleOf(slot);
    // Read before the frame is destroyed, since done() needs a living frame.
    const bool completed = records_[slot].handle.done();
    Routine::Handle handle = records_[slot].handle;
    Record& record = records_[slot];
    // The record is closed and its slot freed before the frame is destroyed, so a destructor that
    // starts a routine may already reuse the slot. After that point the code works on local
    // copies.
    record.live = false;
    record.handle = {};
    record.condition = nullptr;
    record.owner = nullptr;
    std::vector<RoutineHandle> waiters = std::move(record.waiters);
    record.waiters.clear();
    freeSlots_.push_back(slot);
    --running_;
    // Destroying the frame runs destructors of its locals, which may call back into us.
    handle.destroy();
    // A routine that ran to its end hands over to its waiters in the same step; one that was
    // stopped lets them go on at the next due-routine step.
    WakeWaiters(std::move(waiters), ended, completed);
}

void Scheduler::WakeWaiters(std::vector<RoutineHandle> waiters, RoutineHandle ended, bool now) {
    for (RoutineHandle waiter : waiters) {
        Record* record = Find(waiter);
        // The waiter may have been stopped since it registered, so it must still be waiting for
        // exactly this run.
        if (record != nullptr && record->wait == Wait::Routine && record->target == ended) {
            record->target = {};
            record->wait = Wait::Woken;
            if (now) {
                woken_.push_back(waiter);
            }
        }
    }
}

void Scheduler::DrainWoken() {
    // Resuming a waiter may end it and wake its own waiters: they join this loop, so a long
    // chain of routines never nests on the stack.
    if (draining_) {
        return;
    }
    draining_ = true;
    // By index, and the handle copied: resuming appends to the list.
    for (std::size_t next = 0; next < woken_.size(); ++next) {
        const RoutineHandle handle = woken_[next];
        Record* record = Find(handle);
        // A queued waiter may have been stopped or resumed by other code in the meantime; the
        // Woken check keeps it from being resumed twice.
        if (record != nullptr && !record->resuming && record->wait == Wait::Woken) {
            Resume(handle.slot);
        }
    }
    woken_.clear();
    draining_ = false;
}

bool WaitForSeconds::await_suspend(Routine::Handle routine) const {
    auto& promise = routine.promise();
    return promise.scheduler->WaitSeconds(promise.self, seconds);
}

bool WaitForNextFrame::await_suspend(Routine::Handle routine) const {
    auto& promise = routine.promise();
    return promise.scheduler->WaitNextFrame(promise.self);
}

bool WaitForEndOfFrame::await_suspend(Routine::Handle routine) const {
    auto& promise = routine.promise();
    return promise.scheduler->WaitEndOfFrame(promise.self);
}

bool WaitWhile::await_suspend(Routine::Handle routine) const {
    auto& promise = routine.promise();
    return promise.scheduler->WaitWhileTrue(promise.self, condition);
}

bool WaitForRoutine::await_suspend(Routine::Handle routine) const {
    auto& promise = routine.promise();
    return promise.scheduler->WaitRoutine(promise.self, target);
}

}  // namespace engine
