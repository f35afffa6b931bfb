#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/sdl/SdlTexture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Rect;
struct SDL_FRect;

namespace lg {

struct SdlContext;
class SdlText;
class TurnCache;

// Drawing on SDL2, into a window or, on the CPU, into a picture in memory (headless runs and tests, with the
// same pixels on every run and no display needed). A frame's draw calls are collected and drawn at its end;
// a frame that would draw exactly what the last one did is not drawn again, so a still screen costs almost
// nothing. On the CPU only what changed is drawn again: the rectangles of the draw calls that differ from
// the last frame's are cleared and every call that reaches into them is drawn there, clipped, which gives
// the same pixels as drawing the whole frame, so that a swinging board costs its rectangle and not the
// screen.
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
    void Prepare(const Sprite& sprite, glm::vec2 size) override;
    // Makes the locked textures the backgrounds being made ahead will be written into.
    void SceneBuilt() override;
    void Begin(const glm::vec4& clear) override;
    void Draw(const SpriteDraw& draw) override;
    void Draw(const TextDraw& draw) override;
    void Draw(const LineDraw& draw) override;
    void Draw(const ScreenDraw& draw) override;
    void MarkUrgent() override { urgent = true; }
    void End() override;
    std::vector<MadePicture> LastFrameMade() const override { return made; }
    bool SaveScreenshot(const std::string& file) override;

    // Reads the drawing size again (after the window changed) and draws the next frame in full.
    void Refresh();
    // True when the last frame differed from the one before it (and so was drawn).
    bool LastFrameChanged() const { return lastChanged; }
    // True when the last frame changed only in ambient motion: calls marked ambient, that were ambient in the
    // frame before too, in a frame not marked urgent. A window may then take its time over the next frame.
    bool LastFrameAmbient() const { return lastAmbient; }
    // Frames drawn so far (frames equal to the one before are not counted).
    uint64_t FramesDrawn() const { return framesDrawn; }
    // On a window: reads every drawn frame back, so that SaveScreenshot can write the last one.
    void SetKeepLastFrame(bool keep) { keepLastFrame = keep; }
    // Whether frames may be drawn in part (on by default; off draws every changed frame whole).
    void SetPartialRedraw(bool partial) { partialRedraw = partial; }
    // The share of the screen's pixels the last drawn frame drew again (1 for a whole frame).
    double LastDrawnShare() const { return lastDrawnShare; }
    // The turned and stretched drawings painted on the CPU (null when the renderer has none).
    const TurnCache* Turns() const { return turns.get(); }
    // The worker that makes pictures ahead of the frames that draw them.
    RasterAhead& Ahead() { return *ahead; }
    // The last frame's pixels, ARGB8888 row by row (empty when there is none).
    std::vector<uint32_t> Pixels() const;
    // The colour of a pixel of the last frame (0 to 1), or transparent black when there is none.
    glm::vec4 PixelAt(glm::ivec2 pixel) const;

  private:
    // A rectangle of pixels: x, y of the top-left corner, width, height.
    using Box = glm::ivec4;
    // A draw call of the frame: its kind, its place in that kind's list, what it draws (a hash of it and of
    // the pictures it draws with), the pixels it may touch, and whether it touches the same pixels however
    // it is clipped (a picture scaled as it is copied does not: its samples move with the clip).
    struct Command {
        enum class Kind { Sprite, Text, Line, Screen } kind;
        size_t index;
        uint64_t hash = 0;
        Box bounds{0};
        bool clipSafe = true;
        bool pending = false;  // its raster is made at the end of the frame, with the frame's other new ones
        bool ambient = false;  // drawn for an object in ambient motion
    };
    // A raster to be made at the end of the frame.
    struct Planned {
        SdlTexture* picture = nullptr;
        SdlTexture::Job job;
    };
    // What a drawn frame's call drew, to compare the next frame with.
    struct Drawn {
        uint64_t hash = 0;
        Box bounds{0};
        bool ambient = false;
    };
    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* target);
    void Execute(const Command& command);
    void Execute(const SpriteDraw& draw);
    void Execute(const LineDraw& draw);
    // Copies an opaque raster into a window's pixels itself where SDL would convert each one; false when it
    // leaves the copy to SDL.
    // The pixels a renderer drawing on the CPU draws into (its picture, or the window's); null on a graphics
    // processor.
    SDL_Surface* CpuPixels() const;
    bool CopyPlain(const SdlTexture::Raster& raster, const glm::vec4& color, const SDL_FRect& dst);
    void Execute(const ScreenDraw& draw);
    void Fill(glm::vec2 center, glm::vec2 size, const glm::vec4& color);
    // Blends a fill on whole pixels into the pixels drawn on the CPU itself; false when it leaves it to SDL.
    bool FillPixels(const SDL_FRect& dst, const glm::vec4& color);
    void Add(Command command);
    // What a sprite's call draws from its raster: the rest of its hash, whether it may be clipped.
    void FinishSprite(Command& command, const SpriteDraw& draw, const SdlTexture::Raster* raster);
    // Makes the frame's planned rasters together, then finishes the calls that waited for them.
    void MakePlannedRasters();
    // The rectangles to draw again, merged; empty when nothing changed.
    std::vector<Box> ChangedAreas() const;
    void DrawWhole();
    void DrawAreas(const std::vector<Box>& areas);
    // True when a call copies an opaque picture, upright and one to one, over all of an area.
    bool CopiesOver(const Command& command, const Box& area);
    // The last call that fills all of an area with an opaque colour, so that nothing before it shows there;
    // the end of the calls when there is none.
    std::vector<Command>::const_iterator LastCover(const Box& area) const;
    bool CanDrawInPart() const;
    // True when the frame differs from the last one only in ambient motion.
    bool OnlyAmbientChanged() const;

    std::shared_ptr<SdlContext> context;
    std::unique_ptr<TurnCache> turns;
    std::unique_ptr<RasterAhead> ahead;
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
    std::vector<Planned> jobs;
    std::vector<MadePicture> made;  // the frame's planned rasters of exactly their drawn size
    std::vector<Drawn> lastDrawn;
    glm::vec4 lastClear{-1.0f};
    bool redraw = true;
    bool partialRedraw = true;
    double lastDrawnShare = 0.0;
    bool lastChanged = false;
    bool lastAmbient = false;
    bool urgent = false;
    bool keepLastFrame = false;
    uint64_t framesDrawn = 0;
    uint64_t frameNumber = 0;
};

}  // namespace lg
