#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/sdl/RasterAhead.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace lg {

class TurnCache;
class SdlTexture;

// The renderer that textures belong to, shared so that a texture outliving its renderer knows it has gone.
// A renderer that draws on the CPU also wants pictures made at the size they are drawn: copying pixels one to
// one is many times cheaper there than scaling them every frame.
// The largest raster of a picture that was let go, kept for when the same picture comes back at the same
// size: the menu's full-screen background after a visit to an activity is then not rasterised again. One is
// kept at a time; on the CPU as runs of pixels (a few hundred kilobytes for a background, not megabytes).
struct KeptRaster {
    std::string file;
    std::pair<int, int> key{0, 0};   // the size it was made for
    SDL_Texture* texture = nullptr;  // on a graphics processor
    std::vector<uint32_t> runs;      // on the CPU
    glm::ivec2 size{0};
    bool opaque = false;
    bool Holds() const { return texture || !runs.empty(); }
};

// Such a renderer also turns pictures through a cache of turned drawings.
struct SdlContext {
    SDL_Renderer* renderer = nullptr;
    bool resample = false;
    // The SDL pixel format opaque rasters are made in (0: ARGB8888, as the others): a window's own format
    // when it stores the same bytes without alpha, so that copying them is a plain copy of memory.
    uint32_t opaqueFormat = 0;
    TurnCache* turns = nullptr;
    RasterAhead* ahead = nullptr;  // makes the rasters a scene about to load will draw
    KeptRaster kept;
    // Pictures loaded now, by file: a kept raster that one of them will want is not given up for another.
    std::map<std::string, int> loaded;
    // Pictures with a background being made ahead whose texture is not made yet (SdlTexture::ReadyAhead).
    std::set<SdlTexture*> toReady;
    // On the CPU, the lockable texture of the background a load let go, until the next frame is drawn: the
    // next scene's background of its size and format is written into it. A new one costs the system
    // handing over and clearing megabytes in the load, and freeing the old one as much again.
    SDL_Texture* spare = nullptr;
    // A spare was written into since the last frame was drawn: that frame is drawn whole, since a drawing
    // from the same texture may no longer show the same pixels.
    bool spareTaken = false;

    // The spare when it is of that size and format (0: ARGB8888; for opaque pixels, ARGB8888 too, which
    // draws them alike), else a new lockable texture, and the spare is let go.
    SDL_Texture* Lockable(int width, int height, uint32_t format = 0, bool opaque = false);
    // Keeps a texture let go as the spare, in place of the one before; one that cannot be locked is freed.
    void Spare(SDL_Texture* texture);
    // Frees the spare nothing took.
    void LetGoSpare();
};

// A picture on SDL, kept as the few rasters it is drawn with. An SVG keeps its source and is rasterised at
// the size it is drawn, so that it stays sharp at every size: at exactly that size once the size holds,
// and in steps of a quarter octave while a tween grows or shrinks it. A small SVG of one flat colour (the
// white square that veils and fades are tinted from) looks the same stretched to any size, so it is
// rasterised once at its own size, and the renderer fills its rectangle with its colour: a veil larger
// than the screen would otherwise cost tens of megabytes and a third of a second. A PNG is one texture; on
// the CPU it is also resampled to the size it is steadily drawn at.
class SdlTexture : public TextureData {
  public:
    // One raster: its texture, its size in pixels and whether every pixel is opaque.
    struct Raster {
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0};
        bool opaque = false;
        uint64_t lastUsed = 0;
        bool returned = false;  // taken back from when the picture was let go
        // On the CPU, the runs a background was unpacked from (as PackRuns packs them), when they are
        // small beside its pixels: letting it go keeps them instead of packing the texture again.
        std::vector<uint32_t> runs{};
    };

    // Loads a PNG or SVG file; sets its size in pixels (an SVG's declared size); null when it cannot be read.
    static std::shared_ptr<SdlTexture> Load(const std::shared_ptr<SdlContext>& context,
                                            const std::string& file, glm::ivec2& pixels);
    ~SdlTexture() override;

    // A raster that is still to be made: its size and whether it is made to that size exactly; once
    // prepared, the locked texture it is made in and whether its pixels were made there.
    struct Job {
        glm::ivec2 size{0};
        bool exact = false;
        bool wanted = false;
        SDL_Texture* into = nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        bool filled = false;
        std::shared_ptr<RasterAhead::Task> ahead = nullptr;  // the raster, being made ahead
        bool opaqueKnown = false;  // filled from runs, which tell whether every pixel is opaque
        bool opaque = false;
        std::vector<uint32_t> runs{};  // the runs it was filled from, kept with its raster
    };

    // The raster to draw at a size in pixels (null when none can be made); frame counts the drawing passes.
    // Given a job, an SVG raster that has to be made is not made but described there (and null returned),
    // so that the frame's new rasters can be made together on several threads.
    const Raster* ForSize(glm::vec2 size, uint64_t frame, Job* job = nullptr);
    // Starts making, ahead on the renderer's worker, the raster a drawing of this size in pixels will want
    // (an SVG's, at exactly that size); the drawing takes it, waiting for it if it is not made yet.
    void MakeAhead(glm::ivec2 size);
    // On the CPU, gives a job made in bands (a background) the texture it is to be made in, locked, so that
    // its pixels are rasterised (or, made ahead, written) in place (made as a picture and copied into a
    // texture, a background was held twice at the peak of a scene load, 3.7 MB more at 1280x720). False when
    // the job is made as a picture.
    bool Prepare(Job& job);
    // Makes a prepared job's pixels in its texture; safe on any thread. False when they cannot be made so
    // (then Rasterise makes them).
    bool RasteriseInto(Job& job) const;
    // Makes a job's pixels; safe on any thread (it only reads the picture's source).
    SDL_Surface* Rasterise(const Job& job) const;
    // Takes the pixels made for a job as the raster of its size: those made in its texture (when filled),
    // else the picture given (freed); a prepared texture not filled is let go.
    void Adopt(Job& job, SDL_Surface* surface, uint64_t frame);
    // The picture's one colour (0 to 1) when every pixel of it is the same, else null.
    const glm::vec4* FlatColor() const { return flat ? &flatColor : nullptr; }
    // On the CPU, makes now the locked textures that the backgrounds being made ahead will be written into,
    // which their frame would make otherwise (a few milliseconds for a full-screen texture, most of it the
    // system handing over its memory): called once a scene is built, in the time its first frame waits.
    void ReadyAhead();
    // Rasters being made ahead and not yet taken by a drawing; of them, those with their texture made.
    size_t MadeAheadCount() const { return madeAhead.size(); }
    size_t ReadiedAheadCount() const;
    // Number of rasters kept.
    size_t RastersKept() const { return rasters.size() + (original.texture ? 1 : 0); }

    // The longest side in pixels that a drawing of this longest side is rasterised at while its size moves.
    static int BucketFor(float longestSide);

  private:
    using Key = std::pair<int, int>;
    const Raster* Make(glm::ivec2 size, bool exact, uint64_t frame, Job* job);
    // The kept raster of a picture let go, when it is this one's at that size: taken back.
    const Raster* TakeKept(SdlContext& c, std::pair<int, int> key, uint64_t frame);
    const Raster* Adopted(std::pair<int, int> key, SDL_Surface* surface, uint64_t frame);
    // The same of a picture made ahead: runs are unpacked straight into a texture.
    const Raster* AdoptedAhead(std::pair<int, int> key, RasterAhead::Picture made, uint64_t frame);
    // Keeps a made raster as the one of its size, in place of the one used longest ago when enough are kept.
    const Raster* Store(std::pair<int, int> key, Raster raster);
    // The size an SVG is rasterised at to cover a drawing of a size, keeping its proportions.
    glm::ivec2 CoverSize(glm::ivec2 size) const;
    const Raster* Original();
    // Reads a PNG's pixels, once; false when they cannot be read.
    bool Decode();
    SDL_Surface* RasteriseSvg(glm::ivec2 size, bool exact) const;
    // Rasterises a small SVG at its own size and keeps that raster when it is one flat colour.
    void CheckFlat();
    void Release(SDL_Texture* texture);
    // Keeps a raster for the picture's return, in place of the one kept before.
    void Keep(SdlContext& c, std::pair<int, int> key, Raster& raster);

    std::weak_ptr<SdlContext> context;
    std::string path;  // the file it came from
    std::string svg;   // an SVG's source
    std::string file;  // a PNG's file, read when first drawn
    bool decoded = false;
    SDL_Surface* source = nullptr;  // a PNG's pixels, kept for resampling on the CPU
    Raster original;                // a PNG as loaded
    glm::ivec2 pixels{0};
    std::map<Key, Raster> rasters;
    // An exact raster being made ahead, with the locked texture it will be written into once readied.
    struct Ahead {
        std::shared_ptr<RasterAhead::Task> task;
        bool banded = false;  // made in bands, into a texture of its own
        SDL_Texture* into = nullptr;
        void* pixels = nullptr;
        int pitch = 0;
    };
    // Lets go of a readied texture that nothing was written into.
    void LetGoReadied(Ahead& ahead);
    std::map<Key, Ahead> madeAhead;
    // The sizes drawn in this pass and the one before, with the passes in a row each was drawn in: a size
    // drawn for long enough is steady.
    struct SizeRun {
        glm::ivec2 size{0};
        int passes = 0;
    };
    std::vector<SizeRun> sizesNow, sizesBefore;
    uint64_t pass = 0;
    bool everDrawn = false;
    bool firstPass = false;  // the pass being drawn is the picture's first
    bool flat = false;       // one flat colour: always drawn from the original raster
    glm::vec4 flatColor{0.0f};
};

}  // namespace lg
