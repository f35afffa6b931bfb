#include "platform/sdl/TurnCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <immintrin.h>

#include "platform/sdl/TurnRows.h"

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
// Samples kept of drawings painted the same way frame after frame, at the most.
constexpr size_t kMostSampleBytes = 4u * 1024 * 1024;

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

// Two pixels side by side, each channel as 16 bits.
[[gnu::always_inline]] inline __m128i Pair(const uint32_t* pixels) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels)), _mm_setzero_si128());
}

[[gnu::always_inline]] inline __m128i Pair(uint64_t both) {
    return _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(both)), _mm_setzero_si128());
}

__m128i Pair(uint32_t left, uint32_t right) {
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(left)),
                                                _mm_cvtsi32_si128(static_cast<int>(right))),
                             _mm_setzero_si128());
}

// The colour between four pixels given as a top pair and a bottom pair (16 bits a channel), fu of 256 of
// the way right and fv down: across, then down, every channel rounded down; the four channels in the low
// half. A weighted channel is at most 255 * 256, which fits.
[[gnu::always_inline]] inline __m128i Mix(__m128i upper, __m128i lower, uint32_t fu, uint32_t fv) {
    const __m128i whole = _mm_set1_epi16(256);
    __m128i across = _mm_set1_epi16(static_cast<short>(fu));
    across = _mm_unpacklo_epi64(_mm_sub_epi16(whole, across), across);
    __m128i down = _mm_set1_epi16(static_cast<short>(fv));
    down = _mm_unpacklo_epi64(_mm_sub_epi16(whole, down), down);
    upper = _mm_mullo_epi16(upper, across);
    lower = _mm_mullo_epi16(lower, across);
    upper = _mm_srli_epi16(_mm_add_epi16(upper, _mm_srli_si128(upper, 8)), 8);
    lower = _mm_srli_epi16(_mm_add_epi16(lower, _mm_srli_si128(lower, 8)), 8);
    __m128i both = _mm_mullo_epi16(_mm_unpacklo_epi64(upper, lower), down);
    return _mm_srli_epi16(_mm_add_epi16(both, _mm_srli_si128(both, 8)), 8);
}

// The colour between four pixels of the same opacity, the top pair at top[0], top[1] and the bottom pair a
// row below.
[[gnu::always_inline]] inline uint32_t Bilinear(const uint32_t* top, size_t pitch, uint32_t fu, uint32_t fv) {
    __m128i mixed = Mix(Pair(top), Pair(top + pitch), fu, fv);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
}

// x / 255 rounded down in every 16-bit channel, for x up to 255 * 255.
[[gnu::always_inline]] inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's opacity in all four of its channels.
[[gnu::always_inline]] inline __m128i Opacities(__m128i pixels) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xff), 0xff);
}

// A pair's colours weighted by their own opacity (premultiplied), the opacity kept.
[[gnu::always_inline]] inline __m128i Premultiplied(__m128i pair) {
    const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i by = _mm_or_si128(_mm_and_si128(Opacities(pair), colours), opaque);
    return Div255(_mm_mullo_epi16(pair, by));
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

// The four pixels from (iu, iv) right and down, transparent outside the picture.
void Neighbours(const uint32_t* source, int sw, int sh, int pitch, int iu, int iv, uint32_t p[4]) {
    auto at = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= sw || y >= sh) return 0;
        return source[static_cast<size_t>(y) * pitch + x];
    };
    p[0] = at(iu, iv);
    p[1] = at(iu + 1, iv);
    p[2] = at(iu, iv + 1);
    p[3] = at(iu + 1, iv + 1);
}

// The smoothed sample of the four pixels from (iu, iv), f of 256 of the way right and down, transparent
// outside the picture: the four of one opacity mixed channel by channel, of differing opacities weighted by
// how much each covers.
[[gnu::noinline]] uint32_t Sample(const uint32_t* source, int sw, int sh, int pitch, int iu, int iv,
                                  uint32_t fu, uint32_t fv) {
    uint32_t p[4];
    Neighbours(source, sw, sh, pitch, iu, iv, p);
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

// Where the pixels of a turned drawing sample its picture, in fixed point (16 bits of fraction): row by
// row, the pixels that can reach the picture and the sample position of the first, then a step a pixel.
// Drawing the turned picture and painting it on screen sample at the same positions.
class Sampling {
  public:
    Sampling(const Geometry& g, int sw, int sh) : g(g), sw(sw), sh(sh) {
        c = std::cos(g.angle);
        s = std::sin(g.angle);
        kx = sw / g.w;
        ky = sh / g.h;
        du = c * kx;
        dv = -s * ky;
        stepU = static_cast<int32_t>(std::lround(du * 65536.0));
        stepV = static_cast<int32_t>(std::lround(dv * 65536.0));
    }
    struct Row {
        int first = 0, end = 0;
        int32_t u = 0, v = 0;  // at first
    };
    Row At(int y) const {
        double dy = g.top + y + 0.5 - g.py;
        double dx0 = g.left + 0.5 - g.px;
        // The source point of the row's first pixel (to the left of and above its four samples).
        double u0 = (g.px + dx0 * c + dy * s - g.x) * kx - 0.5;
        double v0 = (g.py - dx0 * s + dy * c - g.y) * ky - 0.5;
        Row row;
        row.end = g.width;
        Span(u0, du, -1.0, sw, g.width, row.first, row.end);
        Span(v0, dv, -1.0, sh, g.width, row.first, row.end);
        row.first = std::clamp(row.first, 0, g.width);
        row.end = std::clamp(row.end, row.first, g.width);
        row.u = static_cast<int32_t>(std::lround((u0 + row.first * du) * 65536.0));
        row.v = static_cast<int32_t>(std::lround((v0 + row.first * dv) * 65536.0));
        return row;
    }
    int32_t stepU = 0, stepV = 0;

  private:
    Geometry g;
    int sw, sh;
    double c, s, kx, ky, du, dv;
};

// Samples the source smoothly (bilinear, transparent outside) for every pixel of the turned drawing, in
// fixed point, with rows cut to the span that can reach the picture.
void Turn(const uint32_t* source, int sw, int sh, int pitch, const Geometry& g, uint32_t* out, int outPitch) {
    Sampling sampling(g, sw, sh);
    for (int y = 0; y < g.height; ++y) {
        uint32_t* row = out + static_cast<size_t>(y) * outPitch;
        Sampling::Row span = sampling.At(y);
        std::fill(row, row + span.first, 0u);
        std::fill(row + span.end, row + g.width, 0u);
        int32_t u = span.u, v = span.v;
        for (int x = span.first; x < span.end; ++x, u += sampling.stepU, v += sampling.stepV) {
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

// How a painted drawing is tinted and blended: each channel's weight of 255 (the tint times the opacity,
// the opacity's own) for two pixels side by side, and which bytes of a screen pixel are kept (a window's
// RGB888 keeps no opacity).
struct Blending {
    __m128i weight;
    bool weighted;
    __m128i kept;
};

// Two premultiplied samples (16 bits a channel) tinted and blended over two pixels: no division, as the
// colours are already weighted by their opacity.
[[gnu::always_inline]] inline __m128i Over(__m128i samples, __m128i below, const Blending& blending) {
    if (blending.weighted) samples = Div255(_mm_mullo_epi16(samples, blending.weight));
    __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), Opacities(samples));
    return _mm_add_epi16(samples, Div255(_mm_mullo_epi16(below, rest)));
}

// Four samples blended over four pixels; a clear sample leaves its pixel as it was, so that a pixel's
// colour does not depend on the pixels it is blended with.
[[gnu::always_inline]] inline __m128i OverFour(__m128i samples, __m128i below, const Blending& blending) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low = Over(_mm_unpacklo_epi8(samples, zero), _mm_unpacklo_epi8(below, zero), blending);
    __m128i high = Over(_mm_unpackhi_epi8(samples, zero), _mm_unpackhi_epi8(below, zero), blending);
    __m128i blended = _mm_and_si128(_mm_packus_epi16(low, high), blending.kept);
    __m128i clear = _mm_cmpeq_epi32(samples, zero);
    return _mm_or_si128(_mm_and_si128(clear, below), _mm_andnot_si128(clear, blended));
}

// Blends a row of premultiplied samples over a row of screen pixels, four at a time.
void ComposeRow(const uint32_t* samples, int count, uint32_t* pixels, const Blending& blending) {
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, _mm_setzero_si128())) == 0xffff) continue;
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        // Four opaque and untinted: the samples as they are.
        if (!blending.weighted &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, opaque), opaque)) == 0xffff) {
            _mm_storeu_si128(at, _mm_and_si128(four, blending.kept));
            continue;
        }
        _mm_storeu_si128(at, OverFour(four, _mm_loadu_si128(at), blending));
    }
    for (; i < count; ++i) {
        __m128i one = _mm_cvtsi32_si128(static_cast<int>(samples[i]));
        __m128i blended = OverFour(one, _mm_cvtsi32_si128(static_cast<int>(pixels[i])), blending);
        pixels[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(blended));
    }
}

// The premultiplied sample of four pixels of which some are not opaque.
[[gnu::noinline]] uint32_t MixedSample(__m128i upper, __m128i lower, uint32_t fu, uint32_t fv) {
    __m128i mixed = Mix(Premultiplied(upper), Premultiplied(lower), fu, fv);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
}

// The premultiplied samples of a row's pixels from first to end (within its span), into out[0] on;
// clear where the picture adds nothing.
void SampleRow(const uint32_t* source, int sw, int sh, int pitch, const Sampling& sampling,
               const Sampling::Row& span, int first, int end, uint32_t* out) {
    // The same positions as the whole row's, however the drawing is cut.
    auto u = static_cast<int32_t>(span.u + static_cast<int64_t>(first - span.first) * sampling.stepU);
    auto v = static_cast<int32_t>(span.v + static_cast<int64_t>(first - span.first) * sampling.stepV);
    turn_rows::SampleGrouped(source, sw, sh, pitch, u, v, sampling.stepU, sampling.stepV, end - first, out);
}

// Floor of n / d, for d not 0.
int64_t FloorDiv(int64_t n, int64_t d) {
    int64_t q = n / d;
    return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}

// Narrows [first, end) to the pixels k at which start + k * step lies in [low, high].
void Within(int64_t start, int64_t step, int64_t low, int64_t high, int64_t& first, int64_t& end) {
    if (step == 0) {
        if (start < low || start > high) end = first;
        return;
    }
    int64_t a = -FloorDiv(start - low, step), b = FloorDiv(high - start, step);  // step > 0
    if (step < 0) {
        a = -FloorDiv(start - high, step);
        b = FloorDiv(low - start, step);
    }
    first = std::max(first, a);
    end = std::min(end, b + 1);
}

// The rows from y0 to y1 of a turned drawing, cut to the columns from x0 to x1 (the drawing's own
// coordinates, within it): visit(y, first, end) for the columns of each that can reach the picture.
template <typename Visit>
void ForEachRow(const Sampling& sampling, int x0, int y0, int x1, int y1, Visit&& visit) {
    for (int y = y0; y < y1; ++y) {
        Sampling::Row span = sampling.At(y);
        int first = std::max(span.first, x0), end = std::min(span.end, x1);
        if (first < end) visit(y, span, first, end);
    }
}

// Paints the turned drawing's pixels from (x0, y0) to (x1, y1) into the screen's pixels, out being the
// pixel at (x0, y0): each row sampled, then blended. Returns the pixels sampled.
uint64_t TurnInto(const uint32_t* source, int sw, int sh, int pitch, const Geometry& g, int x0, int y0,
                  int x1, int y1, uint32_t* out, int outPitch, const Blending& blending) {
    Sampling sampling(g, sw, sh);
    std::vector<uint32_t> row(static_cast<size_t>(x1 - x0));
    uint64_t sampled = 0;
    ForEachRow(sampling, x0, y0, x1, y1, [&](int y, const Sampling::Row& span, int first, int end) {
        SampleRow(source, sw, sh, pitch, sampling, span, first, end, row.data());
        ComposeRow(row.data(), end - first, out + static_cast<ptrdiff_t>(y - y0) * outPitch + (first - x0),
                   blending);
        sampled += static_cast<uint64_t>(end - first);
    });
    return sampled;
}

// The premultiplied samples of the whole drawing, a row of its width each, clear where nothing reaches.
std::vector<uint32_t> SampleAll(const uint32_t* source, int sw, int sh, int pitch, const Geometry& g) {
    Sampling sampling(g, sw, sh);
    std::vector<uint32_t> samples(static_cast<size_t>(g.width) * g.height, 0u);
    ForEachRow(sampling, 0, 0, g.width, g.height, [&](int y, const Sampling::Row& span, int first, int end) {
        SampleRow(source, sw, sh, pitch, sampling, span, first, end,
                  samples.data() + static_cast<size_t>(y) * g.width + first);
    });
    return samples;
}

// Blends kept samples from (x0, y0) to (x1, y1) over the screen's pixels as TurnInto paints them.
void ComposeKept(const uint32_t* samples, int width, int x0, int y0, int x1, int y1, uint32_t* out,
                 int outPitch, const Blending& blending) {
    for (int y = y0; y < y1; ++y)
        ComposeRow(samples + static_cast<size_t>(y) * width + x0, x1 - x0,
                   out + static_cast<ptrdiff_t>(y - y0) * outPitch, blending);
}

}  // namespace

namespace turn_rows {

void SampleEach(const uint32_t* source, int sw, int sh, int pitch, int32_t u, int32_t v, int32_t stepU,
                int32_t stepV, int count, uint32_t* out) {
    // Unsigned steps, which wrap as the picture's far sides would.
    auto uu = static_cast<uint32_t>(u), vv = static_cast<uint32_t>(v);
    for (int k = 0; k < count;
         ++k, ++out, uu += static_cast<uint32_t>(stepU), vv += static_cast<uint32_t>(stepV)) {
        int iu = static_cast<int32_t>(uu) >> 16, iv = static_cast<int32_t>(vv) >> 16;
        uint32_t fu = (uu >> 8) & 0xffu, fv = (vv >> 8) & 0xffu;
        if (static_cast<unsigned>(iu) < static_cast<unsigned>(sw - 1) &&
            static_cast<unsigned>(iv) < static_cast<unsigned>(sh - 1)) {
            // Both pairs, each read once as one word.
            const uint32_t* top = source + static_cast<size_t>(iv) * pitch + iu;
            uint64_t upper = 0, lower = 0;
            std::memcpy(&upper, top, sizeof upper);
            std::memcpy(&lower, top + pitch, sizeof lower);
            constexpr uint64_t kOpacities = 0xff000000ff000000ull;
            __m128i high = Pair(upper), low = Pair(lower);
            // Inside an opaque part, as most of a board is, the colours need no weighting; a clear part
            // adds nothing.
            if ((upper & lower & kOpacities) == kOpacities) {
                __m128i mixed = Mix(high, low, fu, fv);
                *out = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
            } else {
                *out = ((upper | lower) & kOpacities) == 0 ? 0u : MixedSample(high, low, fu, fv);
            }
            continue;
        }
        uint32_t p[4];
        Neighbours(source, sw, sh, pitch, iu, iv, p);
        *out = (p[0] | p[1] | p[2] | p[3]) >> 24 == 0
                   ? 0u
                   : MixedSample(Pair(p[0], p[1]), Pair(p[2], p[3]), fu, fv);
    }
}

namespace {

// The position of pixel k of a row that starts at start, a step a pixel.
int32_t Along(int64_t k, int32_t start, int32_t step) {
    return static_cast<int32_t>(static_cast<uint32_t>(start) +
                                static_cast<uint32_t>(k) * static_cast<uint32_t>(step));
}

// Asks for the picture's pixel at an offset to be brought into the cache. A turned row reads the picture
// a row or two further down than the row before it, and a swinging board's picture has mostly left the
// cache since the last frame; asking two rows ahead has the next rows' pixels there when they are read. The
// offset may lie past the picture: asking never reads, and the address is worked out as a number.
[[gnu::always_inline]] inline void Prefetch(const uint32_t* source, int64_t offset) {
    auto at = reinterpret_cast<uintptr_t>(source) + static_cast<uintptr_t>(offset) * sizeof(uint32_t);
    _mm_prefetch(reinterpret_cast<const char*>(at), _MM_HINT_T0);
}

// Samples the pixels from k on, four at a time, while a whole group lies before end (all within the part
// of the row whose neighbours lie inside the picture); returns the first pixel not sampled.
int64_t SampleFours(const uint32_t* source, int pitch, int32_t u, int32_t v, int32_t stepU, int32_t stepV,
                    int64_t k, int64_t end, uint32_t* out) {
    // Four pixels a step: their positions, fractions and offsets side by side.
    auto fourFrom = [](int32_t start, int32_t step) {
        auto s = static_cast<uint32_t>(start), d = static_cast<uint32_t>(step);
        return _mm_set_epi32(static_cast<int32_t>(s + 3 * d), static_cast<int32_t>(s + 2 * d),
                             static_cast<int32_t>(s + d), static_cast<int32_t>(s));
    };
    __m128i us = fourFrom(Along(k, u, stepU), stepU);
    __m128i vs = fourFrom(Along(k, v, stepV), stepV);
    const __m128i stepUs = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(stepU) * 4u));
    const __m128i stepVs = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(stepV) * 4u));
    const __m128i rowsBy = _mm_set1_epi32(pitch << 16 | 1);  // (1, pitch) as 16-bit pairs
    const __m128i rowMask = _mm_set1_epi32(static_cast<int32_t>(0xffff0000u));
    const __m128i fraction = _mm_set1_epi32(0xff);
    const __m128i opacities = _mm_set1_epi32(static_cast<int32_t>(0xff000000u));
    const __m128i whole = _mm_set1_epi16(256);
    const __m128i zero = _mm_setzero_si128();
    for (; k + 4 <= end; k += 4, us = _mm_add_epi32(us, stepUs), vs = _mm_add_epi32(vs, stepVs)) {
        // Each pixel's offset: its column plus its row times the pitch.
        __m128i at16 = _mm_or_si128(_mm_srli_epi32(us, 16), _mm_and_si128(vs, rowMask));
        alignas(16) int32_t offset[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(offset), _mm_madd_epi16(at16, rowsBy));
        Prefetch(source, offset[0] + 2 * pitch);
        auto pair = [&](int i, int row) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + offset[i] + row));
        };
        // Each pixel's neighbours: top left, top right, bottom left, bottom right, four pixels each.
        __m128 upper01 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0, 0), pair(1, 0)));
        __m128 upper23 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(2, 0), pair(3, 0)));
        __m128 lower01 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0, pitch), pair(1, pitch)));
        __m128 lower23 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(2, pitch), pair(3, pitch)));
        __m128i p0 = _mm_castps_si128(_mm_shuffle_ps(upper01, upper23, _MM_SHUFFLE(2, 0, 2, 0)));
        __m128i p1 = _mm_castps_si128(_mm_shuffle_ps(upper01, upper23, _MM_SHUFFLE(3, 1, 3, 1)));
        __m128i p2 = _mm_castps_si128(_mm_shuffle_ps(lower01, lower23, _MM_SHUFFLE(2, 0, 2, 0)));
        __m128i p3 = _mm_castps_si128(_mm_shuffle_ps(lower01, lower23, _MM_SHUFFLE(3, 1, 3, 1)));
        uint32_t* at4 = out + k;
        __m128i any = _mm_or_si128(_mm_or_si128(p0, p1), _mm_or_si128(p2, p3));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, opacities), zero)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at4), zero);
            continue;
        }
        // All four neighbours of each pixel the same opaque colour: the sample is that colour.
        __m128i all = _mm_and_si128(_mm_and_si128(p0, p1), _mm_and_si128(p2, p3));
        __m128i same = _mm_and_si128(_mm_cmpeq_epi32(p0, p1),
                                     _mm_and_si128(_mm_cmpeq_epi32(p0, p2), _mm_cmpeq_epi32(p0, p3)));
        bool opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(all, opacities), opacities)) == 0xffff;
        if (opaque && _mm_movemask_epi8(same) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at4), p0);
            continue;
        }
        // Each neighbour's channels as 16 bits, two pixels a register; weighted by their opacity unless
        // all are opaque (which leaves them as they are).
        __m128i n[8] = {_mm_unpacklo_epi8(p0, zero), _mm_unpackhi_epi8(p0, zero), _mm_unpacklo_epi8(p1, zero),
                        _mm_unpackhi_epi8(p1, zero), _mm_unpacklo_epi8(p2, zero), _mm_unpackhi_epi8(p2, zero),
                        _mm_unpacklo_epi8(p3, zero), _mm_unpackhi_epi8(p3, zero)};
        if (!opaque)
            for (__m128i& pair : n) pair = Premultiplied(pair);
        // Each pixel's fractions in both 16-bit halves of its lane, then in all four channels of a pixel,
        // two pixels a register.
        __m128i fu = _mm_and_si128(_mm_srli_epi32(us, 8), fraction);
        __m128i fv = _mm_and_si128(_mm_srli_epi32(vs, 8), fraction);
        fu = _mm_or_si128(fu, _mm_slli_epi32(fu, 16));
        fv = _mm_or_si128(fv, _mm_slli_epi32(fv, 16));
        __m128i fuLow = _mm_unpacklo_epi32(fu, fu), fuHigh = _mm_unpackhi_epi32(fu, fu);
        __m128i fvLow = _mm_unpacklo_epi32(fv, fv), fvHigh = _mm_unpackhi_epi32(fv, fv);
        // Across, then down, every channel rounded down, as Mix does for one pixel.
        auto lerp = [&](__m128i a, __m128i b, __m128i f) {
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(whole, f)), _mm_mullo_epi16(b, f)), 8);
        };
        __m128i topLow = lerp(n[0], n[2], fuLow), topHigh = lerp(n[1], n[3], fuHigh);
        __m128i bottomLow = lerp(n[4], n[6], fuLow), bottomHigh = lerp(n[5], n[7], fuHigh);
        __m128i mixed = _mm_packus_epi16(lerp(topLow, bottomLow, fvLow), lerp(topHigh, bottomHigh, fvHigh));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at4), mixed);
    }
    return k;
}

// The same as SampleFours, eight pixels at a time with AVX2: each half of a register works as SampleFours
// does, on pixels 0 to 3 and 4 to 7.
#define LG_AVX2 __attribute__((target("avx2"), always_inline)) inline

LG_AVX2 __m256i Lerp8(__m256i a, __m256i b, __m256i f) {
    const __m256i whole = _mm256_set1_epi16(256);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(whole, f)), _mm256_mullo_epi16(b, f)), 8);
}

LG_AVX2 __m256i Premultiplied8(__m256i pair) {
    const __m256i colours = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i opaque = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    __m256i opacities = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pair, 0xff), 0xff);
    __m256i x = _mm256_mullo_epi16(pair, _mm256_or_si256(_mm256_and_si256(opacities, colours), opaque));
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// Two neighbour pairs of pixels i and i + 1 in one half, those of i + 4 and i + 5 in the other.
LG_AVX2 __m256i Pairs8(const uint32_t* source, const int32_t* offset, int i, int row) {
    auto two = [&](int j) {
        __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + offset[j] + row));
        return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(low),
                                             reinterpret_cast<const double*>(source + offset[j + 1] + row)));
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(two(i)), two(i + 4), 1);
}

__attribute__((target("avx2"))) int64_t SampleEights(const uint32_t* source, int pitch, int32_t u, int32_t v,
                                                     int32_t stepU, int32_t stepV, int64_t k, int64_t end,
                                                     uint32_t* out) {
    const __m256i lanes = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(Along(k, u, stepU)),
                                  _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepU)));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(Along(k, v, stepV)),
                                  _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepV)));
    const __m256i stepUs = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(stepU) * 8u));
    const __m256i stepVs = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(stepV) * 8u));
    const __m256i rowsBy = _mm256_set1_epi32(pitch << 16 | 1);
    const __m256i rowMask = _mm256_set1_epi32(static_cast<int32_t>(0xffff0000u));
    const __m256i fraction = _mm256_set1_epi32(0xff);
    const __m256i opacities = _mm256_set1_epi32(static_cast<int32_t>(0xff000000u));
    const __m256i zero = _mm256_setzero_si256();
    for (; k + 8 <= end; k += 8, us = _mm256_add_epi32(us, stepUs), vs = _mm256_add_epi32(vs, stepVs)) {
        __m256i at16 = _mm256_or_si256(_mm256_srli_epi32(us, 16), _mm256_and_si256(vs, rowMask));
        alignas(32) int32_t offset[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(offset), _mm256_madd_epi16(at16, rowsBy));
        Prefetch(source, offset[0] + 2 * pitch);
        Prefetch(source, offset[7] + 2 * pitch);
        __m256 upperA = _mm256_castsi256_ps(Pairs8(source, offset, 0, 0));
        __m256 upperB = _mm256_castsi256_ps(Pairs8(source, offset, 2, 0));
        __m256 lowerA = _mm256_castsi256_ps(Pairs8(source, offset, 0, pitch));
        __m256 lowerB = _mm256_castsi256_ps(Pairs8(source, offset, 2, pitch));
        __m256i p0 = _mm256_castps_si256(_mm256_shuffle_ps(upperA, upperB, _MM_SHUFFLE(2, 0, 2, 0)));
        __m256i p1 = _mm256_castps_si256(_mm256_shuffle_ps(upperA, upperB, _MM_SHUFFLE(3, 1, 3, 1)));
        __m256i p2 = _mm256_castps_si256(_mm256_shuffle_ps(lowerA, lowerB, _MM_SHUFFLE(2, 0, 2, 0)));
        __m256i p3 = _mm256_castps_si256(_mm256_shuffle_ps(lowerA, lowerB, _MM_SHUFFLE(3, 1, 3, 1)));
        auto* at8 = reinterpret_cast<__m256i*>(out + k);
        __m256i any = _mm256_or_si256(_mm256_or_si256(p0, p1), _mm256_or_si256(p2, p3));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(any, opacities), zero)) == -1) {
            _mm256_storeu_si256(at8, zero);
            continue;
        }
        // Inside a part of one colour, as most of a board's face and frame are, every sample is that
        // colour: the mix of four equal pixels is the pixel.
        __m256i all = _mm256_and_si256(_mm256_and_si256(p0, p1), _mm256_and_si256(p2, p3));
        __m256i same =
            _mm256_and_si256(_mm256_cmpeq_epi32(p0, p1),
                             _mm256_and_si256(_mm256_cmpeq_epi32(p0, p2), _mm256_cmpeq_epi32(p0, p3)));
        bool opaque =
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(all, opacities), opacities)) == -1;
        if (opaque && _mm256_movemask_epi8(same) == -1) {
            _mm256_storeu_si256(at8, p0);
            continue;
        }
        __m256i n[8] = {_mm256_unpacklo_epi8(p0, zero), _mm256_unpackhi_epi8(p0, zero),
                        _mm256_unpacklo_epi8(p1, zero), _mm256_unpackhi_epi8(p1, zero),
                        _mm256_unpacklo_epi8(p2, zero), _mm256_unpackhi_epi8(p2, zero),
                        _mm256_unpacklo_epi8(p3, zero), _mm256_unpackhi_epi8(p3, zero)};
        if (!opaque)
            for (__m256i& pair : n) pair = Premultiplied8(pair);
        __m256i fu = _mm256_and_si256(_mm256_srli_epi32(us, 8), fraction);
        __m256i fv = _mm256_and_si256(_mm256_srli_epi32(vs, 8), fraction);
        fu = _mm256_or_si256(fu, _mm256_slli_epi32(fu, 16));
        fv = _mm256_or_si256(fv, _mm256_slli_epi32(fv, 16));
        __m256i fuLow = _mm256_unpacklo_epi32(fu, fu), fuHigh = _mm256_unpackhi_epi32(fu, fu);
        __m256i fvLow = _mm256_unpacklo_epi32(fv, fv), fvHigh = _mm256_unpackhi_epi32(fv, fv);
        __m256i topLow = Lerp8(n[0], n[2], fuLow), topHigh = Lerp8(n[1], n[3], fuHigh);
        __m256i bottomLow = Lerp8(n[4], n[6], fuLow), bottomHigh = Lerp8(n[5], n[7], fuHigh);
        _mm256_storeu_si256(
            at8, _mm256_packus_epi16(Lerp8(topLow, bottomLow, fvLow), Lerp8(topHigh, bottomHigh, fvHigh)));
    }
    return k;
}

#undef LG_AVX2

}  // namespace

int LargestGroup() {
    static const int largest = __builtin_cpu_supports("avx2") ? 8 : 4;
    return largest;
}

void SampleGrouped(const uint32_t* source, int sw, int sh, int pitch, int32_t u, int32_t v, int32_t stepU,
                   int32_t stepV, int count, uint32_t* out, int group) {
    // The pixels whose four neighbours all lie inside the picture: 0 <= u < (sw - 1) << 16, the same for
    // v. Their positions are read as 16-bit pairs (column, row), so the picture's sides and rows must fit.
    int64_t first = 0, end = count;
    if (sw < 2 || sh < 2 || sw > 32767 || sh > 32767 || pitch > 32767 || count < 4) {
        end = 0;
    } else {
        Within(u, stepU, 0, (static_cast<int64_t>(sw - 1) << 16) - 1, first, end);
        Within(v, stepV, 0, (static_cast<int64_t>(sh - 1) << 16) - 1, first, end);
    }
    if (end - first < 4) {
        SampleEach(source, sw, sh, pitch, u, v, stepU, stepV, count, out);
        return;
    }
    SampleEach(source, sw, sh, pitch, u, v, stepU, stepV, static_cast<int>(first), out);
    int64_t k = first;
    if (group >= 8 && LargestGroup() >= 8) k = SampleEights(source, pitch, u, v, stepU, stepV, k, end, out);
    k = SampleFours(source, pitch, u, v, stepU, stepV, k, end, out);
    SampleEach(source, sw, sh, pitch, Along(k, u, stepU), Along(k, v, stepV), stepU, stepV,
               static_cast<int>(count - k), out + k);
}

}  // namespace turn_rows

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
    Key key = KeyFor(source, dst, degrees, pivotX, pivotY);
    if (auto it = kept.find(key); it != kept.end()) it->second.lastUsed = frame;
    if (!screen) return;
    if (auto it = samples.find(key); it != samples.end())
        it->second.lastUsed = frame;
    else
        See(key, frame);
}

void TurnCache::SetScreen(SDL_Surface* pixels) {
    screen = pixels;
    paintable = screen && screen->pixels &&
                (screen->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                 screen->format->format == SDL_PIXELFORMAT_RGB888);
}

bool TurnCache::CanPaint(SDL_Texture* source) const {
    if (!paintable || !source) return false;
    Uint32 format = 0;
    int access = 0;
    return SDL_QueryTexture(source, &format, &access, nullptr, nullptr) == 0 &&
           access == SDL_TEXTUREACCESS_STREAMING &&
           (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888);
}

bool TurnCache::Paint(SDL_Texture* source, const Rect& dst, float degrees, float pivotX, float pivotY,
                      uint64_t frame) {
    if (!Usable(source, dst, degrees) || !CanPaint(source)) return false;
    Uint32 screenFormat = screen->format->format;
    int sw = 0, sh = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &sw, &sh);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(source, &blend);
    if (blend != SDL_BLENDMODE_BLEND && !(blend == SDL_BLENDMODE_NONE && degrees != 0.0f)) return false;
    Key key = KeyFor(source, dst, degrees, pivotX, pivotY);
    auto [texture, w, h, fx, fy, px, py, steps] = key;
    Geometry g = FromKey(w, h, fx, fy, px, py, steps);
    if (g.width > kLargestSide || g.height > kLargestSide) return false;
    // The drawing's pixels on screen, within the clip.
    SDL_Rect box{static_cast<int>(std::floor(dst.x)) + g.left, static_cast<int>(std::floor(dst.y)) + g.top,
                 g.width, g.height};
    SDL_Rect clip{0, 0, screen->w, screen->h};
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect set;
        SDL_RenderGetClipRect(renderer, &set);
        if (!SDL_IntersectRect(&set, &clip, &clip)) return true;
    }
    SDL_Rect part;
    if (!SDL_IntersectRect(&box, &clip, &part)) return true;
    Uint8 r = 255, gr = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &gr, &b);
    SDL_GetTextureAlphaMod(source, &a);
    if (a == 0) return true;
    auto weigh = [a](Uint8 c) { return static_cast<short>((c * a + 1 + ((c * a) >> 8)) >> 8); };
    Blending blending;
    blending.weight = _mm_set_epi16(a, weigh(r), weigh(gr), weigh(b), a, weigh(r), weigh(gr), weigh(b));
    blending.weighted = (r & gr & b & a) != 255;
    blending.kept = _mm_set1_epi32(screenFormat == SDL_PIXELFORMAT_RGB888 ? 0x00ffffff : -1);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(source, nullptr, &pixels, &pitch) != 0) return false;
    // What SDL has queued is drawn first.
    SDL_RenderFlush(renderer);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) +
                                            static_cast<ptrdiff_t>(part.y) * screen->pitch) +
                part.x;
    const auto* from = static_cast<const uint32_t*>(pixels);
    int x0 = part.x - box.x, y0 = part.y - box.y, x1 = x0 + part.w, y1 = y0 + part.h;
    // A drawing drawn the same way in the last frame too (a resting tilted letter) keeps its samples,
    // and is blended from them from then on: the same pixels, without sampling them again.
    auto kept = samples.find(key);
    size_t size = static_cast<size_t>(g.width) * g.height * 4;
    if (kept == samples.end()) {
        auto last = seen.find(key);
        if (last != seen.end() && last->second.since < frame && sampleBytes + size <= kMostSampleBytes) {
            kept = samples.emplace(key, Samples{}).first;
            kept->second.pixels = SampleAll(from, sw, sh, pitch / 4, g);
            sampleBytes += size;
        }
    }
    if (kept != samples.end()) {
        kept->second.lastUsed = frame;
        ComposeKept(kept->second.pixels.data(), g.width, x0, y0, x1, y1, out, screen->pitch / 4, blending);
    } else {
        See(key, frame);
        pixelsSampled +=
            TurnInto(from, sw, sh, pitch / 4, g, x0, y0, x1, y1, out, screen->pitch / 4, blending);
    }
    SDL_UnlockTexture(source);
    return true;
}

bool TurnCache::Draw(SDL_Texture* source, const Rect& dst, float degrees, float pivotX, float pivotY,
                     uint64_t frame) {
    if (!Usable(source, dst, degrees)) return false;
    if (Paint(source, dst, degrees, pivotX, pivotY, frame)) return true;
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

void TurnCache::See(const Key& key, uint64_t frame) {
    // Drawings not seen in a frame are forgotten at its end, so one still here was seen in this frame or
    // the last.
    auto [it, added] = seen.try_emplace(key, Seen{frame, frame});
    it->second.last = frame;
}

void TurnCache::Forget(SDL_Texture* source) {
    constexpr int kLeast = std::numeric_limits<int>::min();
    auto it = kept.lower_bound(Key{source, kLeast, kLeast, kLeast, kLeast, kLeast, kLeast, kLeast});
    while (it != kept.end() && std::get<0>(it->first) == source) {
        auto next = std::next(it);
        Drop(it);
        it = next;
    }
    Key least{source, kLeast, kLeast, kLeast, kLeast, kLeast, kLeast, kLeast};
    for (auto s = samples.lower_bound(least); s != samples.end() && std::get<0>(s->first) == source;) {
        sampleBytes -= std::min(sampleBytes, s->second.pixels.size() * 4);
        s = samples.erase(s);
    }
    for (auto s = seen.lower_bound(least); s != seen.end() && std::get<0>(s->first) == source;)
        s = seen.erase(s);
}

void TurnCache::EndFrame(uint64_t frame) {
    frameNow = frame;
    for (auto it = samples.begin(); it != samples.end();) {
        if (it->second.lastUsed >= frame) {
            ++it;
            continue;
        }
        sampleBytes -= std::min(sampleBytes, it->second.pixels.size() * 4);
        it = samples.erase(it);
    }
    std::erase_if(seen, [&](const auto& s) { return s.second.last < frame; });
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
