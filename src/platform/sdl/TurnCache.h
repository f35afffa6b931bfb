#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace lg {

// Turned pictures for a renderer that draws on the CPU. SDL's software renderer makes a smoothed, rotated
// copy of the whole picture in every call, which made turned boards and letters most of a frame's cost. Here
// a turned drawing is made once, smoothed, and kept while it is drawn the same way, so that a picture that
// rests at an angle (the menu's tilted letters, a board at the end of its swing) costs a plain copy. Angles
// are taken in steps that move the picture's farthest corner an eighth of a pixel, and angles that move it
// less than a sixteenth of a pixel draw it upright: neither shows, and both let drawings be kept.
//
// Given the pixels the renderer draws into (its screen), a drawing is painted straight into them instead:
// each pixel on screen samples the picture, its colours weighted by their opacity, and is blended where it
// lies, clipped to what the renderer draws again. Nothing is made or kept for a swinging board, whose angle
// changes in every drawn frame, and a pixel gets the same colour however the drawing is clipped.
class TurnCache {
  public:
    // A drawing's rectangle on screen, in pixels.
    struct Rect {
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    };

    explicit TurnCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TurnCache();
    TurnCache(const TurnCache&) = delete;
    TurnCache& operator=(const TurnCache&) = delete;

    // True when a turn is too small to show on a drawing of that rectangle and pivot: draw it upright.
    static bool Upright(const Rect& dst, float degrees, float pivotX, float pivotY);
    // The pixels drawn into, ARGB8888 or a window's RGB888 (null: drawings go through textures only).
    void SetScreen(SDL_Surface* pixels);
    // True when a texture, blended, would be painted (see Paint): its samples then do not move with a clip.
    bool CanPaint(SDL_Texture* source) const;
    // Paints a lockable ARGB texture stretched over dst and turned clockwise by degrees about a point on
    // screen (0: upright, only stretched) straight into the screen's pixels, within the renderer's clip, with
    // the texture's tint and opacity, blended. False, with nothing drawn, when there is no screen, the
    // formats are others or the texture is not blended (a picture drawn as a plain copy that is turned is
    // blended, for its corners).
    // A drawing painted the same way in two frames in a row keeps its samples (a tenth of the work to blend
    // again): frame counts the drawing passes, as for Draw.
    bool Paint(SDL_Texture* source, const Rect& dst, float degrees, float pivotX, float pivotY,
               uint64_t frame);
    // Draws a lockable ARGB texture (see MakeTexture) stretched over dst and turned clockwise by degrees
    // about a point on screen, with the texture's tint, opacity and blending: painted when it can be, else
    // through a turned drawing that is kept; false when it cannot.
    bool Draw(SDL_Texture* source, const Rect& dst, float degrees, float pivotX, float pivotY,
              uint64_t frame);
    // Keeps a drawing made for this frame's call, though the call is not drawn (it lies outside what a frame
    // drawn in part draws again).
    void Touch(SDL_Texture* source, const Rect& dst, float degrees, float pivotX, float pivotY,
               uint64_t frame);
    // Forgets what was made from a texture (before the texture goes).
    void Forget(SDL_Texture* source);
    // Lets go of drawings not drawn or kept in the frame that ends: a moving drawing's last angle goes at
    // once.
    void EndFrame(uint64_t frame);
    // Bytes of pixels kept.
    size_t BytesKept() const { return bytes; }
    // Bytes of the samples kept of painted drawings.
    size_t SampleBytes() const { return sampleBytes; }
    // Bytes of textures of drawings let go, kept to draw others into.
    size_t SpareBytes() const { return spareBytes; }
    // Screen pixels painted so far by sampling a picture (those within the reach of its turned rectangle).
    uint64_t PixelsSampled() const { return pixelsSampled; }

  private:
    // The texture, the size, the position's fraction of a pixel, the pivot from the corner (all in eighths of
    // a pixel) and the angle step.
    using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int, int>;
    struct Turned {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;  // the top-left corner from the drawing's whole-pixel corner
        int w = 0, h = 0;
        int textureW = 0, textureH = 0;  // the texture's size, at least the drawing's
        uint64_t lastUsed = 0;
    };
    static Key KeyFor(SDL_Texture* source, const Rect& dst, float degrees, float pivotX, float pivotY);
    static bool Usable(SDL_Texture* source, const Rect& dst, float degrees);
    Turned Make(SDL_Texture* source, const Key& key);
    void Drop(std::map<Key, Turned>::iterator it);

    SDL_Renderer* renderer;
    SDL_Surface* screen = nullptr;
    bool paintable = false;  // the screen's pixels are of a format painted into (kept apart from the
                             // surface, which a window may have let go of before the next frame sets it)
    std::map<Key, Turned> kept;
    // A texture of a drawing let go, and the frame it was let go in.
    struct Spare {
        SDL_Texture* texture = nullptr;
        uint64_t since = 0;
    };
    std::multimap<std::pair<int, int>, Spare> spare;  // by size
    // The premultiplied samples of a painted drawing, a row of its width each, and the frame last drawn.
    struct Samples {
        std::vector<uint32_t> pixels;
        uint64_t lastUsed = 0;
    };
    std::map<Key, Samples> samples;
    // Drawings painted (or asked for) without samples: the first of the frames in a row they were drawn in,
    // and the last.
    struct Seen {
        uint64_t since = 0, last = 0;
    };
    std::map<Key, Seen> seen;
    void See(const Key& key, uint64_t frame);
    size_t sampleBytes = 0;
    uint64_t pixelsSampled = 0;
    uint64_t frameNow = 0;  // the frame last ended
    size_t bytes = 0;
    size_t spareBytes = 0;
    size_t largestBytes = 0;  // the largest texture made for a drawing
};

}  // namespace lg
