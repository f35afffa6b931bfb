/*
 * Checks how image sizes and WAV lengths are read from file contents. SVG texts go through a real
 * temporary file and ReadImageSize, while PNG headers, one long SVG text and the WAV bytes are
 * built in memory and handed straight to ParseImageSize and ParseWav. Each group is a table of
 * cases run through one loop or one parameterised test. Expected numbers are compared only for
 * input that should be accepted; for the rest the refusal itself is checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AssetInfo.h"
#include "support/AssetBytes.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

// When readable is false, pixels is only a filler and is not compared. Fractions are expected
// rounded to the nearest pixel: a height of 120.6 gives 121, a viewBox width of 300.4 gives 300.
struct SvgCase {
    const char* what;
    const char* text;
    bool readable;
    glm::ivec2 pixels;
};

// The size of an SVG comes from its opening tag: width and height, else the viewBox; an attribute that only
// ends in "width" is not the width. Each file is read afresh.
class SvgSize : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSize, ReadsTheOpeningTagOfEachFile) {
    const SvgCase& c = GetParam();
    // The process id keeps test processes running side by side off each other's file. Cases within
    // one process share the name, which works because they run one after another.
    fs::path file = fs::temp_directory_path() / ("lg-svg-size-" + std::to_string(::getpid()) + ".svg");
    // Read twice with another file between, so that nothing of one reading carries into the next.
    for (int round = 0; round < 2; ++round) {
        {
            // The inner block closes the stream, so the text is on disk before ReadImageSize opens
            // the file.
            std::ofstream out(file);
            out << c.text;
        }
        glm::ivec2 pixels{0};
        EXPECT_EQ(ReadImageSize(file.string(), pixels), c.readable) << c.what;
        if (c.readable) {
            EXPECT_EQ(pixels, c.pixels) << c.what;
        }
        // The unnamed stream is destroyed at the end of this statement, so the new content is
        // complete before the next read. It replaces the case's text under the same path, so a
        // size remembered by path would show up as a wrong answer here or in the second round.
        std::ofstream(file) << R"(<svg width="7" height="9"></svg>)";
        glm::ivec2 other{0};
        EXPECT_TRUE(ReadImageSize(file.string(), other));
        EXPECT_EQ(other, glm::ivec2(7, 9));
    }
    fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    AssetInfo, SvgSize,
    ::testing::Values(
        SvgCase{"width and height",
                R"(<?xml version="1.0"?><svg xmlns="x" width="240" height="120.6">)",
                true,
                {240, 121}},
        SvgCase{
            "single quotes and spaces", "<svg  width = '64' height= '32' viewBox='0 0 1 1'>", true, {64, 32}},
        SvgCase{"viewBox only", R"(<svg viewBox="-10 0, 300.4 150">)", true, {300, 150}},
        SvgCase{"stroke-width is no width", R"(<svg stroke-width="3" viewBox="0 0 50 40">)", true, {50, 40}},
        SvgCase{"no size", R"(<svg xmlns="x"><rect width="5" height="5"/></svg>)", false, {0, 0}},
        SvgCase{"no svg tag", "<html></html>", false, {0, 0}}));

}  // namespace
}  // namespace lg

namespace lg {
namespace {

// The claimed length is separate from the body so that a case can state a length its bytes do not
// have. No pad byte is added: a caller with an odd body must append it, as the LIST case does.
std::string Chunk(const std::string& id, const std::string& body, uint32_t claimed) {
    return id + Little(claimed, 4) + body;
}

// Derives the byte rate and frame size from the other values: 22050 Hz, mono, 16 bits gives 44100
// bytes a second and 2 bytes a frame. Without extra the body is 16 bytes; extra lengthens it, and
// the chunk's stated length follows.
std::string Format(int format, int channels, uint32_t rate, int bits, const std::string& extra = "") {
    std::string body = Little(format, 2) + Little(channels, 2) + Little(rate, 4) +
                       Little(rate * channels * bits / 8, 4) + Little(channels * bits / 8, 2) +
                       Little(bits, 2) + extra;
    return Chunk("fmt ", body, static_cast<uint32_t>(body.size()));
}

// The stated size counts the four letters of WAVE and the chunks, but not the eight bytes before
// them.
std::string Riff(const std::string& chunks) {
    return "RIFF" + Little(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

struct WavCase {
    const char* what;
    std::string bytes;
    // Compared as the whole message, so rewording one in ParseWav means changing it here too.
    const char* problem;  // empty: playable
    uint64_t frames;
    int rate;
};

// A WAV's length is what its samples make, whatever the header claims; chunks are skipped with their pad
// byte; what the game cannot play is named.
TEST(WavInfo, LengthComesFromTheSamplesTheFileHolds) {
    // 44100 bytes are 22050 frames of 16-bit mono, one second at 22050 Hz.
    const std::string second(44100, '\0');
    // Frames are whole frames of the bytes present. Stereo at 24 bits takes 6 bytes a frame, so 6
    // * 480 bytes make 480; stereo at 16 bits takes 4, so 10 bytes make 2 and the last 2 bytes are
    // dropped. The interrupted recording claims nearly 4 GB yet counts only its 44100 bytes.
    const std::vector<WavCase> cases = {
        {"plain", Riff(Format(1, 1, 22050, 16) + Chunk("data", second, 44100)), "", 22050, 22050},
        {"interrupted recording", Riff(Format(1, 1, 22050, 16) + Chunk("data", second, 0xfffffff0u)), "",
         22050, 22050},
        {"odd chunk before the samples",
         Riff(Format(1, 1, 22050, 16) + Chunk("LIST", "abc", 3) + std::string(1, '\0') +
              Chunk("data", second, 44100)),
         "", 22050, 22050},
        {"longer format chunk",
         Riff(Format(0xFFFE, 2, 48000, 24, Little(22, 2) + std::string(22, '\0')) +
              Chunk("data", std::string(6 * 480, '\0'), 6 * 480)),
         "", 480, 48000},
        {"half a frame at the end", Riff(Format(1, 2, 8000, 16) + Chunk("data", std::string(10, '\0'), 10)),
         "", 2, 8000},
        {"float samples", Riff(Format(3, 1, 44100, 32) + Chunk("data", std::string(400, '\0'), 400)), "", 100,
         44100},
        {"samples before the format", Riff(Chunk("data", second, 44100) + Format(1, 1, 22050, 16)),
         "samples before their format", 0, 0},
        {"no samples", Riff(Format(1, 1, 22050, 16)), "no samples", 0, 0},
        {"empty samples", Riff(Format(1, 1, 22050, 16) + Chunk("data", "", 0)), "no samples", 0, 0},
        {"format cut short", Riff(Chunk("fmt ", "\x01\x00", 16)), "its format is cut short", 0, 0},
        {"compressed", Riff(Format(2, 1, 22050, 4) + Chunk("data", second, 44100)), "not PCM (format 2)", 0,
         0},
        {"no channels", Riff(Format(1, 0, 22050, 16) + Chunk("data", second, 44100)), "0 channels", 0, 0},
        {"zero rate", Riff(Format(1, 1, 0, 16) + Chunk("data", second, 44100)), "a rate of 0 Hz", 0, 0},
        {"odd sample size", Riff(Format(1, 1, 22050, 12) + Chunk("data", second, 44100)), "12 bits a sample",
         0, 0},
        {"not a WAV", "RIFF....AVI LIST", "not a WAV file", 0, 0},
    };
    for (const WavCase& c : cases) {
        std::istringstream in(c.bytes);
        WavInfo info;
        EXPECT_EQ(ParseWav(in, c.bytes.size(), info), c.problem) << c.what;
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(info.frames, c.frames) << c.what;
            EXPECT_EQ(info.rate, c.rate) << c.what;
        }
    }
}

struct PngCase {
    const char* what;
    std::string head;
    bool readable;
    glm::ivec2 pixels;
};

// The size of a PNG is read from its header alone; anything else is no PNG. An SVG's opening tag may come
// after a long comment.
TEST(ImageSize, PngHeadersAndLateSvgTags) {
    // In a PNG the height starts at byte 20, so the header cut to 20 bytes still has its width but
    // no height. 0x80000000 is one more than the largest width the format permits. The JPEG bytes
    // are given an explicit length and padded to 24, so it is their content and not a lack of
    // bytes that rules them out.
    const std::vector<PngCase> cases = {
        {"256 square", PngHeader(256, 256), true, {256, 256}},
        {"huge", PngHeader(30000, 30000), true, {30000, 30000}},
        {"zero wide", PngHeader(0, 10), false, {0, 0}},
        {"beyond what PNG allows", PngHeader(0x80000000u, 10), false, {0, 0}},
        {"another chunk first", PngHeader(10, 10, "tEXt"), false, {0, 0}},
        {"cut short", PngHeader(10, 10).substr(0, 20), false, {0, 0}},
        {"a JPEG named .png", std::string("\xff\xd8\xff\xe0", 4) + std::string(20, '\0'), false, {0, 0}},
    };
    for (const PngCase& c : cases) {
        glm::ivec2 pixels{0};
        // The second argument chooses the format: false here for PNG bytes, true below for SVG
        // text.
        EXPECT_EQ(ParseImageSize(c.head, false, pixels), c.readable) << c.what;
        if (c.readable) {
            EXPECT_EQ(pixels, c.pixels) << c.what;
        }
    }
    // The 20000 dashes push the svg tag far into the text, so a search limited to a short
    // beginning would miss it.
    std::string late =
        "<?xml version='1.0'?><!--" + std::string(20000, '-') + "--><svg width='30' height='20'>";
    glm::ivec2 pixels{0};
    EXPECT_TRUE(ParseImageSize(late, true, pixels));
    EXPECT_EQ(pixels, glm::ivec2(30, 20));
}

}  // namespace
}  // namespace lg
