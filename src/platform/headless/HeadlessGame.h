#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/AudioSource.h"
#include "platform/World.h"
#include "platform/headless/RecordingRenderer.h"

namespace lg {

// A world with no window and no sound device, stepped at a fixed 1/60 s a frame, with pointers injected by
// the caller. Tests and tools drive the game through it the way a child would: open a scene, wait, tap, drag.
class HeadlessGame {
  public:
    static constexpr Ticks kFrame = kTicksPerSecond / 60;

    struct Options {
        glm::ivec2 screen{1280, 720};
        std::string contentRoot;
        bool touchDevice = false;
        // Renderer and sound output to use instead of the recording renderer and silence (may be null).
        std::unique_ptr<Renderer> renderer;
        std::unique_ptr<AudioOut> audio;
    };

    explicit HeadlessGame(Options options);
    HeadlessGame() : HeadlessGame(Options{}) {}

    World& GetWorld() { return *world; }
    // The recording renderer, when no other renderer was given.
    RecordingRenderer* Recorder() { return recorder; }

    // Steps whole frames.
    void Step(int frames = 1);
    // Steps frames until at least this much game time has passed.
    void Advance(double seconds);
    // Steps frames until the condition holds or the time runs out; true when it held.
    bool AdvanceUntil(const std::function<bool()>& condition, double maxSeconds);
    // Seconds of game time since the start.
    double Now() const { return TicksToSeconds(world->NowTicks()); }

    // Loads a scene by name at once and steps one frame, so that its components have started.
    void Open(const std::string& scene);

    // Pointer events at screen pixels; they take effect in the next frame.
    void Down(glm::vec2 screen, int pointer = 0);
    void Move(glm::vec2 screen, int pointer = 0);
    void Up(glm::vec2 screen, int pointer = 0);
    void Escape();
    // A press and a release a frame later at the same point.
    void Tap(glm::vec2 screen, int pointer = 0);
    // A tap on the screen point of an object's position.
    void Tap(const GameObject* object, int pointer = 0);
    // A press at one point, moves in steps (one a frame) and a release at the other.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10, int pointer = 0);

    // Where an object's position shows on screen.
    glm::vec2 ScreenOf(const GameObject* object) const;
    glm::vec2 ScreenOf(const glm::vec3& worldPoint) const;

    // The first active object of that name.
    GameObject* Find(const std::string& name) const { return world->Find(name); }
    // The first object of that name, active or not.
    GameObject* FindAny(const std::string& name) const;

    // Every clip that started, in order.
    const std::vector<PlayRecord>& Plays() const { return world->GetAudio().Plays(); }
    // The paths of the clips that started since a time.
    std::vector<std::string> PlayedSince(double time) const;
    // Forgets the clips heard so far.
    void ClearPlays() { world->GetAudio().Clear(); }

  private:
    std::unique_ptr<World> world;
    RecordingRenderer* recorder = nullptr;
};

}  // namespace lg
