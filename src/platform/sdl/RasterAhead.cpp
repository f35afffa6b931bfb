#include "platform/sdl/RasterAhead.h"

#include <SDL.h>

#include <atomic>
#include <utility>

namespace lg {

class RasterAhead::Task {
  public:
    enum class State { Queued, Making, Made, Taken, Dropped };

    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    Make make;
    SDL_Surface* surface = nullptr;
    std::shared_ptr<Counts> counts;
};

RasterAhead::RasterAhead() : counts(std::make_shared<Counts>()), worker([this] { Work(); }) {}

RasterAhead::~RasterAhead() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        for (const std::shared_ptr<Task>& task : queue) Drop(task);
        queue.clear();
    }
    wake.notify_all();
    worker.join();
}

std::shared_ptr<RasterAhead::Task> RasterAhead::Start(Make make) {
    auto task = std::make_shared<Task>();
    task->make = std::move(make);
    task->counts = counts;
    {
        std::lock_guard lock(mutex);
        queue.push_back(task);
    }
    wake.notify_all();
    return task;
}

void RasterAhead::Work() {
    for (;;) {
        std::shared_ptr<Task> task;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || (!paused && !queue.empty()); });
            if (stopping) return;
            task = std::move(queue.front());
            queue.pop_front();
        }
        Make make;
        {
            std::lock_guard lock(task->mutex);
            // Taken by a frame that could not wait, or let go.
            if (task->state != Task::State::Queued) continue;
            task->state = Task::State::Making;
            make = std::move(task->make);
        }
        SDL_Surface* surface = make();
        ++counts->made;
        ++counts->byWorker;
        {
            std::lock_guard lock(task->mutex);
            if (task->state == Task::State::Dropped) {
                if (surface) SDL_FreeSurface(surface);
            } else {
                task->state = Task::State::Made;
                task->surface = surface;
            }
        }
        task->done.notify_all();
    }
}

SDL_Surface* RasterAhead::Take(const std::shared_ptr<Task>& task) {
    if (!task) return nullptr;
    std::unique_lock lock(task->mutex);
    if (task->state == Task::State::Queued) {
        task->state = Task::State::Taken;
        Make make = std::move(task->make);
        lock.unlock();
        SDL_Surface* surface = make();
        ++task->counts->made;
        ++task->counts->taken;
        return surface;
    }
    task->done.wait(lock, [&] { return task->state != Task::State::Making; });
    if (task->state != Task::State::Made) return nullptr;
    task->state = Task::State::Taken;
    ++task->counts->taken;
    return std::exchange(task->surface, nullptr);
}

void RasterAhead::Drop(const std::shared_ptr<Task>& task) {
    if (!task) return;
    std::lock_guard lock(task->mutex);
    if (task->state == Task::State::Made && task->surface)
        SDL_FreeSurface(std::exchange(task->surface, nullptr));
    if (task->state != Task::State::Taken) task->state = Task::State::Dropped;
    task->make = nullptr;
}

void RasterAhead::Pause() {
    std::lock_guard lock(mutex);
    paused = true;
}

void RasterAhead::Resume() {
    {
        std::lock_guard lock(mutex);
        paused = false;
    }
    wake.notify_all();
}

}  // namespace lg
