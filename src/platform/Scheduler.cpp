/*
 * Keeps coroutines and delayed calls as tasks in one list and runs each when its wait is over. An
 * awaiter notes in the task what it waits for and clears running; RunPass or RunEndOfFrame later
 * finds it ready and passes it to Resume. A routine awaiting another is woken by that child's
 * final suspend instead. Stopping or ending a task just marks it done, and its memory stays until
 * Collect or the destructor, so the passes can go on walking the list by index.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Component.h"
#include "platform/Guard.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace lg {

// ---- the coroutine's own hooks ----

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return std::noop_coroutine();
    task->done = true;
    // The coroutine is suspended for good here, so clearing running lets Collect destroy its
    // frame.
    task->running = false;
    RoutineTask* parent = task->parent;
    // The caller hears of this end here and only here: once freed, this routine must not wake it again
    // while it awaits something else.
    task->parent = nullptr;
    // The caller waiting on this routine goes on at once, in the same pass, where this one left the timeline.
    if (parent && !parent->done && parent->wait == RoutineTask::WaitKind::Child && parent->handle) {
        parent->wait = RoutineTask::WaitKind::Ready;
        // The later of the two timelines counts: a caller at 1000 whose child ended at 1100 goes
        // on from 1100.
        parent->cursor = std::max(parent->cursor, task->cursor);
        // The caller is entered directly, not through Resume, so it has to be marked running here.
        parent->running = true;
        return parent->handle;
    }
    return std::noop_coroutine();
}

// Rethrows to learn the type. Since nothing leaves this function, the routine goes on to its final
// suspend and counts as ended, and a caller awaiting it continues normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Write(std::string("A routine failed: ") + e.what());
    } catch (...) {
        Log::Write("A routine failed");
    }
}

bool Routine::await_suspend(Handle caller) {
    RoutineTask* parentTask = caller.promise().task;
    Scheduler* scheduler = parentTask ? parentTask->scheduler : &Scheduler::Active();
    RoutineHandle child =
        scheduler->Start(std::move(*this), parentTask ? parentTask->owner : nullptr, parentTask);
    if (!child.IsRunning()) return false;  // it ended before its first wait: go straight on
    // Set only after Start has returned: a child that ends inside Start finds no Child wait, so it
    // does not resume a caller that is not yet suspended.
    parentTask->wait = RoutineTask::WaitKind::Child;
    parentTask->frame = Time::Frame();
    parentTask->running = false;
    return true;
}

void Wait::await_suspend(Routine::Handle h) {
    task = h.promise().task;
    task->wait = RoutineTask::WaitKind::Ticks;
    // Counts from the cursor, not from the present, so that late passes do not add up. With the
    // cursor at 1000, a wait of 100 is due at 1100; if the pass comes at 1130, the next wait of
    // 100 is due at 1200, not 1230.
    task->deadline = task->cursor + std::max<Ticks>(ticks, 1);
    task->frame = Time::Frame();
    task->running = false;
}

// Gives how late the routine was resumed, in seconds: 30 ticks' worth for a deadline of 1100
// reached at 1130.
double Wait::await_resume() const {
    return task ? TicksToSeconds(Time::NowTicks() - task->deadline) : 0.0;
}

void NextFrame::await_suspend(Routine::Handle h) {
    task = h.promise().task;
    task->wait = RoutineTask::WaitKind::NextFrame;
    // RunPass asks for a strictly later frame, so a routine suspended in frame 7 goes on in frame
    // 8 at the earliest.
    task->frame = Time::Frame();
    task->running = false;
}

void EndOfFrame::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    task->wait = RoutineTask::WaitKind::EndOfFrame;
    task->frame = Time::Frame();
    task->running = false;
}

void Until::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    task->wait = RoutineTask::WaitKind::Until;
    // The condition moves into the task because RunPass tests it there, first in a later frame.
    task->condition = std::move(condition);
    task->frame = Time::Frame();
    task->running = false;
}

bool RoutineHandle::IsRunning() const {
    return scheduler && scheduler->IsRunning(id);
}
void RoutineHandle::Stop() {
    if (scheduler) scheduler->Stop(id);
}

// ---- the scheduler ----

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (auto& task : tasks)
        if (task->handle) task->handle.destroy();
}

Scheduler& Scheduler::Active() {
    return World::Current().GetScheduler();
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner, RoutineTask* parent) {
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId++;
    task->handle = routine.Release();
    task->owner = owner;
    task->ownerObject = owner && owner->gameObject ? owner->gameObject->Id() : 0;
    task->parent = parent;
    task->scheduler = this;
    task->cursor = parent ? parent->cursor : Time::NowTicks();
    task->frame = Time::Frame();
    // Must come before Resume: the awaiters and the final suspend find their task through the
    // promise.
    task->handle.promise().task = task.get();
    RoutineTask* raw = task.get();
    tasks.push_back(std::move(task));
    Resume(*raw);
    return RoutineHandle(this, raw->id);
}

void Scheduler::Invoke(Component* owner, std::string name, double delaySeconds, std::function<void()> call) {
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId++;
    task->call = std::move(call);
    task->name = std::move(name);
    task->owner = owner;
    task->ownerObject = owner && owner->gameObject ? owner->gameObject->Id() : 0;
    task->scheduler = this;
    task->wait = RoutineTask::WaitKind::Ticks;
    // A negative delay counts as zero. Even then the call waits for a pass and does not run inside
    // Invoke.
    task->deadline = Time::NowTicks() + std::max<Ticks>(SecondsToTicks(delaySeconds), 0);
    task->frame = Time::Frame();
    tasks.push_back(std::move(task));
}

void Scheduler::Resume(RoutineTask& task) {
    // Resumes nest when a running routine starts another, so the outer task is put back
    // afterwards.
    RoutineTask* previous = current;
    current = &task;
    if (task.call) {
        // Marked done before it runs, so a pass started from inside the call would not run it
        // again.
        task.done = true;
        auto call = std::move(task.call);
        Guarded("A delayed call", task.name, call);
    } else {
        task.running = true;
        task.handle.resume();
    }
    current = previous;
}

void Scheduler::RunPass() {
    const Ticks now = Time::NowTicks();
    const int64_t frame = Time::Frame();
    // Routines started during this pass wait for the next one.
    const size_t count = tasks.size();
    // Walks by index because a resumed routine may append tasks and move the vector's storage; the
    // tasks themselves stay where they are.
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks[i];
        // Tested on each visit, so a task stopped by an earlier one in this pass does not run.
        if (task.done || task.running) continue;
        bool ready = false;
        switch (task.wait) {
            case RoutineTask::WaitKind::Ticks:
                ready = now >= task.deadline;
                // The timeline moves to the deadline, not to now, which keeps chained waits exact.
                // A delayed call has no timeline.
                if (ready && !task.call) task.cursor = task.deadline;
                break;
            case RoutineTask::WaitKind::NextFrame:
                ready = frame > task.frame;
                if (ready) task.cursor = now;
                break;
            case RoutineTask::WaitKind::Until:
                ready = frame > task.frame && task.condition && task.condition();
                if (ready) task.cursor = now;
                break;
            default:
                break;
        }
        if (ready) {
            task.wait = RoutineTask::WaitKind::Ready;
            Resume(task);
        }
    }
}

void Scheduler::RunEndOfFrame() {
    const size_t count = tasks.size();
    const int64_t frame = Time::Frame();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks[i];
        if (task.done || task.running || task.wait != RoutineTask::WaitKind::EndOfFrame) continue;
        // The same frame is enough here, unlike NextFrame. A routine that awaits the end of the
        // frame again while resumed here has already been passed, and waits for the next call.
        if (task.frame > frame) continue;
        task.wait = RoutineTask::WaitKind::Ready;
        task.cursor = Time::NowTicks();
        Resume(task);
    }
}

// Routines awaited by the owner's routines carry the same owner, so they end too. One that is
// running now continues to its next suspension.
void Scheduler::StopOwner(const Component* owner) {
    for (auto& task : tasks)
        if (task->owner == owner) task->done = true;
}

void Scheduler::Stop(uint64_t id) {
    for (auto& task : tasks)
        if (task->id == id) task->done = true;
}

// Ids are not reused, so a handle to a freed task finds nothing and reads as ended.
bool Scheduler::IsRunning(uint64_t id) const {
    for (auto& task : tasks)
        if (task->id == id) return !task->done;
    return false;
}

size_t Scheduler::Count() const {
    return static_cast<size_t>(std::count_if(tasks.begin(), tasks.end(), [](auto& t) { return !t->done; }));
}

void Scheduler::Collect() {
    // A routine that is stopped while it runs is freed only after it has handed control back.
    auto finished = [](const std::unique_ptr<RoutineTask>& t) { return t->done && !t->running; };
    for (auto& task : tasks)
        if (finished(task)) {
            // A routine awaiting a child that was stopped goes on in the next pass instead of waiting for
            // ever.
            RoutineTask* parent = task->parent;
            if (parent && !parent->done && parent->wait == RoutineTask::WaitKind::Child) {
                parent->wait = RoutineTask::WaitKind::NextFrame;
                // Dated one frame back so that a pass in this same frame already accepts it: in
                // frame 20 it stores 19, and 20 > 19.
                parent->frame = Time::Frame() - 1;
            }
            // A child can outlive its stopped caller; without this its final suspend would reach
            // into freed memory.
            for (auto& other : tasks)
                if (other->parent == task.get()) other->parent = nullptr;
            if (task->handle) task->handle.destroy();
            task->handle = nullptr;
        }
    // Erased only after the loop, because the parent pointers followed there may lead to other
    // finished tasks.
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(), finished), tasks.end());
}

}  // namespace lg
