#include "platform/sdl/TurnCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/TurnRows.h"

namespace lg {
namespace {

// A software renderer drawing into a picture of 96x96, and an opaque picture of 40x30 with a pattern that
// shows every smoothing step.
class TurnCacheTest : public ::testing::Test {
  protected:
    TurnCacheTest() {
        target = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<uint32_t*>(picture->pixels);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                pixels[y * picture->pitch / 4 + x] =
                    0xff000000u | (x * 6u) << 16 | (y * 8u) << 8 | ((x ^ y) * 9u);
    }
    ~TurnCacheTest() override {
        SDL_FreeSurface(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // The target's pixels after drawing a texture turned through the cache over a black picture.
    std::vector<uint32_t> Turned(SDL_Texture* texture, float degrees) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        TurnCache cache(renderer);
        EXPECT_TRUE(cache.Draw(texture, {28.3f, 33.6f, 40.0f, 30.0f}, degrees, 48.0f, 20.0f, 1));
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const uint32_t*>(target->pixels);
        return std::vector<uint32_t>(pixels, pixels + 96 * 96);
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* picture = nullptr;
};

// An opaque picture kept in a window's format without alpha (RGB888, the same bytes) turns to exactly the
// pixels of the same picture in ARGB8888, at a small angle and a large one.
TEST_F(TurnCacheTest, OpaquePictureWithoutAlphaTurnsAsWithIt) {
    SDL_Texture* argb = MakeTexture(renderer, picture, true);
    SDL_Texture* rgb = MakeTexture(renderer, picture, true, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(argb && rgb);
    for (float degrees : {3.0f, -37.0f}) {
        std::vector<uint32_t> expected = Turned(argb, degrees);
        size_t lit = 0;
        for (uint32_t p : expected) lit += (p & 0xffffffu) != 0 ? 1 : 0;
        EXPECT_GT(lit, 900u) << degrees;
        EXPECT_TRUE(Turned(rgb, degrees) == expected) << degrees;
    }
    SDL_DestroyTexture(argb);
    SDL_DestroyTexture(rgb);
}

// A board-like picture of 40x30 with soft edges: clear around a 2-pixel border, a rim fading in, an opaque
// middle with a pattern, and a see-through window in it.
SDL_Surface* SoftPicture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            int edge = std::min({x, y, 39 - x, 29 - y});
            uint32_t a = edge < 2 ? 0u : edge == 2 ? 90u : edge == 3 ? 200u : 255u;
            if (x >= 14 && x < 24 && y >= 10 && y < 18) a = 60u + static_cast<uint32_t>(x - 14) * 15u;
            pixels[y * surface->pitch / 4 + x] = a << 24 | (x * 6u) << 16 | (y * 8u) << 8 | ((x ^ y) * 9u);
        }
    return surface;
}

// A screen of 96x96 with a pattern below, so that blending shows.
void FillBelow(SDL_Surface* screen) {
    auto* pixels = static_cast<uint32_t*>(screen->pixels);
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x)
            pixels[y * screen->pitch / 4 + x] = 0xff000000u | (x * 2u) << 16 | (255u - y * 2u) << 8 | 0x40u;
}

std::vector<uint32_t> PixelsOf(const SDL_Surface* screen) {
    const auto* p = static_cast<const uint32_t*>(screen->pixels);
    return {p, p + static_cast<size_t>(screen->pitch / 4) * screen->h};
}

// The largest difference of any channel between two frames.
int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xffu) -
                                           static_cast<int>((b[i] >> shift) & 0xffu)));
    return most;
}

struct PaintCase {
    float degrees;
    TurnCache::Rect rect;
    uint8_t r, g, b, a;  // the tint and opacity
};

// Painting straight into the screen gives, within the rounding of its blend, the pixels of drawing the
// kept turned drawing: turned both ways, stretched, upright and stretched, at fractions of a pixel, tinted
// and see-through, with soft edges over a pattern.
TEST(TurnCachePaint, GivesThePixelsOfTheKeptDrawing) {
    const PaintCase cases[] = {
        {7.5f, {28.3f, 33.6f, 40.0f, 30.0f}, 255, 255, 255, 255},
        {-23.0f, {20.7f, 25.1f, 52.5f, 37.25f}, 255, 255, 255, 255},
        {41.0f, {30.0f, 30.0f, 40.0f, 30.0f}, 255, 160, 40, 255},
        {-3.2f, {27.9f, 31.4f, 33.0f, 24.6f}, 255, 255, 255, 128},
        {95.0f, {25.5f, 36.5f, 44.0f, 30.0f}, 90, 200, 255, 200},
        {0.0f, {18.4f, 22.8f, 57.3f, 41.9f}, 255, 255, 255, 255},
        {0.0f, {30.6f, 40.2f, 29.5f, 21.0f}, 200, 120, 255, 170},
    };
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    SDL_Surface* picture = SoftPicture();
    SDL_Texture* texture = MakeTexture(renderer, picture, true);
    ASSERT_TRUE(texture);
    for (const PaintCase& c : cases) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        float pivotX = c.rect.x + c.rect.w * 0.5f, pivotY = c.rect.y + c.rect.h * 0.5f;
        FillBelow(screen);
        std::vector<uint32_t> below = PixelsOf(screen);
        {
            TurnCache kept(renderer);
            ASSERT_TRUE(kept.Draw(texture, c.rect, c.degrees, pivotX, pivotY, 1));
            SDL_RenderFlush(renderer);
            EXPECT_GT(kept.BytesKept(), 0u) << c.degrees;
        }
        std::vector<uint32_t> expected = PixelsOf(screen);
        FillBelow(screen);
        TurnCache painter(renderer);
        painter.SetScreen(screen);
        ASSERT_TRUE(painter.Paint(texture, c.rect, c.degrees, pivotX, pivotY, 1)) << c.degrees;
        EXPECT_EQ(painter.BytesKept(), 0u);
        std::vector<uint32_t> painted = PixelsOf(screen);
        // The drawing shows, as the kept one does.
        EXPECT_GT(LargestDifference(painted, below), 60) << c.degrees;
        EXPECT_LE(LargestDifference(painted, expected), 3)
            << c.degrees << " tint " << int(c.g) << " opacity " << int(c.a);
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

// A painted drawing clipped to any part of the screen gives exactly the pixels of the whole painting
// there, and leaves the rest alone: a frame drawn again in part matches one drawn whole. Drawn the same way
// in the frames after, it is blended from kept samples, with the same pixels, and they go once it is not
// drawn. On a window's RGB888 pixels the byte without meaning stays clear.
TEST(TurnCachePaint, ClippedPaintingGivesTheWholePaintingsPixels) {
    const SDL_Rect clips[] = {
        {0, 0, 48, 96}, {47, 13, 9, 61}, {30, 52, 66, 3}, {61, 40, 1, 1}, {-5, -5, 200, 40}};
    for (uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, format);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
        SDL_Surface* picture = SoftPicture();
        SDL_Texture* texture = MakeTexture(renderer, picture, true);
        ASSERT_TRUE(texture);
        SDL_SetTextureColorMod(texture, 230, 255, 180);
        SDL_SetTextureAlphaMod(texture, 220);
        TurnCache painter(renderer);
        painter.SetScreen(screen);
        const TurnCache::Rect rect{22.35f, 29.8f, 50.0f, 36.5f};
        uint64_t frame = 1;
        for (float degrees : {-31.0f, 12.5f, 0.0f}) {
            FillBelow(screen);
            std::vector<uint32_t> below = PixelsOf(screen);
            ASSERT_TRUE(painter.Paint(texture, rect, degrees, 47.0f, 30.0f, frame));
            EXPECT_EQ(painter.SampleBytes(), 0u);
            std::vector<uint32_t> whole = PixelsOf(screen);
            size_t painted = 0;
            for (size_t i = 0; i < whole.size(); ++i) {
                if (whole[i] == below[i]) continue;
                ++painted;
                if (format == SDL_PIXELFORMAT_RGB888) {
                    ASSERT_EQ(whole[i] >> 24, 0u) << i;
                }
            }
            EXPECT_GT(painted, 1000u) << degrees;
            for (const SDL_Rect& clip : clips) {
                painter.EndFrame(frame++);
                FillBelow(screen);
                SDL_RenderSetClipRect(renderer, &clip);
                ASSERT_TRUE(painter.Paint(texture, rect, degrees, 47.0f, 30.0f, frame));
                SDL_RenderSetClipRect(renderer, nullptr);
                EXPECT_GT(painter.SampleBytes(), 0u);
                std::vector<uint32_t> part = PixelsOf(screen);
                for (int y = 0; y < 96; ++y)
                    for (int x = 0; x < 96; ++x) {
                        bool inside =
                            x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                        size_t i = static_cast<size_t>(y) * (screen->pitch / 4) + x;
                        ASSERT_EQ(part[i], inside ? whole[i] : below[i])
                            << "pixel " << x << "," << y << " at " << degrees << " clipped to " << clip.x
                            << "," << clip.y;
                    }
            }
            painter.EndFrame(frame++);
            painter.EndFrame(frame++);
            EXPECT_EQ(painter.SampleBytes(), 0u);
        }
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
    }
}

// Painting is only for blended pictures: without a screen, or for a picture added rather than blended,
// nothing is painted and the caller draws it the usual way.
TEST(TurnCachePaint, LeavesWhatItCannotPaintToTheCaller) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    SDL_Surface* picture = SoftPicture();
    SDL_Texture* texture = MakeTexture(renderer, picture, true);
    ASSERT_TRUE(texture);
    const TurnCache::Rect rect{20.0f, 20.0f, 40.0f, 30.0f};
    TurnCache painter(renderer);
    EXPECT_FALSE(painter.Paint(texture, rect, 10.0f, 40.0f, 35.0f, 1));
    painter.SetScreen(screen);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    FillBelow(screen);
    std::vector<uint32_t> below = PixelsOf(screen);
    EXPECT_FALSE(painter.Paint(texture, rect, 10.0f, 40.0f, 35.0f, 1));
    EXPECT_EQ(PixelsOf(screen), below);
    // An upright copy of a picture drawn without blending is SDL's; turned, its corners need blending.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    EXPECT_FALSE(painter.Paint(texture, rect, 0.0f, 40.0f, 35.0f, 1));
    EXPECT_TRUE(painter.Paint(texture, rect, 10.0f, 40.0f, 35.0f, 1));
    EXPECT_NE(PixelsOf(screen), below);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

// A drawing let go is kept as a spare to draw the next into (a swinging board lets one go every frame), but
// not for long: spares not drawn into again within a few frames go, so that the drawings of an activity's
// zoom or of the last scene do not hold their megabytes for the rest of the run.
TEST(TurnCache, SpareDrawingsServeTheNextFrameAndGoWhenNotTakenBack) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_TRUE(renderer);
    SDL_Texture* board =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 96, 64);
    ASSERT_TRUE(board);
    {
        TurnCache turns(renderer);
        const TurnCache::Rect rect{100, 80, 96, 64};
        uint64_t frame = 1;
        auto swing = [&](float degrees) {
            EXPECT_TRUE(turns.Draw(board, rect, degrees, 148, 80, frame));
            turns.EndFrame(frame++);
        };
        swing(16.0f);
        EXPECT_GT(turns.BytesKept(), 0u);
        EXPECT_EQ(turns.SpareBytes(), 0u);
        // The next angle lets the last drawing go, as a spare.
        swing(14.0f);
        size_t spare = turns.SpareBytes();
        EXPECT_GT(spare, 0u);
        // The one after (swinging back, a little smaller) is drawn into it.
        EXPECT_TRUE(turns.Draw(board, rect, 12.0f, 148, 80, frame));
        EXPECT_LT(turns.SpareBytes(), spare);
        turns.EndFrame(frame++);
        // Once the board stops being drawn, its drawings and then their spares go.
        for (int i = 0; i < 120; ++i) turns.EndFrame(frame++);
        EXPECT_EQ(turns.BytesKept(), 0u);
        EXPECT_EQ(turns.SpareBytes(), 0u);
    }
    SDL_DestroyTexture(board);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

// A picture of 37x29 pixels in rows of 41, with a row of spare pixels above and below: the spare pixels
// are opaque noise, so that sampling beyond the picture, which must see it as clear, shows.
struct RowPicture {
    static constexpr int kW = 37, kH = 29, kPitch = 41;
    std::vector<uint32_t> store = std::vector<uint32_t>(static_cast<size_t>(kPitch) * (kH + 2));
    const uint32_t* Pixels() const { return store.data() + kPitch; }
};

enum class Opacity { kOpaque, kSoftWithHoles, kSpeckled, kFlatPatches };

RowPicture MakeRowPicture(Opacity opacity, unsigned seed) {
    RowPicture picture;
    std::mt19937 random(seed);
    for (uint32_t& pixel : picture.store) pixel = 0xff000000u | (random() & 0xffffffu);
    for (int y = 0; y < RowPicture::kH; ++y)
        for (int x = 0; x < RowPicture::kW; ++x) {
            uint32_t colour = random() & 0xffffffu;
            uint32_t a = 255;
            int edge = std::min({x, y, RowPicture::kW - 1 - x, RowPicture::kH - 1 - y});
            if (opacity == Opacity::kSoftWithHoles) {
                // A soft rim, a clear hole, a half-seen patch and opaque between.
                a = edge == 0 ? 0u : edge == 1 ? 70u : edge == 2 ? 180u : 255u;
                if (x >= 9 && x < 17 && y >= 8 && y < 15) a = 0;
                if (x >= 22 && x < 30 && y >= 14 && y < 22) a = 128;
                if (a == 0) colour = random() & 0xffffffu;  // a clear pixel's colour must not show
            } else if (opacity == Opacity::kSpeckled) {
                uint32_t pick = random() % 8;
                a = pick == 0 ? 0u : pick == 1 ? random() & 0xffu : 255u;
            } else if (opacity == Opacity::kFlatPatches) {
                // Patches of one colour, as a board's face and frame are, one of them half seen.
                colour = 0x102030u * static_cast<uint32_t>(1 + x / 6 + 7 * (y / 5)) & 0xffffffu;
                if (x >= 24 && y >= 15) a = 128;
            }
            picture.store[static_cast<size_t>(y + 1) * RowPicture::kPitch + x] = a << 24 | colour;
        }
    return picture;
}

// The grouped row sampler gives, bit for bit, the samples of the one taken a pixel at a time: rows at
// every angle (straight ones too) and at shrinking and stretching scales, from fractions of a pixel and
// whole pixels, that run into and out of the picture, over opaque pictures, soft rims, clear holes and
// speckled opacity and patches of one colour, as long rows, short ones and rows shorter than a group, and cut
// at any column; in groups of four and of eight.
TEST(TurnRows, GroupedSamplesAreThoseTakenOneAtATime) {
    const double scales[] = {0.37, 0.97, 1.0, 1.9, 3.3};
    const int counts[] = {0, 1, 3, 4, 5, 7, 9, 13, 64, 201};
    // Groups of four, and of eight where the processor takes them.
    const int groups[] = {4, turn_rows::LargestGroup()};
    for (Opacity opacity :
         {Opacity::kOpaque, Opacity::kSoftWithHoles, Opacity::kSpeckled, Opacity::kFlatPatches}) {
        RowPicture picture = MakeRowPicture(opacity, 11u + static_cast<unsigned>(opacity));
        std::mt19937 random(5);
        std::uniform_real_distribution<double> within(-3.0, RowPicture::kW + 3.0);
        // Every 15 degrees, and the few degrees either way a swinging board turns by, where most groups
        // sample columns side by side and the row steps down (or up) within the group.
        std::vector<double> turns;
        for (int degrees = 0; degrees < 360; degrees += 15)
            turns.push_back(degrees + (degrees % 45 == 0 ? 0.0 : 0.37));
        for (double degrees : {0.8, 3.1, 7.9, 352.3, 356.6, 359.4}) turns.push_back(degrees);
        for (double degrees : turns)
            for (double scale : scales)
                for (int count : counts) {
                    double turn = degrees * 3.14159265358979 / 180.0;
                    auto stepU = static_cast<int32_t>(std::lround(std::cos(turn) / scale * 65536.0));
                    auto stepV = static_cast<int32_t>(std::lround(-std::sin(turn) / scale * 65536.0));
                    // Through a point of the picture (or just beside it), from half the row before it;
                    // every other row starts on whole pixels.
                    double cu = within(random), cv = within(random) * RowPicture::kH / RowPicture::kW;
                    auto u = static_cast<int32_t>(std::lround(cu * 65536.0)) - count / 2 * stepU;
                    auto v = static_cast<int32_t>(std::lround(cv * 65536.0)) - count / 2 * stepV;
                    if (count % 2 == 1) {
                        u &= ~0xffff;
                        v &= ~0xffff;
                    }
                    std::vector<uint32_t> each(static_cast<size_t>(count), 0x12345678u);
                    turn_rows::SampleEach(picture.Pixels(), RowPicture::kW, RowPicture::kH,
                                          RowPicture::kPitch, u, v, stepU, stepV, count, each.data());
                    for (int group : groups)
                        for (int cut : {0, 1, 2, 3, 5, count / 3, count - 2}) {
                            if (cut < 0 || cut > count) continue;
                            std::vector<uint32_t> grouped(static_cast<size_t>(count - cut), 0x9abcdef0u);
                            turn_rows::SampleGrouped(picture.Pixels(), RowPicture::kW, RowPicture::kH,
                                                     RowPicture::kPitch, u + cut * stepU, v + cut * stepV,
                                                     stepU, stepV, count - cut, grouped.data(), group);
                            ASSERT_EQ(grouped, std::vector<uint32_t>(each.begin() + cut, each.end()))
                                << "opacity " << static_cast<int>(opacity) << " degrees " << degrees
                                << " scale " << scale << " count " << count << " cut " << cut << " group "
                                << group;
                        }
                }
    }
}

}  // namespace
}  // namespace lg
