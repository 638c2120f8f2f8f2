// Runs stepped routines. Routines belong to an owner (a component); the frame loop resumes the
// due ones after the per-frame hooks and the end-of-frame ones after drawing. Routines are kept
// in slots with a generation, so handles to ended routines never reach a reused slot.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine {

class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine to its first wait and returns its handle; the handle may already have
    // ended when the routine finished inside its first step.
    RoutineHandle Start(Routine routine, const void* owner);

    // Ends a routine; its frame is destroyed. A routine that stops itself ends at its next wait.
    // Routines waiting on it resume in the next due-routine step. Ended or none: nothing happens.
    void Stop(RoutineHandle handle);
    // Stop, only when the routine is owner's.
    void StopOf(RoutineHandle handle, const void* owner);
    void StopAllOf(const void* owner);
    void StopAll();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // Frame steps.
    void ResumeDue();
    void ResumeEndOfFrame();

    // Used by the waits; false means "do not suspend".
    bool WaitSeconds(RoutineHandle self, double seconds);
    bool WaitNextFrame(RoutineHandle self);
    bool WaitEndOfFrame(RoutineHandle self);
    bool WaitWhileTrue(RoutineHandle self, std::function<bool()> condition);
    bool WaitRoutine(RoutineHandle self, RoutineHandle target);

private:
    enum class Wait { Running, Seconds, NextFrame, EndOfFrame, While, Routine, Woken };

    struct Record {
        std::uint32_t generation = 0;
        bool live = false;
        bool resuming = false;
        bool stopRequested = false;
        Routine::Handle handle;
        const void* owner = nullptr;
        Wait wait = Wait::Running;
        double due = 0.0;
        std::int64_t frame = 0;
        std::function<bool()> condition;
        RoutineHandle target;
        std::vector<RoutineHandle> waiters;
    };

    Record* Find(RoutineHandle handle);
    const Record* Find(RoutineHandle handle) const;
    RoutineHandle HandleOf(std::uint32_t slot) const;
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void WakeWaiters(std::vector<RoutineHandle> waiters, RoutineHandle ended, bool now);
    void CompactOrder();
    void DrainWoken();
    template <class IsDue>
    void ResumeWhere(IsDue isDue);

    const Time& time_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<RoutineHandle> order_;  // in start order; ended ones are dropped lazily
    std::size_t running_ = 0;
    // Waiters to resume now that their target has ended, in the order they were woken.
    std::vector<RoutineHandle> woken_;
    int resumeDepth_ = 0;
    bool draining_ = false;
};

}  // namespace engine
