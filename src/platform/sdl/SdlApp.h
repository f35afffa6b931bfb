#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Time.h"
#include "platform/World.h"

struct SDL_Window;
union SDL_Event;

namespace lg {

class SdlRenderer;

// The game on SDL2: starting and ending SDL, the window, and the loop that turns SDL's events into the
// world's input and paces the frames. Headless, there is no window and no sound: the same drawing code
// draws on the CPU into a picture in memory.
class SdlApp {
  public:
    // While ambient motion alone moves (the menu's swinging boards), the world steps and the window draws
    // this often: a twentieth of a second (see NextFrame).
    static constexpr double kAmbientFrame = 1.0 / 20.0;

    struct Options {
        glm::ivec2 size{1280, 720};  // window size (headless: picture size) in pixels
        bool headless = false;
        bool mute = false;
        bool touch = false;          // behave as a tablet
        bool keepLastFrame = false;  // keep each frame of a window for a screenshot at the end
        std::string title;           // the window's title; the game gives its name
    };

    // Starts SDL and opens the window (or the off-screen picture); null with a message when it cannot.
    static std::unique_ptr<SdlApp> Start(const Options& options, std::string& error);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Hands the backend halves to a world (once).
    WorldSetup TakeSetup(std::string contentRoot);
    // The renderer (owned by the world once set up).
    SdlRenderer* Renderer() const { return renderer; }

    // Waits for the next frame of a window: until its deadline (sooner on input when the screen is still),
    // handling window events and pushing pointer and key input into the world. Sets the frame's length from
    // the real clock, at most 1/15 s. False when the window was closed.
    bool NextFrame(World& world, Ticks& frameTicks);
    // Window pixels to drawing pixels (2 on a high-DPI screen that draws at twice the window size).
    glm::vec2 PixelScale() const;

  private:
    SdlApp() = default;
    void Handle(const SDL_Event& event, World& world);
    int PointerFor(int64_t finger, bool down);
    void ToggleFullscreen();
    // Notes the real time of a frame that was drawn, when frames are logged.
    void NoteDrawnFrame();

    Options options;
    SDL_Window* window = nullptr;
    SdlRenderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> ownedRenderer;
    std::unique_ptr<AudioOut> audio;
    // The fingers on the screen: their pointer ids (1 and up; 0 is the mouse) and where they are.
    struct Finger {
        int pointer = 0;
        glm::vec2 at{0.0f};
    };
    std::map<int64_t, Finger> fingers;
    bool mouseHeld = false;
    glm::vec2 lastMouse{0.0f};
    uint64_t lastFrame = 0;
    uint64_t deadlineBefore = 0;  // the deadline the last frame was started at
    bool inputSinceFrame = false;
    bool pressSinceFrame = false;
    bool closed = false;
    // For measuring: with LG_FRAME_LOG set to a file, the wall-clock time of every drawn frame (nanoseconds
    // since 1970) is written there when the game ends, of every frame that came late while the screen
    // moved, and of every press and release as it reached the game (the frame drawn next is the first that
    // can show it).
    std::string frameLog;
    std::vector<int64_t> drawnAt;
    std::vector<std::pair<bool, int64_t>> pointerAt;  // true for a press
    std::vector<int64_t> lateAt;
    uint64_t framesSeen = 0;
};

}  // namespace lg
