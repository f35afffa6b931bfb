#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace lg {

class Component;

// One running routine or delayed call, as the scheduler keeps it.
struct RoutineTask {
    enum class WaitKind { Ready, Ticks, NextFrame, EndOfFrame, Until, Child };

    uint64_t id = 0;
    Routine::Handle handle;      // the coroutine, or null for a delayed call
    std::function<void()> call;  // the delayed call, or empty for a coroutine
    std::string name;            // a delayed call's operation name, for the log
    Component* owner = nullptr;
    ObjectId ownerObject = 0;
    WaitKind wait = WaitKind::Ready;
    Ticks deadline = 0;
    Ticks cursor = 0;   // where the routine's timeline stands; chained waits count from here
    int64_t frame = 0;  // the frame in which the routine last suspended
    std::function<bool()> condition;
    RoutineTask* parent = nullptr;  // the routine awaiting this one
    bool done = false;
    bool running = false;
    Scheduler* scheduler = nullptr;
};

// Runs timed routines and delayed calls in the order they were started. A routine started during a pass first
// resumes in the next pass; a routine whose object is destroyed ends with it.
class Scheduler {
  public:
    Scheduler();
    ~Scheduler();

    // Starts a routine for a component and runs it to its first wait.
    RoutineHandle Start(Routine routine, Component* owner, RoutineTask* parent = nullptr);
    // Schedules a call after a delay.
    void Invoke(Component* owner, std::string name, double delaySeconds, std::function<void()> call);
    // Resumes every routine whose wait is over (the routine pass of the frame).
    void RunPass();
    // Resumes the routines waiting for the end of the frame.
    void RunEndOfFrame();
    // Ends every routine and delayed call of a component.
    void StopOwner(const Component* owner);
    // Ends one routine.
    void Stop(uint64_t id);
    // True while the routine of that id has not ended.
    bool IsRunning(uint64_t id) const;
    // Number of routines and delayed calls that have not ended.
    size_t Count() const;
    // Frees the routines that have ended.
    void Collect();

    // The task being started or resumed right now (used by the awaiters).
    RoutineTask* Current() const { return current; }

    // The scheduler of the running world.
    static Scheduler& Active();

  private:
    void Resume(RoutineTask& task);
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    uint64_t nextId = 1;
    RoutineTask* current = nullptr;
};

}  // namespace lg
