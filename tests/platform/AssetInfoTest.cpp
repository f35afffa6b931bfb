#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/AssetInfo.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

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
    fs::path file = fs::temp_directory_path() / ("lg-svg-size-" + std::to_string(::getpid()) + ".svg");
    // Read twice with another file between, so that nothing of one reading carries into the next.
    for (int round = 0; round < 2; ++round) {
        {
            std::ofstream out(file);
            out << c.text;
        }
        glm::ivec2 pixels{0};
        EXPECT_EQ(ReadImageSize(file.string(), pixels), c.readable) << c.what;
        if (c.readable) {
            EXPECT_EQ(pixels, c.pixels) << c.what;
        }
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
