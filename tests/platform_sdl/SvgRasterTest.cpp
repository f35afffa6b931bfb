#include "platform/sdl/SvgRaster.h"

#include "platform/AssetInfo.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lg {
namespace {

std::string ReadSource(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How far two rasters of the same size are apart: the largest difference of a channel, and how many pixels
// differ by more than a gradient's rounding (a channel by more than 2).
struct Apart {
    int most = 0;
    int64_t pixels = 0;
};

Apart Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Apart apart;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        int most = 0;
        for (int shift : {0, 8, 16, 24})
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) -
                                           static_cast<int>((b[i] >> shift) & 0xff)));
        apart.most = std::max(apart.most, most);
        if (most > 2) ++apart.pixels;
    }
    return apart;
}

// Every background of the game, made in bands on several threads, shows what it shows made in one piece:
// the band edges leave no seam (gradients may round a step the other way; no more than one pixel in seven
// thousand differs by more).
TEST(SvgRaster, BackgroundsInBandsMatchOnePiece) {
    std::filesystem::path art = std::filesystem::path(LG_TEST_CONTENT) / "art";
    int tried = 0;
    for (const auto& entry : std::filesystem::directory_iterator(art)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("bg_", 0) != 0 || entry.path().extension() != ".svg") continue;
        ++tried;
        std::string svg = ReadSource(entry.path());
        std::vector<uint32_t> whole = SvgPixels(svg, {1920, 1080}, {1280, 720}, 1);
        std::vector<uint32_t> banded = SvgPixels(svg, {1920, 1080}, {1280, 720}, 7);
        ASSERT_EQ(whole.size(), 1280u * 720u) << name;
        ASSERT_EQ(banded.size(), whole.size()) << name;
        Apart apart = Compare(whole, banded);
        // A seam would be a whole row of differing pixels; where an edge meets a band's edge exactly, the
        // rasteriser's subsamples may round a handful of pixels the other way.
        EXPECT_LE(apart.pixels, 128) << name << ": the largest difference of a channel is " << apart.most;
    }
    EXPECT_GE(tried, 7);
}

// Every picture of the game made in bands at sizes whose bands round awkwardly (the settings panel at
// 648x432 in two bands came back a row taller than asked) fills the picture asked for, or gives way to the
// picture made in one piece; a band's extra row written past the picture's end shows in the sanitizer build.
TEST(SvgRaster, BandsAtAwkwardSizesStayInsideThePicture) {
    std::filesystem::path art = std::filesystem::path(LG_TEST_CONTENT) / "art";
    int tried = 0;
    for (const auto& entry : std::filesystem::directory_iterator(art)) {
        if (entry.path().extension() != ".svg") continue;
        std::string name = entry.path().filename().string();
        glm::ivec2 declared{0, 0};
        if (!ReadImageSize(entry.path().string(), declared) || declared.x <= 0 || declared.y <= 0) continue;
        ++tried;
        std::string svg = ReadSource(entry.path());
        // Drawn at its own shape, as the game draws it.
        for (int width : {648, 301, 97}) {
            glm::ivec2 size{width, std::max(1, static_cast<int>(std::lround(static_cast<double>(width) *
                                                                            declared.y / declared.x)))};
            std::vector<uint32_t> whole = SvgPixels(svg, declared, size, 1);
            for (int bands : {2, 3, 5}) {
                std::vector<uint32_t> banded = SvgPixels(svg, declared, size, bands);
                size_t asked = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
                EXPECT_TRUE(banded.size() == asked || banded == whole)
                    << name << " at " << size.x << "x" << size.y << " in " << bands << " bands";
            }
        }
    }
    EXPECT_GE(tried, 7);
}

// Made in bands with no picture of the whole, a background's rows come in order within each band, and
// together are the picture made in the same bands; a taker that says stop gets no more of a band, and a
// picture too small for bands is not made this way.
TEST(SvgRaster, BandsHandedOverAreThePictureMadeInBands) {
    std::string svg = ReadSource(std::filesystem::path(LG_TEST_CONTENT) / "art" / "bg_guess.svg");
    glm::ivec2 size{1280, 720};
    int bands = BandsFor(size);
    ASSERT_GE(bands, 2);
    std::vector<uint32_t> rows(static_cast<size_t>(size.x) * size.y, 0);
    std::vector<int> next(static_cast<size_t>(bands), -1);
    std::mutex mutex;
    auto take = [&](int band, int top, int count, const void* pixels, int pitch) {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(band >= 0 && band < bands);
        int& expected = next[static_cast<size_t>(band)];
        // Each band's rows follow on from the last it handed over.
        EXPECT_TRUE(expected < 0 || expected == top) << "band " << band;
        expected = top + count;
        for (int y = 0; y < count; ++y)
            std::memcpy(rows.data() + static_cast<size_t>(top + y) * size.x,
                        static_cast<const uint8_t*>(pixels) + ptrdiff_t{y} * pitch,
                        static_cast<size_t>(size.x) * 4);
        return true;
    };
    ASSERT_TRUE(RasteriseSvgBandByBand(svg, {1920, 1080}, size, take));
    EXPECT_EQ(next.back(), size.y);
    EXPECT_TRUE(rows == SvgPixels(svg, {1920, 1080}, size, bands));

    std::atomic<int> offered{0};
    EXPECT_FALSE(RasteriseSvgBandByBand(svg, {1920, 1080}, size, [&](int, int, int, const void*, int) {
        ++offered;
        return false;
    }));
    EXPECT_EQ(offered, bands);
    glm::ivec2 small{160, 90};
    ASSERT_EQ(BandsFor(small), 1);
    EXPECT_FALSE(RasteriseSvgBandByBand(svg, {1920, 1080}, small, [&](int, int, int, const void*, int) {
        ++offered;
        return true;
    }));
    EXPECT_EQ(offered, bands);
}

}  // namespace
}  // namespace lg
