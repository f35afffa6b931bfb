/*
 * Drives a World without a window, one fixed-length frame at a time. Down, Move, Up and Escape
 * only queue an event, which the world handles in the next step, while Open, Tap and Drag also
 * step the frames they need. Waits are counted in the world's own ticks, not in real time, so a
 * run does not depend on how fast the machine is.
 */
#include "platform/headless/HeadlessGame.h"

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Scenes.h"

namespace lg {
namespace {
// Answers only the touch question; everything else is left to what Device does by default.
class HeadlessDevice : public Device {
  public:
    explicit HeadlessDevice(bool touch) : touch(touch) {}
    bool IsTouchDevice() const override { return touch; }

  private:
    bool touch;
};
}  // namespace

HeadlessGame::HeadlessGame(Options options) {
    WorldSetup setup;
    if (options.renderer) {
        setup.renderer = std::move(options.renderer);
    } else {
        auto rec = std::make_unique<RecordingRenderer>(options.screen);
        // The world owns the renderer, so this plain pointer is kept before the move and is good
        // only while the world lives. It stays null when the caller brought a renderer.
        recorder = rec.get();
        setup.renderer = std::move(rec);
    }
    setup.audio = std::move(options.audio);
    setup.device = std::make_unique<HeadlessDevice>(options.touchDevice);
    setup.contentRoot = options.contentRoot;
    world = std::make_unique<World>(std::move(setup));
}

void HeadlessGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
}

void HeadlessGame::Advance(double seconds) {
    // Time runs in whole frames, so the wait rounds up: 0.02 s takes two frames of 1/60 s, and
    // zero or less takes none.
    Ticks end = world->NowTicks() + SecondsToTicks(seconds);
    while (world->NowTicks() < end) world->Step(kFrame);
}

bool HeadlessGame::AdvanceUntil(const std::function<bool()>& condition, double maxSeconds) {
    Ticks end = world->NowTicks() + SecondsToTicks(maxSeconds);
    // The condition is tested before the first step and again after the last, so one that already
    // holds costs no frame and one met in the final frame still counts.
    while (!condition()) {
        if (world->NowTicks() >= end) return false;
        world->Step(kFrame);
    }
    return true;
}

void HeadlessGame::Open(const std::string& scene) {
    int index = world->Scenes().IndexOf(scene);
    world->Scenes().LoadNow(index);
    Step();
}

void HeadlessGame::Down(glm::vec2 p, int pointer) {
    world->GetInput().Push({InputEvent::Type::Down, pointer, p, Key::Other});
}
void HeadlessGame::Move(glm::vec2 p, int pointer) {
    world->GetInput().Push({InputEvent::Type::Move, pointer, p, Key::Other});
}
void HeadlessGame::Up(glm::vec2 p, int pointer) {
    world->GetInput().Push({InputEvent::Type::Up, pointer, p, Key::Other});
}
void HeadlessGame::Escape() {
    world->GetInput().Push({InputEvent::Type::KeyDown, 0, {}, Key::Escape});
}

void HeadlessGame::Tap(glm::vec2 p, int pointer) {
    Down(p, pointer);
    Step();
    Up(p, pointer);
    Step();
}

void HeadlessGame::Tap(const GameObject* object, int pointer) {
    // The screen point is worked out once, so an object that moves during the press frame is still
    // released at the old point.
    Tap(ScreenOf(object), pointer);
}

void HeadlessGame::Drag(glm::vec2 from, glm::vec2 to, int steps, int pointer) {
    Down(from, pointer);
    Step();
    // Counts from 1 because the press already stands at the start. From x 0 to 100 in 10 steps the
    // moves land on 10, 20 and so on to 100, and the drag takes 12 frames in all.
    for (int i = 1; i <= steps; ++i) {
        Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointer);
        Step();
    }
    Up(to, pointer);
    Step();
}

glm::vec2 HeadlessGame::ScreenOf(const glm::vec3& p) const {
    Camera* camera = Camera::Main();
    // With no main camera every point maps to (0, 0).
    return camera ? camera->WorldToScreen(p) : glm::vec2(0.0f);
}

glm::vec2 HeadlessGame::ScreenOf(const GameObject* object) const {
    return ScreenOf(object->Position());
}

GameObject* HeadlessGame::FindAny(const std::string& name) const {
    for (GameObject* o : world->Traverse(false))
        if (o->name == name) return o;
    return nullptr;
}

std::vector<std::string> HeadlessGame::PlayedSince(double time) const {
    std::vector<std::string> paths;
    for (const PlayRecord& r : Plays())
        if (r.time >= time - 1e-9) paths.push_back(r.path);
    return paths;
}

}  // namespace lg
