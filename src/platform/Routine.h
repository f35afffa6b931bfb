#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

#include "platform/Time.h"

namespace lg {

struct RoutineTask;
class Scheduler;

// A timed routine: a coroutine that reads top to bottom as the screen's timeline, one co_await per wait.
//   Routine Greeter::Greet() { co_await Wait(0.4); ...; co_await Wait(clip->length); }
// Started with Component::StartRoutine, it runs at once up to its first wait. A routine may co_await another
// routine, which starts at once and resumes the caller when it ends.
// Coroutine lambdas must not capture: captures live in the lambda object, which may be gone before the
// routine resumes. Use member functions or pass state as parameters.
class Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

    // Awaiting a routine starts it and resumes the caller when it ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}

  private:
    Handle handle;
};

// A weak reference to a running routine.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(Scheduler* scheduler, uint64_t id) : scheduler(scheduler), id(id) {}
    // True while the routine has not ended.
    bool IsRunning() const;
    // Ends the routine (at its next wait, if it is running right now).
    void Stop();

  private:
    Scheduler* scheduler = nullptr;
    uint64_t id = 0;
};

// Waits a number of seconds of game time; resumes on the first frame at or after the deadline and yields how
// late it woke, in seconds. Deadlines of waits in a row add up exactly, whatever the frame times.
struct Wait {
    explicit Wait(double seconds) : ticks(SecondsToTicks(seconds)) {}
    Ticks ticks;
    RoutineTask* task = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    double await_resume() const;
};

// Resumes in the routine pass of the next frame.
struct NextFrame {
    RoutineTask* task = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after tweens and particles and before drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the first routine pass in which the condition holds (tested once a frame).
struct Until {
    explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace lg
