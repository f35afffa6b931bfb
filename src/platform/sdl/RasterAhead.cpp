/*
 * Makes pictures on worker threads before they are needed. Start queues a task, Work makes it, and
 * Take collects the picture, or makes it on the calling thread when no worker has begun. The
 * pool's mutex guards the queue and the pause and stop flags, while each task's own mutex guards
 * its state, so handing over one picture does not hold up the queue.
 */
#include "platform/sdl/RasterAhead.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace lg {

// A picture owns its surface; the move leaves null behind so that it is freed once.
RasterAhead::Picture::Picture(Picture&& other) noexcept
    : surface(std::exchange(other.surface, nullptr)),
      runs(std::move(other.runs)),
      width(other.width),
      height(other.height),
      opaque(other.opaque) {}

RasterAhead::Picture& RasterAhead::Picture::operator=(Picture&& other) noexcept {
    // Moving a picture onto itself would otherwise free the surface and keep the pointer to it.
    if (this != &other) {
        if (surface) SDL_FreeSurface(surface);
        surface = std::exchange(other.surface, nullptr);
        runs = std::move(other.runs);
        width = other.width;
        height = other.height;
        opaque = other.opaque;
    }
    return *this;
}

RasterAhead::Picture::~Picture() {
    if (surface) SDL_FreeSurface(surface);
}

class RasterAhead::Task {
  public:
    // The usual path is Queued, Making, Made, Taken. Take can go straight from Queued to Taken,
    // and Drop ends any state but Taken in Dropped.
    enum class State { Queued, Making, Made, Taken, Dropped };

    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    Make make;
    Picture picture;
    // Each task shares the counts, so they last as long as any task does.
    std::shared_ptr<Counts> counts;
};

RasterAhead::RasterAhead(int threads) : counts(std::make_shared<Counts>()) {
    for (int i = 0; i < std::max(1, threads); ++i) workers.emplace_back([this] { Work(); });
}

RasterAhead::~RasterAhead() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Dropping the queued tasks makes a later Take on them return an empty picture.
        for (const std::shared_ptr<Task>& task : queue) Drop(task);
        queue.clear();
    }
    wake.notify_all();
    for (std::thread& worker : workers) worker.join();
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
            // Stopping is tested apart from the pause, so a paused pool can still shut down.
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
        // Runs with no lock held, so other tasks can be started and taken meanwhile. Workers pass
        // true, Take passes false.
        Picture picture = make(true);
        ++counts->made;
        ++counts->byWorker;
        if (!picture.runs.empty()) ++counts->packed;
        {
            std::lock_guard lock(task->mutex);
            // If the task was dropped during the making, the picture is left here and freed at the
            // end of this round.
            if (task->state != Task::State::Dropped) {
                task->state = Task::State::Made;
                task->picture = std::move(picture);
            }
        }
        task->done.notify_all();
    }
}

RasterAhead::Picture RasterAhead::Take(const std::shared_ptr<Task>& task) {
    if (!task) return {};
    std::unique_lock lock(task->mutex);
    if (task->state == Task::State::Queued) {
        // Marked before unlocking, so a worker that later finds this task in the queue skips it.
        task->state = Task::State::Taken;
        Make make = std::move(task->make);
        lock.unlock();
        Picture picture = make(false);
        ++task->counts->made;
        ++task->counts->taken;
        return picture;
    }
    // Waits only while a worker is busy with this very task. A dropped task, or one already taken,
    // gives an empty picture.
    task->done.wait(lock, [&] { return task->state != Task::State::Making; });
    if (task->state != Task::State::Made) return {};
    task->state = Task::State::Taken;
    ++task->counts->taken;
    return std::move(task->picture);
}

void RasterAhead::Drop(const std::shared_ptr<Task>& task) {
    if (!task) return;
    std::lock_guard lock(task->mutex);
    Picture gone = std::move(task->picture);
    // Taken stays as it is; a worker still making sees Dropped when it finishes.
    if (task->state != Task::State::Taken) task->state = Task::State::Dropped;
    task->make = nullptr;
}

void RasterAhead::Pause() {
    std::lock_guard lock(mutex);
    // Only keeps workers from picking up more: a picture being made is finished, and Take still
    // makes queued ones itself.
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
