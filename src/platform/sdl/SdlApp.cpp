#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlRenderer.h"

namespace lg {
namespace {

// Nanoseconds since 1970, as the frame log writes times.
int64_t WallClock() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

// Frame pacing: 60 frames a second while anything moves, 30 while the screen stands still (the world still
// steps, for its timers, but nothing is drawn), and never a frame longer than 1/15 s of game time.
constexpr double kActiveFrame = 1.0 / 60.0;
constexpr double kStillFrame = 1.0 / 30.0;
constexpr double kLongestFrame = 1.0 / 15.0;

// Without a display SDL falls back to a driver that shows nothing, and a window no one can see would run for
// ever. Only such a driver named in SDL_VIDEODRIVER (a list, comma-separated) is taken as meant.
bool NoDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (!name.empty() && name != "offscreen" && name != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string list = asked ? asked : "";
    for (size_t start = 0; !name.empty() && start <= list.size();) {
        size_t comma = std::min(list.find(',', start), list.size());
        if (SDL_strcasecmp(list.substr(start, comma - start).c_str(), name.c_str()) == 0) return false;
        start = comma + 1;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlApp> SdlApp::Start(const Options& options, std::string& error) {
    std::unique_ptr<SdlApp> app(new SdlApp());
    app->options = options;
#ifdef M_MMAP_THRESHOLD
    // Pictures, text and sounds are blocks of tens of kilobytes to megabytes that come and go with the
    // scenes. A fixed threshold keeps them in memory of their own, given back when freed; glibc would
    // otherwise raise it after the first large free and leave them to fragment the heap, which kept
    // megabytes of a left scene's pictures resident.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
#ifdef M_ARENA_MAX
    // The threads that rasterise a scene's pictures would each get a heap of their own, whose freed pages
    // stay resident after the load (1 to 4 MB over a play-through); one heap for all costs a load about a
    // millisecond in waiting for it.
    mallopt(M_ARENA_MAX, 1);
#endif
    // The game is played lying down on tablets; touches are fingers, never a pretend mouse; the back key
    // comes to the game.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    Uint32 systems = options.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        error = std::string("SDL cannot start: ") + SDL_GetError() +
                (options.headless ? "" : " (without a display, --headless still runs)");
        return nullptr;
    }
    if (!options.headless && NoDisplay()) {
        error = "no display to open a window on (without a display, --headless still runs)";
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) Log::Write(std::string("Text cannot be drawn: ") + TTF_GetError());

    if (options.headless) {
        app->ownedRenderer = SdlRenderer::Offscreen(options.size, error);
        if (!app->ownedRenderer) return nullptr;
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        app->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.size.x, options.size.y, flags);
        if (!app->window) {
            error = std::string("no window (without a display, --headless still runs): ") + SDL_GetError();
            return nullptr;
        }
        SDL_SetWindowMinimumSize(app->window, 320, 240);
        app->ownedRenderer = SdlRenderer::ForWindow(app->window, error);
        if (!app->ownedRenderer) return nullptr;
        app->ownedRenderer->SetKeepLastFrame(options.keepLastFrame);
        if (!options.mute) {
            std::string why;
            app->audio = SdlAudio::Open(why);
            if (!app->audio) Log::Write("Sound is off: " + why);
        }
    }
    app->renderer = app->ownedRenderer.get();
    if (const char* log = std::getenv("LG_FRAME_LOG"); log && !options.headless) app->frameLog = log;
    app->lastFrame = app->deadlineBefore = SDL_GetPerformanceCounter();
    return app;
}

SdlApp::~SdlApp() {
    if (!frameLog.empty()) {
        std::ofstream out(frameLog);
        for (int64_t at : drawnAt) out << "frame " << at << "\n";
        for (int64_t at : lateAt) out << "late " << at << "\n";
        for (auto [press, at] : pointerAt) out << (press ? "down " : "up ") << at << "\n";
    }
    ownedRenderer.reset();
    audio.reset();
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

WorldSetup SdlApp::TakeSetup(std::string contentRoot) {
    WorldSetup setup;
    setup.renderer = std::move(ownedRenderer);
    setup.audio = std::move(audio);
    setup.device = std::make_unique<SdlDevice>(options.touch, !options.headless);
    setup.contentRoot = std::move(contentRoot);
    return setup;
}

glm::vec2 SdlApp::PixelScale() const {
    if (!window || !renderer) return glm::vec2(1.0f);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return glm::vec2(1.0f);
    return glm::vec2(renderer->Size()) / glm::vec2(static_cast<float>(w), static_cast<float>(h));
}

int SdlApp::PointerFor(int64_t finger, bool down) {
    if (auto it = fingers.find(finger); it != fingers.end()) return it->second.pointer;
    if (!down) return -1;
    // The smallest free id, so that the ids stay small however many fingers come and go.
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second.pointer == id; })) ++id;
    fingers[finger] = {id, glm::vec2(0.0f)};
    return id;
}

void SdlApp::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlApp::Handle(const SDL_Event& e, World& world) {
    InputState& input = world.GetInput();
    glm::vec2 scale = PixelScale();
    auto push = [&](InputEvent::Type type, int pointer, glm::vec2 position) {
        input.Push({type, pointer, position, Key::Other});
        inputSinceFrame = true;
        pressSinceFrame = pressSinceFrame || type == InputEvent::Type::Down;
        if (!frameLog.empty() && (type == InputEvent::Type::Down || type == InputEvent::Type::Up))
            pointerAt.emplace_back(type == InputEvent::Type::Down, WallClock());
    };
    switch (e.type) {
        case SDL_QUIT:
            closed = true;
            world.Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED) {
                renderer->Refresh();
                inputSinceFrame = true;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A press whose release will never come (another window took over) is called off.
                if (mouseHeld) push(InputEvent::Type::Cancel, 0, lastMouse);
                for (auto& [finger, f] : fingers) push(InputEvent::Type::Cancel, f.pointer, f.at);
                mouseHeld = false;
                fingers.clear();
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                input.Push({InputEvent::Type::KeyDown, 0, glm::vec2(0.0f), Key::Escape});
                inputSinceFrame = true;
            } else if (e.key.keysym.sym == SDLK_F11) {
                ToggleFullscreen();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
            lastMouse = glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * scale;
            push(mouseHeld ? InputEvent::Type::Down : InputEvent::Type::Up, 0, lastMouse);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            lastMouse = glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * scale;
            push(InputEvent::Type::Move, 0, lastMouse);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int pointer = PointerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (pointer < 0) break;
            glm::vec2 at = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(renderer->Size());
            InputEvent::Type type = e.type == SDL_FINGERDOWN ? InputEvent::Type::Down
                                    : e.type == SDL_FINGERUP ? InputEvent::Type::Up
                                                             : InputEvent::Type::Move;
            push(type, pointer, at);
            if (e.type == SDL_FINGERUP)
                fingers.erase(e.tfinger.fingerId);
            else
                fingers[e.tfinger.fingerId].at = at;
            break;
        }
        default:
            break;
    }
}

void SdlApp::NoteDrawnFrame() {
    if (frameLog.empty() || !renderer || renderer->FramesDrawn() == framesSeen) return;
    framesSeen = renderer->FramesDrawn();
    drawnAt.push_back(WallClock());
}

bool SdlApp::NextFrame(World& world, Ticks& frameTicks) {
    NoteDrawnFrame();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool still = !renderer->LastFrameChanged() && !inputSinceFrame;
    // While ambient motion alone moves, the world steps and the window draws at kAmbientFrame, 20 times a
    // second. The swing is worked out from the clock, so it keeps its speed; a press still ends the wait at
    // once, and the frame after any other change comes at 60 again. At 20 frames the lowest corner of a
    // lower-row board moves at most about 7 pixels a frame at 1280x720, a slow pan by film's measure, which
    // reads as smooth; stepping the world at the same beat saves two steps in three, which drawing the swing
    // at 30 while the world stepped at 60 did not.
    bool ambient = !still && renderer->LastFrameAmbient() && !inputSinceFrame;
    double expected = still ? kStillFrame : ambient ? kAmbientFrame : kActiveFrame;
    inputSinceFrame = false;
    pressSinceFrame = false;
    // Frames keep a steady beat from one deadline to the next; a late frame does not make the next one early.
    uint64_t now = SDL_GetPerformanceCounter();
    uint64_t period = static_cast<uint64_t>(expected * frequency);
    uint64_t deadline = deadlineBefore + period;
    if (deadline + period < now) deadline = now;
    SDL_Event e;
    // Every wait asks the display for its events before and after it sleeps, so the events are read once a
    // wait and not asked for again around it: each asking costs the display connection a few reads.
    for (bool asked = false; !closed; asked = true) {
        now = SDL_GetPerformanceCounter();
        // A press is answered at once, so that what it starts shows within a few milliseconds; other input
        // on a screen that is still or moves only ambiently too, and on a moving one it waits for the frame.
        if (asked && (now >= deadline || ((still || ambient) && inputSinceFrame) || pressSinceFrame)) break;
        // Waiting for whole milliseconds, rounded up: polling out the last fraction of one would ask the
        // display for events thousands of times a second. A frame already late only reads what came.
        int ms = now >= deadline
                     ? 0
                     : std::max(1, static_cast<int>(
                                       std::ceil(static_cast<double>(deadline - now) * 1000.0 / frequency)));
        if (SDL_WaitEventTimeout(&e, ms)) {
            Handle(e, world);
            while (SDL_PollEvent(&e)) Handle(e, world);
        }
    }
    if (closed) return false;
    deadlineBefore = std::min(deadline, now);
    double seconds = static_cast<double>(now - lastFrame) / frequency;
    // A frame that came more than half a frame late while the screen moved, for measuring.
    if (!frameLog.empty() && !still && seconds > 1.5 * expected)
        lateAt.push_back(drawnAt.empty() ? 0 : drawnAt.back());
    lastFrame = now;
    frameTicks = std::max<Ticks>(1, SecondsToTicks(std::min(seconds, kLongestFrame)));
    return true;
}

}  // namespace lg
