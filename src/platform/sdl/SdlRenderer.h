#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace lg {

struct SdlContext;
class SdlText;

// Drawing on SDL2, into a window or, on the CPU, into a picture in memory (headless runs and tests, with the
// same pixels on every run and no display needed). A frame's draw calls are collected and drawn at its end;
// a frame that would draw exactly what the last one did is not drawn again, so a still screen costs almost
// nothing.
class SdlRenderer : public Renderer {
  public:
    // A renderer for a window, drawing at the window's pixel size (which is larger on high-DPI screens).
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, std::string& error);
    // A renderer drawing on the CPU into a picture of that size.
    static std::unique_ptr<SdlRenderer> Offscreen(glm::ivec2 size, std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    glm::ivec2 Size() const override { return size; }
    std::shared_ptr<TextureData> LoadTexture(const std::string& file, glm::ivec2& pixels) override;
    void Begin(const glm::vec4& clear) override;
    void Draw(const SpriteDraw& draw) override;
    void Draw(const TextDraw& draw) override;
    void Draw(const LineDraw& draw) override;
    void Draw(const ScreenDraw& draw) override;
    void End() override;
    bool SaveScreenshot(const std::string& file) override;

    // Reads the drawing size again (after the window changed) and draws the next frame in full.
    void Refresh();
    // True when the last frame differed from the one before it (and so was drawn).
    bool LastFrameChanged() const { return lastChanged; }
    // Frames drawn so far (frames equal to the one before are not counted).
    uint64_t FramesDrawn() const { return framesDrawn; }
    // On a window: reads every drawn frame back, so that SaveScreenshot can write the last one.
    void SetKeepLastFrame(bool keep) { keepLastFrame = keep; }
    // The colour of a pixel of the last frame (0 to 1), or transparent black when there is none.
    glm::vec4 PixelAt(glm::ivec2 pixel) const;

  private:
    // A draw call of the frame: its kind and its place in that kind's list.
    struct Command {
        enum class Kind { Sprite, Text, Line, Screen } kind;
        size_t index;
    };
    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* target);
    void Execute(const SpriteDraw& draw);
    void Execute(const TextDraw& draw);
    void Execute(const LineDraw& draw);
    void Execute(const ScreenDraw& draw);
    void Fill(glm::vec2 center, glm::vec2 size, const glm::vec4& color);
    void Hash(const void* data, size_t bytes);

    std::shared_ptr<SdlContext> context;
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;     // the picture an off-screen renderer draws into
    SDL_Surface* lastFrame = nullptr;  // a window's last frame, read back when asked for
    std::unique_ptr<SdlText> text;
    glm::ivec2 size{0};
    glm::vec4 clearColor{0.0f};
    std::vector<Command> commands;
    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
    std::vector<LineDraw> lines;
    std::vector<ScreenDraw> screens;
    uint64_t hash = 0;
    uint64_t lastHash = 0;
    bool redraw = true;
    bool lastChanged = false;
    bool keepLastFrame = false;
    uint64_t framesDrawn = 0;
    uint64_t frameNumber = 0;
};

}  // namespace lg
