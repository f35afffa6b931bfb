#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

struct SDL_Surface;

namespace lg {

// Makes pictures ahead of the frame that draws them, one at a time on a thread of its own: a scene about to
// load has its background rasterised while the screen it leaves is still showing. Whoever wants a picture
// takes it: made already, it is handed over; being made, the taker waits for it; not started yet, the taker
// makes it on its own thread instead. Each picture is made once, whoever makes it.
class RasterAhead {
  public:
    using Make = std::function<SDL_Surface*()>;
    class Task;

    RasterAhead();
    // Pictures not started are never made; the one being made is waited for and let go.
    ~RasterAhead();
    RasterAhead(const RasterAhead&) = delete;
    RasterAhead& operator=(const RasterAhead&) = delete;

    // Queues a picture to be made.
    std::shared_ptr<Task> Start(Make make);
    // The picture, made here when the worker has not started it (the caller owns it; null when it cannot be
    // made). A task is taken once.
    static SDL_Surface* Take(const std::shared_ptr<Task>& task);
    // Nobody wants the picture: not made when not started, freed when made.
    static void Drop(const std::shared_ptr<Task>& task);

    // Pictures made so far, by the worker or by a taker; of them, made by the worker; handed to takers; for
    // tests and measuring.
    int Made() const { return counts->made; }
    int MadeByWorker() const { return counts->byWorker; }
    int Taken() const { return counts->taken; }
    // Stops the worker taking new pictures until Resume (for tests: a load that comes first).
    void Pause();
    void Resume();

  private:
    void Work();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Task>> queue;
    bool stopping = false;
    bool paused = false;
    struct Counts {
        std::atomic<int> made{0}, byWorker{0}, taken{0};
    };
    std::shared_ptr<Counts> counts;  // shared with the tasks, which may outlive the worker
    std::thread worker;
};

}  // namespace lg
