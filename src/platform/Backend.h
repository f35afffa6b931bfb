#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Assets.h"

namespace lg {

enum class TextAlign { Left, Center, Right };

// One sprite on screen, in pixels (top-left origin); angle in degrees, clockwise on screen.
struct SpriteDraw {
    const Sprite* sprite = nullptr;
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};
    float angle = 0.0f;
    glm::vec4 color{1.0f};
    bool ambient = false;  // drawn for an object in ambient motion (GameObject::AmbientMotion)
};

// One text element on screen; markup is parsed by the backend (see Markup.h).
struct TextDraw {
    std::string text;
    float fontSize = 32.0f;  // pixels
    float maxSize = 0.0f;    // pixels; the largest size best fit may use (0: fontSize)
    float minSize = 4.0f;
    // Screen pixels per unit of a <size=N> tag (the element's screen and object scale).
    float markupScale = 1.0f;
    bool bestFit = false;
    glm::vec4 color{1.0f};
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};  // the rectangle the text is laid out in, pixels
    float angle = 0.0f;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool ambient = false;  // drawn for an object in ambient motion (GameObject::AmbientMotion)
};

// A polyline on screen with a colour running from start to end.
struct LineDraw {
    std::vector<glm::vec2> points;
    float startWidth = 4.0f;  // pixels
    float endWidth = 4.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
};

// A picture stretched over a screen rectangle (overlays).
struct ScreenDraw {
    const Sprite* sprite = nullptr;
    glm::vec4 rect{0.0f};  // x, y, w, h in pixels
    glm::vec4 color{1.0f};
};

// A picture a frame had to make to draw a sprite: the sprite's path and the size in pixels it was made at.
struct MadePicture {
    std::string path;
    glm::ivec2 size{0};
};

// The drawing half of a backend.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // The drawing surface in pixels.
    virtual glm::ivec2 Size() const = 0;
    // Loads a picture file; sets its size in pixels; null when it cannot be read.
    virtual std::shared_ptr<TextureData> LoadTexture(const std::string& file, glm::ivec2& pixels) = 0;
    // Starts making, ahead of the frame that draws it, what a picture drawn at a size in pixels will be drawn
    // from (a scene about to load has its pictures made while the screen it leaves still shows); drawing it
    // then gives the same pixels as without. A backend that has nothing to make ahead ignores it.
    virtual void Prepare(const Sprite& /*sprite*/, glm::vec2 /*size*/) {}
    // A scene load has been built and its first frame comes next (the old scene's pictures are let go): a
    // backend may get ready now, in the time the frame waits for its beat, what that frame would do first
    // for the pictures being made ahead for it.
    virtual void SceneBuilt() {}
    // Starts a frame, clearing to a colour.
    virtual void Begin(const glm::vec4& clear) = 0;
    virtual void Draw(const SpriteDraw& draw) = 0;
    virtual void Draw(const TextDraw& draw) = 0;
    virtual void Draw(const LineDraw& draw) = 0;
    virtual void Draw(const ScreenDraw& draw) = 0;
    // Tells the frame being drawn (between Begin and End) that it is to be shown at once: input came or an
    // animation that is not ambient runs. Frames whose only changes are in calls marked ambient may
    // otherwise come at a lower rate.
    virtual void MarkUrgent() {}
    // Ends the frame (presents it, on a window).
    virtual void End() = 0;
    // The pictures the last frame had to make at exactly the size it drew them, in the order it drew them
    // (a backend that makes nothing for a frame gives none). Making them ahead with Prepare at those sizes
    // lets the same frame take them instead.
    virtual std::vector<MadePicture> LastFrameMade() const { return {}; }
    // Writes the last frame as PNG; false when it cannot.
    virtual bool SaveScreenshot(const std::string& file) = 0;
};

// The sound half of a backend. Voices play on their own; the engine keeps time on the game clock.
class AudioOut {
  public:
    virtual ~AudioOut() = default;
    // Loads a sound file; sets its length; null when it cannot be read.
    virtual std::shared_ptr<SoundData> LoadSound(const std::string& file, double& lengthSeconds) = 0;
    // Starts a voice; returns its id, or -1 when nothing can be heard.
    virtual int Play(const SoundData& sound, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

// The rest of a backend: what the device is, and the few things only it can do.
class Device {
  public:
    virtual ~Device() = default;
    // True on phones and tablets, where activities follow the first touch rather than the mouse.
    virtual bool IsTouchDevice() const { return false; }
    // Opens a web address in the browser or store app.
    virtual void OpenURL(const std::string& /*url*/) {}
};

}  // namespace lg
