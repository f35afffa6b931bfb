#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace lg {

// Makes pictures ahead of the frame that draws them, on threads of its own, in the order asked for: a scene
// about to load has its background rasterised while the screen it leaves is still showing, and the other
// pictures its first frame will draw while that frame waits for its beat. Whoever wants a picture
// takes it: made already, it is handed over; being made, the taker waits for it; not started yet, the taker
// makes it on its own thread instead. Each picture is made once, whoever makes it.
class RasterAhead {
  public:
    // A picture made ahead: a surface, or its rows packed into runs of one value (as PackRuns packs them,
    // ARGB8888), which hold a background of flat shapes in a few hundred kilobytes instead of megabytes
    // while the screen it leaves is still showing. Owns its surface.
    struct Picture {
        SDL_Surface* surface = nullptr;
        std::vector<uint32_t> runs;
        int width = 0, height = 0;
        bool opaque = false;  // of runs: every pixel is opaque

        Picture() = default;
        explicit Picture(SDL_Surface* surface) : surface(surface) {}
        Picture(Picture&& other) noexcept;
        Picture& operator=(Picture&& other) noexcept;
        ~Picture();
        bool Holds() const { return surface || !runs.empty(); }
    };
    // Makes a picture; told whether it is made on the worker (where it may take longer to hold less) or by
    // a taker that could not wait.
    using Make = std::function<Picture(bool onWorker)>;
    class Task;

    // With that many threads making pictures (at least one).
    explicit RasterAhead(int threads = 1);
    // Pictures not started are never made; those being made are waited for and let go.
    ~RasterAhead();
    RasterAhead(const RasterAhead&) = delete;
    RasterAhead& operator=(const RasterAhead&) = delete;

    // Queues a picture to be made.
    std::shared_ptr<Task> Start(Make make);
    // The picture, made here when the worker has not started it (nothing when it cannot be made). A task is
    // taken once.
    static Picture Take(const std::shared_ptr<Task>& task);
    // Nobody wants the picture: not made when not started, freed when made.
    static void Drop(const std::shared_ptr<Task>& task);

    // Pictures made so far, by the worker or by a taker; of them, made by the worker, and made by the worker
    // as runs; handed to takers; for tests and measuring.
    int Made() const { return counts->made; }
    int MadeByWorker() const { return counts->byWorker; }
    int PackedByWorker() const { return counts->packed; }
    int Taken() const { return counts->taken; }
    // Stops the threads taking new pictures until Resume (for tests: a load that comes first).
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
        std::atomic<int> made{0}, byWorker{0}, packed{0}, taken{0};
    };
    std::shared_ptr<Counts> counts;  // shared with the tasks, which may outlive the worker
    std::vector<std::thread> workers;
};

}  // namespace lg
