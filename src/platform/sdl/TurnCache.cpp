#include "platform/sdl/TurnCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lg {
namespace {

// Positions and sizes in eighths of a pixel.
constexpr float kEighths = 8.0f;
// A turn shows once it moves the farthest corner this far (pixels); angles go in steps twice as fine.
constexpr double kVisibleMove = 1.0 / 16.0;
constexpr double kStepMove = 1.0 / 8.0;
constexpr double kPi = 3.14159265358979323846;
// Drawings not drawn (or asked for) in the last frame are let go, and the oldest go first beyond this many
// bytes.
constexpr uint64_t kKeptFrames = 0;
constexpr size_t kMostBytes = 16u * 1024 * 1024;
// Textures of drawings let go that are kept to be drawn into again (a swinging board makes one a frame):
// room for as many as the largest drawing made, within bounds.
constexpr size_t kSpareDrawings = 6;
constexpr size_t kLeastSpareBytes = 1024 * 1024;
constexpr size_t kMostSpareBytes = 6 * 1024 * 1024;
// A spare not drawn into again for this many frames is let go: the swinging boards take theirs back in the
// next frame, and one kept for a drawing that has stopped (an activity's zoom, the last scene's) would hold
// its megabytes for the rest of the run.
constexpr uint64_t kSpareFrames = 8;
constexpr int kLargestSide = 8192;

int Eighths(float v) {
    return static_cast<int>(std::lround(v * kEighths));
}

// The distance from the pivot to the rectangle's farthest corner.
double Reach(double w, double h, double px, double py) {
    double dx = std::max(std::abs(px), std::abs(w - px));
    double dy = std::max(std::abs(py), std::abs(h - py));
    return std::sqrt(dx * dx + dy * dy);
}

// The angle of one step, in radians, for a drawing of that reach.
double StepFor(double reach) {
    return kStepMove / std::max(reach, 1.0);
}

// One drawing in a frame whose origin is its rectangle's whole-pixel corner.
struct Geometry {
    double x, y, w, h;             // the rectangle
    double px, py;                 // the pivot
    double angle;                  // radians, clockwise on screen
    int left, top, width, height;  // the turned drawing's pixels, with a pixel of room on every side
};

Geometry FromKey(int w, int h, int fx, int fy, int px, int py, int step) {
    Geometry g{};
    g.x = fx / kEighths;
    g.y = fy / kEighths;
    g.w = w / kEighths;
    g.h = h / kEighths;
    g.px = g.x + px / kEighths;
    g.py = g.y + py / kEighths;
    g.angle = step * StepFor(Reach(g.w, g.h, g.px - g.x, g.py - g.y));
    double c = std::cos(g.angle), s = std::sin(g.angle);
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    for (double cx : {g.x, g.x + g.w})
        for (double cy : {g.y, g.y + g.h}) {
            double dx = cx - g.px, dy = cy - g.py;
            double tx = g.px + dx * c - dy * s, ty = g.py + dx * s + dy * c;
            minX = std::min(minX, tx);
            maxX = std::max(maxX, tx);
            minY = std::min(minY, ty);
            maxY = std::max(maxY, ty);
        }
    g.left = static_cast<int>(std::floor(minX)) - 1;
    g.top = static_cast<int>(std::floor(minY)) - 1;
    g.width = static_cast<int>(std::ceil(maxX)) + 1 - g.left;
    g.height = static_cast<int>(std::ceil(maxY)) + 1 - g.top;
    return g;
}

// Between two pixels of the same opacity, f of 256 of the way: red and blue, then alpha and green, side by
// side in one word.
uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t rb = (((a & 0xff00ffu) * (256 - f) + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
    uint32_t ag = (((a >> 8) & 0xff00ffu) * (256 - f) + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

// The colour between four pixels of the same opacity, the top pair at top[0], top[1] and the bottom pair a
// row below: Lerp across, then down, every channel rounded down as Lerp rounds it.
uint32_t Bilinear(const uint32_t* top, size_t pitch, uint32_t fu, uint32_t fv) {
#if defined(__SSE2__)
    // Each channel of a pair as 16 bits, weighted and summed in one register: a weighted channel is at most
    // 255 * 256, which fits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i whole = _mm_set1_epi16(256);
    __m128i across = _mm_set1_epi16(static_cast<short>(fu));
    across = _mm_unpacklo_epi64(_mm_sub_epi16(whole, across), across);
    __m128i down = _mm_set1_epi16(static_cast<short>(fv));
    down = _mm_unpacklo_epi64(_mm_sub_epi16(whole, down), down);
    __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
    __m128i lower = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + pitch)), zero);
    upper = _mm_mullo_epi16(upper, across);
    lower = _mm_mullo_epi16(lower, across);
    upper = _mm_srli_epi16(_mm_add_epi16(upper, _mm_srli_si128(upper, 8)), 8);
    lower = _mm_srli_epi16(_mm_add_epi16(lower, _mm_srli_si128(lower, 8)), 8);
    __m128i both = _mm_mullo_epi16(_mm_unpacklo_epi64(upper, lower), down);
    both = _mm_srli_epi16(_mm_add_epi16(both, _mm_srli_si128(both, 8)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(both, both)));
#else
    return Lerp(Lerp(top[0], top[1], fu), Lerp(top[pitch], top[pitch + 1], fu), fv);
#endif
}

// The colour between four pixels of differing opacity, weighted by how much each covers: a transparent
// pixel's colour adds nothing, so that edges do not darken. The weights add up to 65536.
uint32_t MixCovered(const uint32_t p[4], const uint32_t w[4]) {
    uint64_t coverage = 0;
    uint64_t channel[3] = {0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        uint64_t a = static_cast<uint64_t>(w[i]) * (p[i] >> 24);
        coverage += a;
        for (int c = 0; c < 3; ++c) channel[c] += a * ((p[i] >> (16 - 8 * c)) & 0xffu);
    }
    if (coverage == 0) return 0;
    uint32_t result = static_cast<uint32_t>((coverage + 32768) >> 16) << 24;
    for (int c = 0; c < 3; ++c)
        result |= static_cast<uint32_t>((channel[c] + coverage / 2) / coverage) << (16 - 8 * c);
    return result;
}

// The smoothed sample of the four pixels from (iu, iv), f of 256 of the way right and down, transparent
// outside the picture: the four of one opacity mixed channel by channel, of differing opacities weighted by
// how much each covers.
[[gnu::noinline]] uint32_t Sample(const uint32_t* source, int sw, int sh, int pitch, int iu, int iv,
                                  uint32_t fu, uint32_t fv) {
    auto at = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= sw || y >= sh) return 0;
        return source[static_cast<size_t>(y) * pitch + x];
    };
    const uint32_t p[4] = {at(iu, iv), at(iu + 1, iv), at(iu, iv + 1), at(iu + 1, iv + 1)};
    uint32_t a = p[0] >> 24;
    if ((p[1] >> 24) == a && (p[2] >> 24) == a && (p[3] >> 24) == a)
        return a == 0 ? 0 : Lerp(Lerp(p[0], p[1], fu), Lerp(p[2], p[3], fu), fv);
    const uint32_t w[4] = {(256 - fu) * (256 - fv), fu * (256 - fv), (256 - fu) * fv, fu * fv};
    return MixCovered(p, w);
}

// The pixels x of a row, from 0 to width, where a sample position start + x * step lies in [low, high).
void Span(double start, double step, double low, double high, int width, int& first, int& end) {
    if (std::abs(step) < 1e-12) {
        if (start < low || start >= high) first = end = 0;
        return;
    }
    double a = (low - start) / step, b = (high - start) / step;
    if (a > b) std::swap(a, b);
    first = std::max(first, static_cast<int>(std::floor(std::max(a, -1.0))));
    end = std::min(end, static_cast<int>(std::ceil(std::min(b, width + 1.0))) + 1);
}

// Samples the source smoothly (bilinear, transparent outside) for every pixel of the turned drawing, in
// fixed point, with rows cut to the span that can reach the picture.
void Turn(const uint32_t* source, int sw, int sh, int pitch, const Geometry& g, uint32_t* out, int outPitch) {
    double c = std::cos(g.angle), s = std::sin(g.angle);
    double kx = sw / g.w, ky = sh / g.h;
    double du = c * kx, dv = -s * ky;
    const auto stepU = static_cast<int32_t>(std::lround(du * 65536.0));
    const auto stepV = static_cast<int32_t>(std::lround(dv * 65536.0));
    for (int y = 0; y < g.height; ++y) {
        double dy = g.top + y + 0.5 - g.py;
        double dx0 = g.left + 0.5 - g.px;
        // The source point of the row's first pixel (to the left of and above its four samples).
        double u0 = (g.px + dx0 * c + dy * s - g.x) * kx - 0.5;
        double v0 = (g.py - dx0 * s + dy * c - g.y) * ky - 0.5;
        uint32_t* row = out + static_cast<size_t>(y) * outPitch;
        int first = 0, end = g.width;
        Span(u0, du, -1.0, sw, g.width, first, end);
        Span(v0, dv, -1.0, sh, g.width, first, end);
        first = std::clamp(first, 0, g.width);
        end = std::clamp(end, first, g.width);
        std::fill(row, row + first, 0u);
        std::fill(row + end, row + g.width, 0u);
        auto u = static_cast<int32_t>(std::lround((u0 + first * du) * 65536.0));
        auto v = static_cast<int32_t>(std::lround((v0 + first * dv) * 65536.0));
        for (int x = first; x < end; ++x, u += stepU, v += stepV) {
            int iu = u >> 16, iv = v >> 16;
            uint32_t fu = (static_cast<uint32_t>(u) >> 8) & 0xffu,
                     fv = (static_cast<uint32_t>(v) >> 8) & 0xffu;
            // Inside an opaque picture, as most of a board is; the rest (edges, clear parts, the border)
            // apart, so that this stays a short loop.
            if (static_cast<unsigned>(iu) < static_cast<unsigned>(sw - 1) &&
                static_cast<unsigned>(iv) < static_cast<unsigned>(sh - 1)) {
                const uint32_t* top = source + static_cast<size_t>(iv) * pitch + iu;
                if ((top[0] & top[1] & top[pitch] & top[pitch + 1]) >> 24 == 0xffu) {
                    row[x] = Bilinear(top, static_cast<size_t>(pitch), fu, fv);
                    continue;
                }
            }
            row[x] = Sample(source, sw, sh, pitch, iu, iv, fu, fv);
        }
    }
}

}  // namespace

TurnCache::~TurnCache() {
    for (auto& [key, turned] : kept) SDL_DestroyTexture(turned.texture);
    for (auto& [size, kept] : spare) SDL_DestroyTexture(kept.texture);
}

bool TurnCache::Upright(const Rect& dst, float degrees, float pivotX, float pivotY) {
    double reach = Reach(dst.w, dst.h, pivotX - dst.x, pivotY - dst.y);
    return std::abs(degrees * kPi / 180.0) * reach < kVisibleMove;
}

TurnCache::Key TurnCache::KeyFor(SDL_Texture* source, const Rect& dst, float degrees, float pivotX,
                                 float pivotY) {
    // The rectangle's size and the fraction of a pixel it starts at, the pivot from its corner and the angle
    // in steps, every length in eighths of a pixel.
    float cornerX = std::floor(dst.x), cornerY = std::floor(dst.y);
    int fx = Eighths(dst.x - cornerX), fy = Eighths(dst.y - cornerY);
    int w = std::max(1, Eighths(dst.w)), h = std::max(1, Eighths(dst.h));
    int px = Eighths(pivotX - dst.x), py = Eighths(pivotY - dst.y);
    double turn = std::remainder(static_cast<double>(degrees), 360.0) * kPi / 180.0;
    double step = StepFor(Reach(w / kEighths, h / kEighths, px / kEighths, py / kEighths));
    int steps = static_cast<int>(std::lround(turn / step));
    return Key{source, w, h, fx, fy, px, py, steps};
}

bool TurnCache::Usable(SDL_Texture* source, const Rect& dst, float degrees) {
    return source && dst.w > 0.0f && dst.h > 0.0f && std::isfinite(dst.x) && std::isfinite(dst.y) &&
           std::isfinite(degrees);
}

void TurnCache::Touch(SDL_Texture* source, const Rect& dst, float degrees, float pivotX, float pivotY,
                      uint64_t frame) {
    if (!Usable(source, dst, degrees)) return;
    if (auto it = kept.find(KeyFor(source, dst, degrees, pivotX, pivotY)); it != kept.end())
        it->second.lastUsed = frame;
}

bool TurnCache::Draw(SDL_Texture* source, const Rect& dst, float degrees, float pivotX, float pivotY,
                     uint64_t frame) {
    if (!Usable(source, dst, degrees)) return false;
    float cornerX = std::floor(dst.x), cornerY = std::floor(dst.y);
    Key key = KeyFor(source, dst, degrees, pivotX, pivotY);
    auto it = kept.find(key);
    if (it == kept.end()) {
        Turned made = Make(source, key);
        if (!made.texture) return false;
        it = kept.emplace(key, made).first;
        bytes += static_cast<size_t>(made.textureW) * made.textureH * 4;
    }
    Turned& turned = it->second;
    turned.lastUsed = frame;
    // The drawing takes the tint and opacity of the picture it was made from.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureColorMod(turned.texture, r, g, b);
    SDL_SetTextureAlphaMod(turned.texture, a);
    SDL_Rect from{0, 0, turned.w, turned.h};
    SDL_Rect to{static_cast<int>(cornerX) + turned.x, static_cast<int>(cornerY) + turned.y, turned.w,
                turned.h};
    return SDL_RenderCopy(renderer, turned.texture, &from, &to) == 0;
}

TurnCache::Turned TurnCache::Make(SDL_Texture* source, const Key& key) {
    auto [texture, w, h, fx, fy, px, py, steps] = key;
    Geometry g = FromKey(w, h, fx, fy, px, py, steps);
    Turned turned;
    Uint32 format = 0;
    int access = 0, sw = 0, sh = 0;
    if (SDL_QueryTexture(source, &format, &access, &sw, &sh) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        g.width > kLargestSide || g.height > kLargestSide)
        return turned;
    // An opaque picture may be kept in the window's format without alpha: the same bytes, all opaque.
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return turned;
    // Drawings are kept in textures of whole steps of an eighth of their size (16 pixels at the least), so
    // that those let go serve again: a swinging board's drawing grows and shrinks with its angle.
    auto step = [](int side) {
        int unit = std::max(16, (side / 8 + 15) / 16 * 16);
        return (side + unit - 1) / unit * unit;
    };
    int tw = step(g.width), th = step(g.height);
    // A spare texture serves when it is a little larger (a swinging board's drawing changes size with its
    // angle); a new one costs its pages anew.
    auto fits = spare.end();
    for (auto it = spare.lower_bound({tw, th}); it != spare.end() && it->first.first <= tw + tw / 4; ++it)
        if (it->first.second >= th && it->first.second <= th + th / 4 &&
            (fits == spare.end() || it->first.second < fits->first.second))
            fits = it;
    if (fits != spare.end()) {
        turned.texture = fits->second.texture;
        tw = fits->first.first;
        th = fits->first.second;
        spareBytes -= static_cast<size_t>(tw) * th * 4;
        spare.erase(fits);
    } else {
        turned.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, tw, th);
    }
    largestBytes = std::max(largestBytes, static_cast<size_t>(tw) * th * 4);
    if (!turned.texture) return turned;
    void* pixels = nullptr;
    void* out = nullptr;
    int pitch = 0, outPitch = 0;
    if (SDL_LockTexture(source, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(turned.texture);
        turned.texture = nullptr;
        return turned;
    }
    SDL_Rect area{0, 0, g.width, g.height};
    if (SDL_LockTexture(turned.texture, &area, &out, &outPitch) == 0) {
        Turn(static_cast<const uint32_t*>(pixels), sw, sh, pitch / 4, g, static_cast<uint32_t*>(out),
             outPitch / 4);
        SDL_UnlockTexture(turned.texture);
    }
    SDL_UnlockTexture(source);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    // An opaque picture drawn as a copy still has transparent corners once turned.
    SDL_SetTextureBlendMode(turned.texture, blend == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : blend);
    turned.x = g.left;
    turned.y = g.top;
    turned.w = g.width;
    turned.h = g.height;
    turned.textureW = tw;
    turned.textureH = th;
    return turned;
}

void TurnCache::Drop(std::map<Key, Turned>::iterator it) {
    const Turned& turned = it->second;
    size_t size = static_cast<size_t>(turned.textureW) * turned.textureH * 4;
    bytes -= std::min(bytes, size);
    // Enough spares for the drawings a frame of swinging boards lets go, whatever the screen's size.
    size_t most = std::clamp(kSpareDrawings * largestBytes, kLeastSpareBytes, kMostSpareBytes);
    if (spareBytes + size <= most) {
        spare.emplace(std::make_pair(turned.textureW, turned.textureH), Spare{turned.texture, frameNow});
        spareBytes += size;
    } else {
        SDL_DestroyTexture(turned.texture);
    }
    kept.erase(it);
}

void TurnCache::Forget(SDL_Texture* source) {
    constexpr int kLeast = std::numeric_limits<int>::min();
    auto it = kept.lower_bound(Key{source, kLeast, kLeast, kLeast, kLeast, kLeast, kLeast, kLeast});
    while (it != kept.end() && std::get<0>(it->first) == source) {
        auto next = std::next(it);
        Drop(it);
        it = next;
    }
}

void TurnCache::EndFrame(uint64_t frame) {
    frameNow = frame;
    for (auto it = spare.begin(); it != spare.end();) {
        if (it->second.since + kSpareFrames >= frame) {
            ++it;
            continue;
        }
        spareBytes -= std::min(spareBytes, static_cast<size_t>(it->first.first) * it->first.second * 4);
        SDL_DestroyTexture(it->second.texture);
        it = spare.erase(it);
    }
    for (auto it = kept.begin(); it != kept.end();) {
        auto next = std::next(it);
        if (it->second.lastUsed + kKeptFrames < frame) Drop(it);
        it = next;
    }
    while (bytes > kMostBytes) {
        auto oldest = std::min_element(
            kept.begin(), kept.end(), [](auto& a, auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        if (oldest == kept.end() || oldest->second.lastUsed >= frame) break;
        Drop(oldest);
    }
}

}  // namespace lg
