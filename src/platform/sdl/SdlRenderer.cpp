#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <thread>

#include "platform/sdl/LineMesh.h"
#include "platform/sdl/PixelMemory.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTexture.h"
#include "platform/sdl/TurnCache.h"

namespace lg {
namespace {

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Applies a tint and opacity to a raster; false when nothing would show. An opaque picture drawn fully
// opaque and upright is copied rather than blended.
bool Tint(const SdlTexture::Raster& raster, const glm::vec4& color, bool upright = true) {
    if (!raster.texture || color.a <= 0.0f) return false;
    SDL_SetTextureColorMod(raster.texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(raster.texture, Byte(color.a));
    bool copy = upright && raster.opaque && Byte(color.a) == 255;
    SDL_SetTextureBlendMode(raster.texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

// Where a raster goes for a drawing centred at a point: a raster made at the drawing's size lands on whole
// pixels, so that drawing it is a plain copy.
SDL_FRect Place(const SdlTexture::Raster& raster, glm::vec2 center, glm::vec2 size) {
    glm::ivec2 whole = glm::max(glm::ivec2(glm::round(size)), glm::ivec2(1));
    if (whole == raster.size) {
        glm::vec2 corner = glm::round(center - glm::vec2(whole) * 0.5f);
        return {corner.x, corner.y, static_cast<float>(whole.x), static_cast<float>(whole.y)};
    }
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// True for an OpenGL renderer that runs on the CPU (Mesa's llvmpipe, softpipe or swrast, as under Xvfb or in
// a virtual machine): there, SDL's own software renderer costs a fraction of it.
bool OnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// True where OpenGL can only run on the CPU, found without opening it: on X11 or Wayland with no graphics
// device node (as under Xvfb, in a container or a virtual machine without one), or when Mesa is told to draw
// in software. Opening OpenGL only to give way to the software renderer would cost a sixth of a second and
// tens of megabytes of Mesa's libraries that stay mapped.
bool OnlySoftwareGl() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) return false;
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && soft[0] != '\0' && soft[0] != '0')
        return true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return false;
    }
    return true;
}

// FNV-1a over the bytes of a draw call: fast, and a frame has at most a few hundred draw calls.
struct Fnv {
    uint64_t value = 1469598103934665603ull;
    void Add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
    template <typename T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
};

using Box = glm::ivec4;

int64_t Area(const Box& b) {
    return b.z > 0 && b.w > 0 ? static_cast<int64_t>(b.z) * b.w : 0;
}

Box Union(const Box& a, const Box& b) {
    if (Area(a) == 0) return b;
    if (Area(b) == 0) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.z, b.x + b.z), y1 = std::max(a.y + a.w, b.y + b.w);
    return {x0, y0, x1 - x0, y1 - y0};
}

Box Intersection(const Box& a, const Box& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return x1 > x0 && y1 > y0 ? Box{x0, y0, x1 - x0, y1 - y0} : Box{0};
}

bool Contains(const Box& outer, const Box& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
           inner.y + inner.w <= outer.y + outer.w;
}

// The whole pixels a rectangle centred at a point and turned by an angle (degrees) may touch, with a pixel
// of room for smoothing.
Box TurnedBox(glm::vec2 center, glm::vec2 size, float degrees) {
    glm::vec2 half = glm::abs(size) * 0.5f;
    if (degrees != 0.0f) {
        float a = glm::radians(degrees), c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
        half = glm::vec2(half.x * c + half.y * s, half.x * s + half.y * c);
    }
    int x0 = static_cast<int>(std::floor(center.x - half.x)) - 2;
    int y0 = static_cast<int>(std::floor(center.y - half.y)) - 2;
    int x1 = static_cast<int>(std::ceil(center.x + half.x)) + 2;
    int y1 = static_cast<int>(std::ceil(center.y + half.y)) + 2;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Beyond this share of the screen, changed areas are drawn as one whole frame.
constexpr double kMostPartialShare = 0.6;
// Changed areas this close to each other are drawn as one.
constexpr int64_t kMergeSlack = 48 * 48;
// Past this many areas, the two that cost least to draw as one are merged.
constexpr size_t kMostAreas = 12;
// Threads that make pictures ahead of the frames that draw them.
constexpr int kMostAheadThreads = 2;

// Merges every two areas that draw hardly more as one than apart: overlapping, or close. True when any
// merged.
bool MergeClose(std::vector<Box>& areas) {
    bool any = false;
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size();) {
            Box both = Union(areas[i], areas[j]);
            if (Area(both) > Area(areas[i]) + Area(areas[j]) + kMergeSlack) {
                ++j;
                continue;
            }
            areas[i] = both;
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
            any = true;
            // Grown, it may now lie close to one passed over.
            j = i + 1;
        }
    return any;
}

// Merges the two areas whose union adds the fewest pixels to what they cover apart.
void MergeCheapestPair(std::vector<Box>& areas) {
    size_t bestI = 0, bestJ = 1;
    int64_t least = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            int64_t added = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
            if (added < least) {
                least = added;
                bestI = i;
                bestJ = j;
            }
        }
    areas[bestI] = Union(areas[bestI], areas[bestJ]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, std::string& error) {
    // The software renderer presents through shared memory rather than through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    SDL_Renderer* r = nullptr;
    if (!chosen && OnlySoftwareGl()) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    if (r && !chosen && OnSoftwareGl(r)) {
        SDL_DestroyRenderer(r);
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, window, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(glm::ivec2 size, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("no off-screen picture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        error = std::string("no software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Window* w, SDL_Surface* t)
    : context(std::make_shared<SdlContext>()), renderer(r), window(w), target(t) {
    PixelMemory::Use();
    context->renderer = r;
    SDL_RendererInfo info;
    context->resample = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A window drawn on the CPU is usually RGB888: ARGB8888's bytes without alpha. Opaque rasters in that
    // format copy as memory; SDL would otherwise convert every pixel of the background it copies.
    if (context->resample && w && SDL_GetWindowPixelFormat(w) == SDL_PIXELFORMAT_RGB888)
        context->opaqueFormat = SDL_PIXELFORMAT_RGB888;
    if (context->resample) {
        turns = std::make_unique<TurnCache>(r);
        context->turns = turns.get();
    }
    text = std::make_unique<SdlText>(r, turns.get());
    // A scene's first frame draws up to a score of new pictures, a few milliseconds each: made ahead on
    // two threads, most are done in the time the frame waits for its beat (more threads, measured, made
    // the build beside them slower: they share one heap).
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    ahead = std::make_unique<RasterAhead>(std::clamp(cores - 1, 1, kMostAheadThreads));
    context->ahead = ahead.get();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Refresh();
}

SdlRenderer::~SdlRenderer() {
    context->LetGoSpare();
    context->ahead = nullptr;
    ahead.reset();
    text.reset();
    turns.reset();
    // Pictures still held elsewhere learn that their textures went with the renderer (a kept raster too).
    context->renderer = nullptr;
    context->kept = {};
    context->turns = nullptr;
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (lastFrame) SDL_FreeSurface(lastFrame);
}

void SdlRenderer::Refresh() {
    int w = 0, h = 0;
    if (target) {
        w = target->w;
        h = target->h;
    } else if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        return;
    }
    size = {std::max(1, w), std::max(1, h)};
    redraw = true;
    // What calls are painted into is known as they come, so that a call knows whether it may be clipped.
    if (turns) turns->SetScreen(CpuPixels());
}

std::shared_ptr<TextureData> SdlRenderer::LoadTexture(const std::string& file, glm::ivec2& pixels) {
    return SdlTexture::Load(context, file, pixels);
}

void SdlRenderer::Prepare(const Sprite& sprite, glm::vec2 drawn) {
    // Rounded as a drawing of that size is.
    if (auto* picture = dynamic_cast<SdlTexture*>(sprite.texture.get());
        picture && std::isfinite(drawn.x) && std::isfinite(drawn.y))
        picture->MakeAhead(glm::max(glm::ivec2(glm::round(drawn)), glm::ivec2(1)));
}

void SdlRenderer::SceneBuilt() {
    std::set<SdlTexture*> waiting = std::move(context->toReady);
    context->toReady.clear();
    for (SdlTexture* picture : waiting) picture->ReadyAhead();
    PixelMemory::LetGoKept();
}

void SdlRenderer::Begin(const glm::vec4& clear) {
    urgent = false;
    made.clear();
    commands.clear();
    sprites.clear();
    texts.clear();
    lines.clear();
    screens.clear();
    clearColor = clear;
}

void SdlRenderer::Add(Command command) {
    command.bounds = Intersection(command.bounds, Box{0, 0, size.x, size.y});
    commands.push_back(command);
}

void SdlRenderer::Draw(const SpriteDraw& d) {
    Command c{Command::Kind::Sprite, sprites.size()};
    sprites.push_back(d);
    Fnv hash;
    hash.Add(d.sprite);
    hash.Add(d.center);
    hash.Add(d.size);
    hash.Add(d.angle);
    hash.Add(d.color);
    c.hash = hash.value;
    c.bounds = TurnedBox(d.center, d.size, d.angle);
    c.ambient = d.ambient;
    // The raster it will be drawn from: the same call can be drawn from another raster once its size holds.
    // A raster still to be made is made with the frame's others, at its end.
    auto* picture = d.sprite ? dynamic_cast<SdlTexture*>(d.sprite->texture.get()) : nullptr;
    if (picture && !(picture->FlatColor() && d.angle == 0.0f)) {
        SdlTexture::Job job;
        const SdlTexture::Raster* raster = picture->ForSize(d.size, frameNumber, &job);
        if (job.wanted) {
            bool planned = std::any_of(jobs.begin(), jobs.end(), [&](const Planned& p) {
                return p.picture == picture && p.job.size == job.size;
            });
            if (!planned) {
                jobs.push_back({picture, job});
                if (job.exact) made.push_back({d.sprite->path, job.size});
            }
            c.pending = true;
        } else {
            FinishSprite(c, d, raster);
        }
    }
    Add(c);
}

void SdlRenderer::FinishSprite(Command& c, const SpriteDraw& d, const SdlTexture::Raster* raster) {
    glm::ivec2 rasterSize = raster ? raster->size : glm::ivec2(0);
    bool copied = raster && rasterSize == glm::max(glm::ivec2(glm::round(d.size)), glm::ivec2(1));
    if (copied && d.angle == 0.0f) {
        // An upright copy lands on whole pixels: it shows the same pixels wherever in its pixel it lies (the
        // bobbing title between two whole pixels), and covers just its rectangle.
        SDL_FRect dst = Place(*raster, d.center, d.size);
        Box placed{static_cast<int>(dst.x), static_cast<int>(dst.y), rasterSize.x, rasterSize.y};
        Fnv whole;
        whole.Add(d.sprite);
        whole.Add(raster->texture);
        whole.Add(placed);
        whole.Add(d.color);
        c.hash = whole.value;
        // Cut to the screen, as every call's bounds are (this may come after the call was added).
        c.bounds = Intersection(placed, Box{0, 0, size.x, size.y});
    } else {
        Fnv hash{c.hash};
        hash.Add(raster ? raster->texture : nullptr);
        hash.Add(rasterSize);
        c.hash = hash.value;
    }
    // A picture stretched as it is painted samples where each pixel lies, as a turned one does; one copied
    // by SDL without blending (opaque, fully shown) is stretched by SDL.
    bool painted =
        raster && turns && !(raster->opaque && Byte(d.color.a) == 255) && turns->CanPaint(raster->texture);
    c.clipSafe = copied || painted || (d.angle != 0.0f && turns);
    if (raster && d.angle != 0.0f && turns) {
        TurnCache::Rect rect{d.center.x - d.size.x * 0.5f, d.center.y - d.size.y * 0.5f, d.size.x, d.size.y};
        turns->Touch(raster->texture, rect, d.angle, d.center.x, d.center.y, frameNumber);
    }
}

void SdlRenderer::MakePlannedRasters() {
    if (jobs.empty()) return;
#ifdef __GLIBC__
    // Before a frame's new pictures (a scene's first frame makes all of them) the small blocks the last
    // scene freed in the middle of the heap go back to the system: the new ones would otherwise be resident
    // beside them (about a megabyte for each activity).
    malloc_trim(0);
#endif
    // The frame's new rasters (a scene's first frame makes all of its pictures) on several threads; the
    // large ones straight into their textures, the spare of a load too. A spare none of them took is not
    // held beside the pictures being made.
    for (Planned& p : jobs) p.picture->Prepare(p.job);
    context->LetGoSpare();
    std::vector<SDL_Surface*> made(jobs.size(), nullptr);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Planned& p = jobs[i];
            if (p.job.into) p.job.filled = p.picture->RasteriseInto(p.job);
            if (!p.job.filled) made[i] = p.picture->Rasterise(p.job);
        }
    };
    size_t helpers =
        std::min<size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 8}) - 1;
    std::vector<std::thread> pool;
    for (size_t i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < jobs.size(); ++i) jobs[i].picture->Adopt(jobs[i].job, made[i], frameNumber);
    jobs.clear();
    for (Command& c : commands) {
        if (!c.pending) continue;
        c.pending = false;
        const SpriteDraw& d = sprites[c.index];
        auto* picture = dynamic_cast<SdlTexture*>(d.sprite->texture.get());
        FinishSprite(c, d, picture->ForSize(d.size, frameNumber));
    }
}

void SdlRenderer::Draw(const TextDraw& d) {
    Command c{Command::Kind::Text, texts.size()};
    texts.push_back(d);
    Fnv hash;
    hash.Add(d.text.data(), d.text.size());
    for (float v : {d.fontSize, d.maxSize, d.minSize, d.markupScale, d.size.x, d.size.y, d.angle, d.color.r,
                    d.color.g, d.color.b, d.color.a})
        hash.Add(v);
    int flags = (d.bestFit ? 1 : 0) | (d.bold ? 2 : 0) | (static_cast<int>(d.align) << 2);
    hash.Add(flags);
    SdlText::Covered covered;
    if (!text->Bounds(d, covered, frameNumber)) covered = SdlText::Covered{};
    c.clipSafe = covered.clipSafe;
    hash.Add(covered.drawing);
    // A plain copy shows the same pixels wherever in its pixel the text lies (a bobbing title's name between
    // two whole pixels): where it lands says where it is.
    if (covered.copied)
        hash.Add(covered.bounds);
    else
        hash.Add(d.center);
    c.hash = hash.value;
    c.bounds = covered.bounds;
    c.ambient = d.ambient;
    Add(c);
}

void SdlRenderer::Draw(const LineDraw& d) {
    Command c{Command::Kind::Line, lines.size()};
    lines.push_back(d);
    Fnv hash;
    hash.Add(d.points.data(), d.points.size() * sizeof(glm::vec2));
    for (float v : {d.startWidth, d.endWidth}) hash.Add(v);
    hash.Add(d.startColor);
    hash.Add(d.endColor);
    c.hash = hash.value;
    if (!d.points.empty()) {
        glm::vec2 low = d.points.front(), high = d.points.front();
        for (const glm::vec2& p : d.points) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        // Half the widest width, the smoothed rim and a pixel of room.
        float reach = std::max(d.startWidth, d.endWidth) * 0.5f + 3.0f;
        c.bounds = TurnedBox((low + high) * 0.5f, high - low + glm::vec2(2.0f * reach), 0.0f);
    }
    Add(c);
}

void SdlRenderer::Draw(const ScreenDraw& d) {
    Command c{Command::Kind::Screen, screens.size()};
    screens.push_back(d);
    Fnv hash;
    hash.Add(d.sprite);
    hash.Add(d.rect);
    hash.Add(d.color);
    glm::vec2 drawn(d.rect.z, d.rect.w);
    auto* picture = d.sprite ? dynamic_cast<SdlTexture*>(d.sprite->texture.get()) : nullptr;
    if (picture && !picture->FlatColor()) {
        const SdlTexture::Raster* raster = picture->ForSize(drawn, frameNumber);
        hash.Add(raster ? raster->texture : nullptr);
        glm::ivec2 rasterSize = raster ? raster->size : glm::ivec2(0);
        hash.Add(rasterSize);
        c.clipSafe = raster && rasterSize == glm::max(glm::ivec2(glm::round(drawn)), glm::ivec2(1));
    }
    c.hash = hash.value;
    c.bounds = TurnedBox(glm::vec2(d.rect.x, d.rect.y) + drawn * 0.5f, drawn, 0.0f);
    Add(c);
}

// A rectangle of one colour: on the CPU a stretched picture is first scaled into a picture as large as
// the drawing, every frame, where a fill only touches the pixels on screen. On whole pixels of a picture in
// memory (an off-screen one, or a window's drawn on the CPU) the fill is blended here, as SDL would blend
// it, several times faster: the entry fade blends over the whole screen each frame.
void SdlRenderer::Fill(glm::vec2 center, glm::vec2 size, const glm::vec4& color) {
    if (color.a <= 0.0f) return;
    SDL_FRect dst{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    if (FillPixels(dst, color)) return;
    SDL_SetRenderDrawColor(renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRectF(renderer, &dst);
}

SDL_Surface* SdlRenderer::CpuPixels() const {
    return target ? target : (window && turns ? SDL_GetWindowSurface(window) : nullptr);
}

bool SdlRenderer::FillPixels(const SDL_FRect& dst, const glm::vec4& color) {
    if (dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y) || dst.w != std::floor(dst.w) ||
        dst.h != std::floor(dst.h) || dst.w < 1.0f || dst.h < 1.0f)
        return false;
    SDL_Surface* screen = CpuPixels();
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (!screen || SDL_GetRenderDrawBlendMode(renderer, &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return false;
    Uint32 format = screen->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                static_cast<int>(dst.h)};
    SDL_Rect part = to;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&to, &clip, &part)) return true;
    }
    // What SDL has queued is drawn first.
    SDL_RenderFlush(renderer);
    return BlendFill(screen, part.x, part.y, part.w, part.h, Byte(color.r), Byte(color.g), Byte(color.b),
                     Byte(color.a));
}

void SdlRenderer::Execute(const Command& c) {
    switch (c.kind) {
        case Command::Kind::Sprite:
            Execute(sprites[c.index]);
            break;
        case Command::Kind::Text:
            text->Draw(texts[c.index], frameNumber);
            break;
        case Command::Kind::Line:
            Execute(lines[c.index]);
            break;
        case Command::Kind::Screen:
            Execute(screens[c.index]);
            break;
    }
}

void SdlRenderer::Execute(const SpriteDraw& d) {
    if (!d.sprite || !d.sprite->texture) return;
    auto* picture = dynamic_cast<SdlTexture*>(d.sprite->texture.get());
    if (const glm::vec4* flat = picture ? picture->FlatColor() : nullptr; flat && d.angle == 0.0f) {
        Fill(d.center, d.size, *flat * d.color);
        return;
    }
    const SdlTexture::Raster* raster = picture ? picture->ForSize(d.size, frameNumber) : nullptr;
    TurnCache::Rect rect{d.center.x - d.size.x * 0.5f, d.center.y - d.size.y * 0.5f, d.size.x, d.size.y};
    bool upright = d.angle == 0.0f || (turns && TurnCache::Upright(rect, d.angle, d.center.x, d.center.y));
    if (!raster || !Tint(*raster, d.color, upright)) return;
    if (upright) {
        SDL_FRect dst = Place(*raster, d.center, d.size);
        if (CopyPlain(*raster, d.color, dst)) return;
        // A picture drawn at a size its raster is not is stretched as it is painted, where SDL would make
        // a stretched copy of it first.
        if (turns &&
            (dst.w != static_cast<float>(raster->size.x) || dst.h != static_cast<float>(raster->size.y)) &&
            turns->Paint(raster->texture, {dst.x, dst.y, dst.w, dst.h}, 0.0f, d.center.x, d.center.y,
                         frameNumber))
            return;
        SDL_RenderCopyF(renderer, raster->texture, nullptr, &dst);
    } else if (turns) {
        turns->Draw(raster->texture, rect, d.angle, d.center.x, d.center.y, frameNumber);
    } else {
        SDL_FRect dst = Place(*raster, d.center, d.size);
        SDL_RenderCopyExF(renderer, raster->texture, nullptr, &dst, d.angle, nullptr, SDL_FLIP_NONE);
    }
}

bool SdlRenderer::CopyPlain(const SdlTexture::Raster& raster, const glm::vec4& color, const SDL_FRect& dst) {
    // Only an opaque raster placed one to one on whole pixels, untinted, into a window drawn on the CPU whose
    // pixels are RGB888, ARGB8888's bytes without alpha: there SDL would convert every pixel it copies.
    if (!window || !turns || !raster.opaque || dst.w != static_cast<float>(raster.size.x) ||
        dst.h != static_cast<float>(raster.size.y) || dst.x != std::floor(dst.x) ||
        dst.y != std::floor(dst.y))
        return false;
    if (Byte(color.r) != 255 || Byte(color.g) != 255 || Byte(color.b) != 255 || Byte(color.a) != 255)
        return false;
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(raster.texture, &format, &access, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen || screen->format->format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), raster.size.x, raster.size.y};
    SDL_Rect clip{0, 0, screen->w, screen->h};
    if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
    SDL_Rect screenRect{0, 0, screen->w, screen->h};
    SDL_Rect part;
    if (!SDL_IntersectRect(&to, &clip, &part) || !SDL_IntersectRect(&part, &screenRect, &part)) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(raster.texture, nullptr, &pixels, &pitch) != 0) return false;
    // What SDL has queued is drawn first, then the rows are copied as they are.
    SDL_RenderFlush(renderer);
    const auto* from = static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(part.y - to.y) * pitch +
                       static_cast<ptrdiff_t>(part.x - to.x) * 4;
    auto* into = static_cast<uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(part.y) * screen->pitch +
                 static_cast<ptrdiff_t>(part.x) * 4;
    for (int row = 0; row < part.h; ++row)
        std::memcpy(into + static_cast<ptrdiff_t>(row) * screen->pitch,
                    from + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(part.w) * 4);
    SDL_UnlockTexture(raster.texture);
    return true;
}

void SdlRenderer::Execute(const LineDraw& d) {
    Mesh mesh;
    BuildLineMesh(d, mesh);
    if (mesh.indices.empty()) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const Mesh::Vertex& v : mesh.vertices)
        vertices.push_back({{v.position.x, v.position.y},
                            {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                            {0.0f, 0.0f}});
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void SdlRenderer::Execute(const ScreenDraw& d) {
    if (d.color.a <= 0.0f) return;
    glm::vec2 size(d.rect.z, d.rect.w);
    glm::vec2 center = glm::vec2(d.rect.x, d.rect.y) + size * 0.5f;
    auto* picture = d.sprite ? dynamic_cast<SdlTexture*>(d.sprite->texture.get()) : nullptr;
    if (const glm::vec4* flat = picture ? picture->FlatColor() : nullptr) {
        Fill(center, size, *flat * d.color);
        return;
    }
    if (picture) {
        const SdlTexture::Raster* raster = picture->ForSize(size, frameNumber);
        SDL_FRect dst = raster ? Place(*raster, center, size) : SDL_FRect{};
        if (raster && Tint(*raster, d.color)) SDL_RenderCopyF(renderer, raster->texture, nullptr, &dst);
        return;
    }
    // An overlay without a picture is a plain veil of its colour.
    SDL_FRect dst{d.rect.x, d.rect.y, d.rect.z, d.rect.w};
    SDL_SetRenderDrawColor(renderer, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a));
    SDL_RenderFillRectF(renderer, &dst);
}

bool SdlRenderer::CanDrawInPart() const {
    // An off-screen picture and a window drawn on the CPU keep the last frame's pixels; a graphics
    // processor's back buffer does not.
    return partialRedraw && (target || (window && turns));
}

std::vector<SdlRenderer::Box> SdlRenderer::ChangedAreas() const {
    std::vector<Box> areas;
    auto changed = [&](const Box& b) {
        if (Area(b) > 0) areas.push_back(b);
    };
    size_t now = commands.size(), before = lastDrawn.size();
    if (now == before) {
        for (size_t i = 0; i < now; ++i)
            if (commands[i].hash != lastDrawn[i].hash || commands[i].bounds != lastDrawn[i].bounds) {
                changed(commands[i].bounds);
                changed(lastDrawn[i].bounds);
            }
    } else {
        // Calls came or went (a sparkle, a line): what lies between the common start and end changed.
        size_t head = 0, tail = 0;
        while (head < now && head < before && commands[head].hash == lastDrawn[head].hash &&
               commands[head].bounds == lastDrawn[head].bounds)
            ++head;
        while (tail < now - head && tail < before - head &&
               commands[now - 1 - tail].hash == lastDrawn[before - 1 - tail].hash &&
               commands[now - 1 - tail].bounds == lastDrawn[before - 1 - tail].bounds)
            ++tail;
        for (size_t i = head; i < now - tail; ++i) changed(commands[i].bounds);
        for (size_t i = head; i < before - tail; ++i) changed(lastDrawn[i].bounds);
    }
    // Merge areas that overlap or lie close; past the most areas worth drawing one by one, the two that
    // cost least to draw as one (a far-off pair merged would draw all that lies between them); and take in
    // the whole of every call that may not be clipped where it reaches into an area, until nothing changes.
    for (bool merged = true; merged;) {
        merged = MergeClose(areas);
        while (areas.size() > kMostAreas) {
            MergeCheapestPair(areas);
            merged = true;
        }
        for (Box& area : areas)
            for (const Command& c : commands)
                if (!c.clipSafe && Area(Intersection(area, c.bounds)) > 0 && !Contains(area, c.bounds)) {
                    area = Union(area, c.bounds);
                    merged = true;
                }
    }
    return areas;
}

std::vector<SdlRenderer::Command>::const_iterator SdlRenderer::LastCover(const Box& area) const {
    for (auto it = commands.end(); it != commands.begin();) {
        --it;
        const SpriteDraw* sprite = it->kind == Command::Kind::Sprite ? &sprites[it->index] : nullptr;
        const ScreenDraw* screen = it->kind == Command::Kind::Screen ? &screens[it->index] : nullptr;
        if ((!sprite && !screen) || (sprite && sprite->angle != 0.0f)) continue;
        const Sprite* drawn = sprite ? sprite->sprite : screen->sprite;
        auto* picture = drawn ? dynamic_cast<SdlTexture*>(drawn->texture.get()) : nullptr;
        const glm::vec4* flat = picture ? picture->FlatColor() : nullptr;
        if (!flat || Byte(flat->a * (sprite ? sprite->color.a : screen->color.a)) != 255) continue;
        glm::vec2 size = sprite ? sprite->size : glm::vec2(screen->rect.z, screen->rect.w);
        glm::vec2 corner = sprite ? sprite->center - size * 0.5f : glm::vec2(screen->rect.x, screen->rect.y);
        // Only on whole pixels, where the fill covers exactly its rectangle.
        if (corner != glm::floor(corner) || size != glm::floor(size)) continue;
        Box box{static_cast<int>(corner.x), static_cast<int>(corner.y), static_cast<int>(size.x),
                static_cast<int>(size.y)};
        if (Contains(box, area)) return it;
    }
    return commands.end();
}

void SdlRenderer::DrawWhole() {
    SDL_RenderSetClipRect(renderer, nullptr);
    // Below an opaque fill over the whole screen (the entry fade at its start) nothing shows.
    auto cover = LastCover(Box{0, 0, size.x, size.y});
    if (cover != commands.end()) {
        for (auto it = cover; it != commands.end(); ++it) Execute(*it);
        return;
    }
    SDL_SetRenderDrawColor(renderer, Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b), 255);
    SDL_RenderClear(renderer);
    for (const Command& c : commands) Execute(c);
}

bool SdlRenderer::CopiesOver(const Command& c, const Box& area) {
    if (c.kind != Command::Kind::Sprite) return false;
    const SpriteDraw& d = sprites[c.index];
    auto* picture = d.sprite ? dynamic_cast<SdlTexture*>(d.sprite->texture.get()) : nullptr;
    if (!picture || picture->FlatColor() || d.angle != 0.0f || Byte(d.color.a) != 255) return false;
    const SdlTexture::Raster* raster = picture->ForSize(d.size, frameNumber);
    if (!raster || !raster->opaque || raster->size != glm::max(glm::ivec2(glm::round(d.size)), glm::ivec2(1)))
        return false;
    SDL_FRect dst = Place(*raster, d.center, d.size);
    return Contains(Box{static_cast<int>(dst.x), static_cast<int>(dst.y), raster->size.x, raster->size.y},
                    area);
}

void SdlRenderer::DrawAreas(const std::vector<Box>& areas) {
    for (const Box& area : areas) {
        SDL_Rect clip{area.x, area.y, area.z, area.w};
        SDL_RenderSetClipRect(renderer, &clip);
        // Cleared as the whole frame is (an opaque fill), then every call that reaches in, in order. A
        // background copied over all of the area first leaves nothing of the fill to see.
        auto first = std::find_if(commands.cbegin(), commands.cend(),
                                  [&](const Command& c) { return Area(Intersection(area, c.bounds)) > 0; });
        // Nor does anything below an opaque fill over all of the area.
        auto cover = LastCover(area);
        if (cover != commands.end()) {
            first = cover;
        } else if (first == commands.end() || !CopiesOver(*first, area)) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b), 255);
            SDL_RenderFillRect(renderer, &clip);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
        for (auto it = first; it != commands.end(); ++it)
            if (Area(Intersection(area, it->bounds)) > 0) Execute(*it);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

bool SdlRenderer::OnlyAmbientChanged() const {
    if (commands.size() != lastDrawn.size()) return false;
    bool changed = false;
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        const Drawn& d = lastDrawn[i];
        if (c.hash == d.hash && c.bounds == d.bounds && c.ambient == d.ambient) continue;
        if (!c.ambient || !d.ambient) return false;
        changed = true;
    }
    return changed;
}

void SdlRenderer::End() {
    MakePlannedRasters();
    bool whole = redraw || clearColor != lastClear || context->spareTaken;
    lastAmbient = !whole && !urgent && OnlyAmbientChanged();
    std::vector<Box> areas;
    if (!whole && CanDrawInPart()) {
        areas = ChangedAreas();
        int64_t drawn = 0;
        for (const Box& a : areas) drawn += Area(a);
        lastDrawnShare = static_cast<double>(drawn) / (static_cast<double>(size.x) * size.y);
        whole = lastDrawnShare > kMostPartialShare;
    } else if (!whole) {
        // Drawn whole (a graphics processor keeps no last frame), and only when something differs.
        whole = commands.size() != lastDrawn.size();
        for (size_t i = 0; i < commands.size() && !whole; ++i)
            whole = commands[i].hash != lastDrawn[i].hash || commands[i].bounds != lastDrawn[i].bounds;
    }
    lastChanged = whole || !areas.empty();
    if (lastChanged) {
        if (turns) turns->SetScreen(CpuPixels());
        redraw = false;
        ++framesDrawn;
        if (whole) {
            lastDrawnShare = 1.0;
            DrawWhole();
        } else {
            DrawAreas(areas);
        }
        lastClear = clearColor;
        lastDrawn.clear();
        for (const Command& c : commands) lastDrawn.push_back({c.hash, c.bounds, c.ambient});
        if (window && keepLastFrame) {
            if (lastFrame && (lastFrame->w != size.x || lastFrame->h != size.y)) {
                SDL_FreeSurface(lastFrame);
                lastFrame = nullptr;
            }
            if (!lastFrame)
                lastFrame = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
            if (lastFrame)
                SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, lastFrame->pixels,
                                     lastFrame->pitch);
        }
        if (window && !whole) {
            // Only the areas drawn again go to the screen.
            SDL_RenderFlush(renderer);
            std::vector<SDL_Rect> rects;
            for (const Box& a : areas) rects.push_back({a.x, a.y, a.z, a.w});
            SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
        } else {
            SDL_RenderPresent(renderer);
        }
    }
    // The spare of a load is for the background of the scene it built, drawn by now.
    context->spareTaken = false;
    context->LetGoSpare();
    PixelMemory::LetGoKept();
    text->EndFrame();
    if (turns) turns->EndFrame(frameNumber);
    ++frameNumber;
}

bool SdlRenderer::SaveScreenshot(const std::string& file) {
    SDL_Surface* frame = target ? target : lastFrame;
    if (!frame || framesDrawn == 0) return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return false;
    std::string why;
    bool ok = SavePngFile(rgb, file, why);
    SDL_FreeSurface(rgb);
    return ok;
}

std::vector<uint32_t> SdlRenderer::Pixels() const {
    const SDL_Surface* frame = target ? target : lastFrame;
    if (!frame || framesDrawn == 0 || frame->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(frame->w) * frame->h);
    for (int y = 0; y < frame->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * frame->w,
                    static_cast<const uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch,
                    static_cast<size_t>(frame->w) * 4);
    return pixels;
}

glm::vec4 SdlRenderer::PixelAt(glm::ivec2 p) const {
    const SDL_Surface* frame = target ? target : lastFrame;
    if (!frame || framesDrawn == 0 || p.x < 0 || p.y < 0 || p.x >= frame->w || p.y >= frame->h)
        return glm::vec4(0);
    uint32_t pixel = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                        p.y * frame->pitch + p.x * 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(pixel, frame->format, &r, &g, &b, &a);
    return glm::vec4(r, g, b, a) / 255.0f;
}

}  // namespace lg
