#include "platform/sdl/SdlTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/AssetInfo.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SvgRaster.h"
#include "platform/sdl/TurnCache.h"

namespace lg {
namespace {

// Small drawings share one raster while they change size; sparkles would otherwise make one per size.
constexpr int kSmallestBucket = 64;
constexpr int kLargestBucket = 4096;
// Rasters kept per picture beyond those in use this frame.
constexpr size_t kRastersKept = 2;
// Drawings larger than this are scaled from a bucket rather than made at their size.
constexpr int64_t kLargestExactArea = 4096 * 4096;
// Passes a drawing's size must hold before it gets a raster of its own size (a fifth of a second): a
// picture that breathes or bobs holds its size for a few frames at each turn of its motion, and would
// otherwise be rasterised again at every turn.
constexpr int kSteadyPasses = 12;
// A picture let go keeps its largest raster for its return when it is at least this large (a background).
constexpr int64_t kKeptArea = 640 * 360;
// SVGs declared this small are looked at once for a single flat colour.
constexpr int64_t kFlatCheckArea = 64 * 64;
// A background keeps the runs it was unpacked from when they take at most this share of its pixels' memory.
constexpr size_t kRunsKeptShare = 16;

bool EndsWith(const std::string& s, const char* ending) {
    size_t n = std::char_traits<char>::length(ending);
    if (s.size() < n) return false;
    return std::equal(s.end() - static_cast<std::ptrdiff_t>(n), s.end(), ending,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A copy of a 32-bit surface resampled to a size (smoothly), in the same pixel format.
SDL_Surface* Resample(SDL_Surface* from, glm::ivec2 size) {
    if (!from) return nullptr;
    if (from->w == size.x && from->h == size.y) return from;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, from->format->format);
    if (to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) != 0) {
        SDL_FreeSurface(to);
        to = nullptr;
    }
    return to;
}

// True when every pixel of a 32-bit surface is the same.
bool IsFlat(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 || surface->w < 1 || surface->h < 1)
        return false;
    const uint32_t first = *static_cast<const uint32_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if (row[x] != first) return false;
    }
    return true;
}

// True when every pixel of rows of 32-bit pixels with alpha in the top byte is opaque.
bool IsOpaque(const void* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                            static_cast<ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x)
            if ((row[x] & 0xff000000u) != 0xff000000u) return false;
    }
    return true;
}

bool IsOpaque(SDL_Surface* surface) {
    // Only for the 32-bit formats the pictures come in, with alpha in the top byte.
    if (SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 || surface->format->Amask != 0xff000000u)
        return false;
    return IsOpaque(surface->pixels, surface->pitch, surface->w, surface->h);
}

// A PNG is read when first drawn, which can be long after it was found and checked: it is checked again, so
// that a file changed meanwhile is never decoded whatever its size.
bool StillFitsToDecode(const std::string& file) {
    glm::ivec2 size{0};
    std::string problem = PictureProblem(file, size);
    if (problem.empty()) return true;
    Log::Write("Unreadable picture: " + file + " (" + problem + ")");
    return false;
}

// An SVG's source declared at a size in pixels, rasterised to a size. The rasteriser keeps the picture's
// proportions; a drawing stretched out of them is rasterised to cover its size (cover) and, when exact, then
// resampled to it.
SDL_Surface* RasteriseSvgAt(const std::string& svg, glm::ivec2 pixels, glm::ivec2 cover, glm::ivec2 size,
                            bool exact) {
    SDL_Surface* surface = RasteriseSvgSource(svg, pixels, cover);
    if (!exact || !surface) return surface;
    SDL_Surface* fitted = Resample(surface, size);
    if (fitted != surface) SDL_FreeSurface(surface);
    return fitted;
}

// A background rasterised in bands and packed into runs as it goes, to be held while the screen it leaves
// is still showing: only the runs and the bands being made are ever held, never a picture of the whole.
// Nothing when it cannot be made in bands, or when it packs badly (runs of more than half its size, fine
// detail): then it is better held as a picture.
RasterAhead::Picture PackedAhead(const std::string& svg, glm::ivec2 declared, glm::ivec2 size) {
    const size_t most = static_cast<size_t>(size.x) * static_cast<size_t>(size.y) / 2;
    std::vector<std::vector<uint32_t>> bands(static_cast<size_t>(std::clamp(BandsFor(size), 1, size.y)));
    std::atomic<size_t> packed{0};
    auto take = [&](int band, int, int rows, const void* pixels, int pitch) {
        std::vector<uint32_t>& runs = bands[static_cast<size_t>(band)];
        size_t before = runs.size();
        AppendRuns(runs, pixels, pitch, size.x, rows);
        return (packed += runs.size() - before) <= most;
    };
    if (!RasteriseSvgBandByBand(svg, declared, size, take)) return {};
    RasterAhead::Picture made;
    made.width = size.x;
    made.height = size.y;
    made.runs.reserve(packed);
    for (std::vector<uint32_t>& runs : bands) {
        made.runs.insert(made.runs.end(), runs.begin(), runs.end());
        std::vector<uint32_t>().swap(runs);
    }
    made.opaque = true;
    for (size_t i = 1; i < made.runs.size() && made.opaque; i += 2)
        made.opaque = (made.runs[i] & 0xff000000u) == 0xff000000u;
    return made;
}

// A picture made ahead written into rows of pixels (ARGB8888) of exactly its size; false when it is not
// that size or holds nothing.
bool WriteInto(const RasterAhead::Picture& made, glm::ivec2 size, void* pixels, int pitch) {
    if (!made.runs.empty())
        return made.width == size.x && made.height == size.y &&
               UnpackRunsInto(made.runs, size.x, size.y, pixels, pitch);
    SDL_Surface* surface = made.surface;
    return surface && surface->w == size.x && surface->h == size.y &&
           SDL_ConvertPixels(size.x, size.y, surface->format->format, surface->pixels, surface->pitch,
                             SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
}

// The runs a background was unpacked from, to be held with its texture, when they are small beside it.
std::vector<uint32_t> RunsWorthKeeping(std::vector<uint32_t>&& runs, glm::ivec2 size) {
    if (runs.size() * kRunsKeptShare > static_cast<size_t>(size.x) * static_cast<size_t>(size.y)) return {};
    return std::move(runs);
}

// A lockable texture of packed runs (the spare, when it fits), unpacked straight into its pixels; null when
// the runs do not make that size.
SDL_Texture* TextureOfRuns(SdlContext& c, const std::vector<uint32_t>& runs, int width, int height,
                           bool opaque) {
    SDL_Texture* texture = c.Lockable(width, height, opaque ? c.opaqueFormat : 0, opaque);
    if (texture && !WriteRuns(texture, runs, width, height)) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace

SDL_Texture* SdlContext::Lockable(int width, int height, uint32_t format, bool opaque) {
    uint32_t wanted = format ? format : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);
    uint32_t has = 0;
    int w = 0, h = 0;
    bool fits = spare && SDL_QueryTexture(spare, &has, nullptr, &w, &h) == 0 && w == width && h == height &&
                (has == wanted || (opaque && has == SDL_PIXELFORMAT_ARGB8888));
    if (fits) {
        // As a new one is: every pixel is written before it is drawn.
        SDL_SetTextureColorMod(spare, 255, 255, 255);
        SDL_SetTextureAlphaMod(spare, 255);
        SDL_SetTextureBlendMode(spare, SDL_BLENDMODE_BLEND);
        spareTaken = true;
        return std::exchange(spare, nullptr);
    }
    // Not wanted by the background it was kept for: not held beside the new one.
    LetGoSpare();
    return MakeLockableTexture(renderer, width, height, format);
}

void SdlContext::Spare(SDL_Texture* texture) {
    if (!texture || !renderer) return;
    if (turns) turns->Forget(texture);
    // The largest is kept: a scene lets go of its background and of pictures nearly as large.
    auto area = [](SDL_Texture* t) {
        int access = 0, w = 0, h = 0;
        bool lockable =
            t && SDL_QueryTexture(t, nullptr, &access, &w, &h) == 0 && access == SDL_TEXTUREACCESS_STREAMING;
        return lockable ? int64_t{w} * h : int64_t{0};
    };
    if (area(texture) > area(spare)) std::swap(texture, spare);
    if (texture) SDL_DestroyTexture(texture);
}

void SdlContext::LetGoSpare() {
    // Gone with its renderer, SDL has freed it.
    if (spare && renderer) SDL_DestroyTexture(spare);
    spare = nullptr;
}

int SdlTexture::BucketFor(float longestSide) {
    if (!std::isfinite(longestSide) || longestSide <= kSmallestBucket) return kSmallestBucket;
    float steps = std::ceil(4.0f * std::log2(longestSide / kSmallestBucket) - 1e-4f);
    float bucket = kSmallestBucket * std::exp2(steps / 4.0f);
    return std::min(kLargestBucket, static_cast<int>(std::ceil(bucket - 1e-3f)));
}

std::shared_ptr<SdlTexture> SdlTexture::Load(const std::shared_ptr<SdlContext>& context,
                                             const std::string& file, glm::ivec2& pixels) {
    if (!context || !context->renderer) return nullptr;
    auto result = std::make_shared<SdlTexture>();
    result->context = context;
    result->path = file;
    ++context->loaded[file];
    if (EndsWith(file, ".svg")) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        result->svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (result->svg.empty()) return nullptr;
        if (pixels.x <= 0 || pixels.y <= 0) {
            // No declared size: rasterise once at the drawing's own size to learn it.
            SDL_RWops* rw = SDL_RWFromConstMem(result->svg.data(), static_cast<int>(result->svg.size()));
            SDL_Surface* natural = IMG_LoadSVG_RW(rw);
            SDL_RWclose(rw);
            if (!natural) return nullptr;
            pixels = {natural->w, natural->h};
            SDL_FreeSurface(natural);
        }
        result->pixels = pixels;
        if (static_cast<int64_t>(pixels.x) * pixels.y <= kFlatCheckArea) result->CheckFlat();
        return result;
    }
    result->file = file;
    if (pixels.x > 0 && pixels.y > 0) {
        // A PNG whose size is known is read when first drawn: hidden pictures (the letter chooser's 26
        // letters) then cost nothing.
        result->pixels = pixels;
        result->original.size = pixels;
        return result;
    }
    if (!result->Decode()) return nullptr;
    pixels = result->pixels;
    return result;
}

bool SdlTexture::Decode() {
    if (decoded) return source || original.texture;
    decoded = true;
    auto c = context.lock();
    if (!c || !c->renderer || !StillFitsToDecode(file)) return false;
    SDL_Surface* surface = ToScreenFormat(IMG_Load(file.c_str()));
    if (!surface) {
        Log::Write("Unreadable picture: " + file);
        return false;
    }
    pixels = {surface->w, surface->h};
    original.size = pixels;
    original.opaque = IsOpaque(surface);
    if (c->resample) {
        // On the CPU the pixels are kept to be resampled; a texture of them is made only if needed.
        source = surface;
        return true;
    }
    original.texture = MakeTexture(c->renderer, surface, c->resample);
    SDL_FreeSurface(surface);
    return original.texture != nullptr;
}

const SdlTexture::Raster* SdlTexture::Original() {
    if (!Decode()) return nullptr;
    if (!original.texture && source) {
        auto c = context.lock();
        if (c && c->renderer) original.texture = MakeTexture(c->renderer, source, c->resample);
    }
    return original.texture ? &original : nullptr;
}

void SdlTexture::CheckFlat() {
    auto c = context.lock();
    if (!c || !c->renderer) return;
    SDL_Surface* surface = RasteriseSvg(pixels, true);
    if (surface && IsFlat(surface)) {
        original.texture = MakeTexture(c->renderer, surface, c->resample);
        original.size = pixels;
        original.opaque = IsOpaque(surface);
        flat = original.texture != nullptr;
        uint8_t r, g, b, a;
        SDL_GetRGBA(*static_cast<const uint32_t*>(surface->pixels), surface->format, &r, &g, &b, &a);
        flatColor = glm::vec4(r, g, b, a) / 255.0f;
    }
    if (surface) SDL_FreeSurface(surface);
}

SdlTexture::~SdlTexture() {
    for (auto& [key, ahead] : madeAhead) {
        RasterAhead::Drop(ahead.task);
        LetGoReadied(ahead);
    }
    Release(original.texture);
    // The largest raster, when it is as large as a background, is kept for the picture's return.
    auto largest = std::max_element(rasters.begin(), rasters.end(), [](auto& a, auto& b) {
        return int64_t{a.second.size.x} * a.second.size.y < int64_t{b.second.size.x} * b.second.size.y;
    });
    auto c = context.lock();
    if (c) c->toReady.erase(this);
    if (c && --c->loaded[path] <= 0) c->loaded.erase(path);
    // A larger raster kept is not given up for a smaller one: a scene lets go of pictures nearly as large as
    // its background with it (the menu's title at 2560x1440), and the background is the one that comes back.
    bool wanted = c && c->kept.Holds() &&
                  (c->loaded.count(c->kept.file) > 0 ||
                   (largest != rasters.end() && int64_t{largest->second.size.x} * largest->second.size.y <
                                                    int64_t{c->kept.size.x} * c->kept.size.y));
    if (c && c->renderer && largest != rasters.end() &&
        int64_t{largest->second.size.x} * largest->second.size.y >= kKeptArea) {
        // With another picture's raster kept instead, its texture is still left to the next background.
        if (!wanted)
            Keep(*c, largest->first, largest->second);
        else if (c->resample)
            c->Spare(largest->second.texture);
        else
            Release(largest->second.texture);
        rasters.erase(largest);
    }
    for (auto& [key, raster] : rasters) Release(raster.texture);
    if (source) SDL_FreeSurface(source);
}

void SdlTexture::Keep(SdlContext& c, std::pair<int, int> key, Raster& raster) {
    Release(c.kept.texture);
    c.kept = {path, key, nullptr, {}, raster.size, raster.opaque};
    void* pixels = nullptr;
    int pitch = 0;
    // On the CPU the texture is pixels in memory: kept as runs, and the texture left to the next scene's
    // background. Runs it was unpacked from are kept as they are; packing it again costs a load milliseconds.
    if (c.resample && !raster.runs.empty()) {
        c.kept.runs = std::move(raster.runs);
    } else if (c.resample && SDL_LockTexture(raster.texture, nullptr, &pixels, &pitch) == 0) {
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, raster.size.x, raster.size.y, 32,
                                                               pitch, SDL_PIXELFORMAT_ARGB8888);
        c.kept.runs = PackRuns(view);
        if (view) SDL_FreeSurface(view);
        SDL_UnlockTexture(raster.texture);
    } else {
        c.kept.texture = raster.texture;
        return;
    }
    c.Spare(raster.texture);
    if (c.kept.runs.empty()) c.kept = {};
}

void SdlTexture::Release(SDL_Texture* t) {
    // Once the renderer has gone, SDL has freed its textures with it.
    if (!t) return;
    if (auto c = context.lock(); c && c->renderer) {
        if (c->turns) c->turns->Forget(t);
        SDL_DestroyTexture(t);
    }
}

glm::ivec2 SdlTexture::CoverSize(glm::ivec2 size) const {
    double scale = std::max(static_cast<double>(size.x) / pixels.x, static_cast<double>(size.y) / pixels.y);
    return {std::max(1, static_cast<int>(std::lround(pixels.x * scale))),
            std::max(1, static_cast<int>(std::lround(pixels.y * scale)))};
}

SDL_Surface* SdlTexture::RasteriseSvg(glm::ivec2 size, bool exact) const {
    return RasteriseSvgAt(svg, pixels, CoverSize(size), size, exact);
}

void SdlTexture::MakeAhead(glm::ivec2 size) {
    auto c = context.lock();
    size = glm::max(size, glm::ivec2(1));
    if (!c || !c->renderer || !c->ahead || svg.empty() || flat ||
        static_cast<int64_t>(size.x) * size.y > kLargestExactArea)
        return;
    Key key{size.x, size.y};
    bool kept = c->kept.Holds() && c->kept.file == path && c->kept.key == key;
    if (kept || rasters.count(key) || madeAhead.count(key)) return;
    // The worker reads a copy of the source: the picture may be let go before it is made. On the CPU a
    // background made in bands is packed into runs on the worker, band by band: held as a picture, it
    // would cost its whole size beside the old scene's pictures while the screen fades. A frame that takes
    // it before the worker has started makes it at once as a picture, in bands on several threads.
    glm::ivec2 cover = CoverSize(size);
    bool packed = c->resample && cover == size && BandsFor(size) >= 2;
    Ahead& ahead = madeAhead[key];
    ahead.task = c->ahead->Start([svg = svg, pixels = pixels, cover, size, packed](bool onWorker) {
        if (packed && onWorker) {
            RasterAhead::Picture made = PackedAhead(svg, pixels, size);
            if (made.Holds()) return made;
        }
        return RasterAhead::Picture(RasteriseSvgAt(svg, pixels, cover, size, true));
    });
    // Its frame writes it into a texture of its own (Prepare), which can be made before that frame.
    ahead.banded = packed;
    if (packed) c->toReady.insert(this);
}

void SdlTexture::ReadyAhead() {
    auto c = context.lock();
    if (!c || !c->renderer) return;
    for (auto& [key, ahead] : madeAhead) {
        if (!ahead.banded || ahead.into) continue;
        ahead.into = c->Lockable(key.first, key.second);
        if (ahead.into && SDL_LockTexture(ahead.into, nullptr, &ahead.pixels, &ahead.pitch) != 0) {
            SDL_DestroyTexture(ahead.into);
            ahead.into = nullptr;
        }
    }
}

size_t SdlTexture::ReadiedAheadCount() const {
    return static_cast<size_t>(std::count_if(madeAhead.begin(), madeAhead.end(),
                                             [](const auto& entry) { return entry.second.into; }));
}

void SdlTexture::LetGoReadied(Ahead& ahead) {
    if (!ahead.into) return;
    // Gone with its renderer, SDL has freed it.
    if (auto c = context.lock(); c && c->renderer) {
        SDL_UnlockTexture(ahead.into);
        SDL_DestroyTexture(ahead.into);
    }
    ahead = {};
}

const SdlTexture::Raster* SdlTexture::TakeKept(SdlContext& c, Key key, uint64_t frame) {
    if (!c.kept.Holds() || c.kept.file != path || c.kept.key != key) return nullptr;
    // Back at the size it was let go at.
    SDL_Texture* texture = c.kept.texture;
    // On the CPU its runs unpack straight into the texture: unpacked into a picture first, a background
    // would be held twice while the texture is made (3.7 MB more at 1280x720, at the peak of a scene load).
    if (!texture) texture = TextureOfRuns(c, c.kept.runs, c.kept.size.x, c.kept.size.y, c.kept.opaque);
    KeptRaster kept = std::move(c.kept);
    c.kept = {};
    if (!texture) return nullptr;
    Raster& back = rasters[key];
    back = {texture, kept.size, kept.opaque, frame, true, RunsWorthKeeping(std::move(kept.runs), kept.size)};
    return &back;
}

const SdlTexture::Raster* SdlTexture::Make(glm::ivec2 size, bool exact, uint64_t frame, Job* job) {
    auto c = context.lock();
    if (!c || !c->renderer) return nullptr;
    Key key{size.x, size.y};
    if (const Raster* back = TakeKept(*c, key, frame)) return back;
    if (auto ahead = madeAhead.find(key); ahead != madeAhead.end() && exact) {
        // Made ahead, or being made: taken, never made again.
        Ahead taken = std::move(ahead->second);
        madeAhead.erase(ahead);
        if (job) {
            *job = {size, exact, true};
            job->ahead = std::move(taken.task);
            // Its texture, when made already, is the one it is written into.
            job->into = std::exchange(taken.into, nullptr);
            job->pixels = taken.pixels;
            job->pitch = taken.pitch;
            return nullptr;
        }
        LetGoReadied(taken);
        return AdoptedAhead(key, RasterAhead::Take(taken.task), frame);
    }
    if (job && !svg.empty()) {
        *job = {size, exact, true};
        return nullptr;
    }
    return Adopted(key, Rasterise({size, exact, true}), frame);
}

bool SdlTexture::Prepare(Job& job) {
    auto c = context.lock();
    // Made in bands, a raster is exactly its size; smaller ones are made as pictures, whose size the
    // rasteriser rounds. One made ahead is written into it as it was made (runs or a picture).
    if (job.into) return true;
    if (!c || !c->renderer || !c->resample || svg.empty() || CoverSize(job.size) != job.size ||
        BandsFor(job.size) < 2)
        return false;
    job.into = c->Lockable(job.size.x, job.size.y);
    if (job.into && SDL_LockTexture(job.into, nullptr, &job.pixels, &job.pitch) == 0) return true;
    if (job.into) SDL_DestroyTexture(job.into);
    job.into = nullptr;
    job.pixels = nullptr;
    return false;
}

bool SdlTexture::RasteriseInto(Job& job) const {
    if (!job.pixels) return false;
    if (job.ahead) {
        RasterAhead::Picture made = RasterAhead::Take(job.ahead);
        if (!WriteInto(made, job.size, job.pixels, job.pitch)) return false;
        // Runs tell whether every pixel is opaque: a full-screen texture need not be read again for it.
        job.opaqueKnown = !made.runs.empty();
        job.opaque = made.opaque;
        job.runs = std::move(made.runs);
        return true;
    }
    return RasteriseSvgInto(svg, pixels, job.size, BandsFor(job.size), job.pixels, job.pitch);
}

SDL_Surface* SdlTexture::Rasterise(const Job& job) const {
    if (job.ahead) {
        RasterAhead::Picture made = RasterAhead::Take(job.ahead);
        if (made.surface) return std::exchange(made.surface, nullptr);
        return made.runs.empty() ? nullptr : UnpackRuns(made.runs, made.width, made.height);
    }
    if (!svg.empty()) return RasteriseSvg(job.size, job.exact);
    return source ? Resample(source, job.size) : nullptr;
}

void SdlTexture::Adopt(Job& job, SDL_Surface* surface, uint64_t frame) {
    Key key{job.size.x, job.size.y};
    if (job.into) {
        bool opaque =
            job.filled &&
            (job.opaqueKnown ? job.opaque : IsOpaque(job.pixels, job.pitch, job.size.x, job.size.y));
        SDL_UnlockTexture(job.into);
        auto c = context.lock();
        if (job.filled && c && c->renderer) {
            if (surface && surface != source) SDL_FreeSurface(surface);
            Store(key, {job.into, job.size, opaque, frame, false,
                        RunsWorthKeeping(std::move(job.runs), job.size)});
            return;
        }
        // Gone with its renderer, SDL has freed it.
        if (c && c->renderer) SDL_DestroyTexture(job.into);
    }
    Adopted(key, surface, frame);
}

const SdlTexture::Raster* SdlTexture::Adopted(Key key, SDL_Surface* surface, uint64_t frame) {
    auto c = context.lock();
    if (!surface || !c || !c->renderer) {
        if (surface && surface != source) SDL_FreeSurface(surface);
        return nullptr;
    }
    Raster raster;
    raster.size = {surface->w, surface->h};
    raster.opaque = IsOpaque(surface);
    raster.texture = MakeTexture(c->renderer, surface, c->resample, raster.opaque ? c->opaqueFormat : 0);
    raster.lastUsed = frame;
    if (surface != source) SDL_FreeSurface(surface);
    if (!raster.texture) return nullptr;
    return Store(key, raster);
}

const SdlTexture::Raster* SdlTexture::AdoptedAhead(Key key, RasterAhead::Picture made, uint64_t frame) {
    if (made.runs.empty()) return Adopted(key, std::exchange(made.surface, nullptr), frame);
    // Runs unpack straight into their texture, with no picture in between.
    auto c = context.lock();
    if (!c || !c->renderer) return nullptr;
    SDL_Texture* texture = TextureOfRuns(*c, made.runs, made.width, made.height, made.opaque);
    if (!texture) return nullptr;
    glm::ivec2 size{made.width, made.height};
    return Store(key,
                 {texture, size, made.opaque, frame, false, RunsWorthKeeping(std::move(made.runs), size)});
}

const SdlTexture::Raster* SdlTexture::Store(Key key, Raster raster) {
    uint64_t frame = raster.lastUsed;
    if (rasters.size() >= kRastersKept) {
        // Drop the raster used longest ago, unless everything kept is in use this frame.
        auto oldest = std::min_element(rasters.begin(), rasters.end(), [](auto& a, auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        if (oldest->second.lastUsed < frame) {
            Release(oldest->second.texture);
            rasters.erase(oldest);
        }
    }
    if (auto it = rasters.find(key); it != rasters.end()) Release(it->second.texture);
    return &(rasters[key] = std::move(raster));
}

const SdlTexture::Raster* SdlTexture::ForSize(glm::vec2 drawn, uint64_t frame, Job* job) {
    if (!std::isfinite(drawn.x) || !std::isfinite(drawn.y)) return nullptr;
    glm::ivec2 size = glm::max(glm::ivec2(glm::round(drawn)), glm::ivec2(1));
    if (frame != pass || !everDrawn) {
        firstPass = !everDrawn;
        everDrawn = true;
        sizesBefore.swap(sizesNow);
        sizesNow.clear();
        pass = frame;
    }
    // A drawing whose size holds from one pass to the next (or a picture drawn in its first pass) gets a
    // raster of its own size; one whose size moves shares the rasters of its size step. Asking again in the
    // same pass gives the same answer.
    auto run = [&](std::vector<SizeRun>& runs) {
        return std::find_if(runs.begin(), runs.end(), [&](const SizeRun& r) { return r.size == size; });
    };
    int passes = 1;
    if (auto now = run(sizesNow); now != sizesNow.end()) {
        passes = now->passes;
    } else {
        if (auto before = run(sizesBefore); before != sizesBefore.end()) passes = before->passes + 1;
        if (sizesNow.size() < 16) sizesNow.push_back({size, passes});
    }
    bool steady = firstPass || passes >= kSteadyPasses;
    if (flat) return &original;
    if (svg.empty() && !Decode()) return nullptr;
    bool canMake = !svg.empty() || source;
    if (!canMake) return Original();

    if (auto it = rasters.find({size.x, size.y}); it != rasters.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    if (steady && static_cast<int64_t>(size.x) * size.y <= kLargestExactArea)
        return Make(size, true, frame, job);
    if (svg.empty()) return Original();
    int longest = BucketFor(static_cast<float>(std::max(size.x, size.y)));
    glm::ivec2 bucket =
        pixels.x >= pixels.y
            ? glm::ivec2(longest, std::max(1, static_cast<int>(std::lround(static_cast<double>(longest) *
                                                                           pixels.y / pixels.x))))
            : glm::ivec2(std::max(1, static_cast<int>(
                                         std::lround(static_cast<double>(longest) * pixels.x / pixels.y))),
                         longest);
    if (auto it = rasters.find({bucket.x, bucket.y}); it != rasters.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    return Make(bucket, false, frame, job);
}

}  // namespace lg
