/*
 * Runs InShownCase over short texts with the shared case flag on and off, covering multi-character
 * words and the empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataFeed.h"
#include "data/LetterCase.h"

namespace lg {
namespace {

struct ShownCase {
    bool upper;
    std::string text;
    std::string shown;
};

class LetterCaseShown : public ::testing::TestWithParam<ShownCase> {
  protected:
    // The flag is static, so without this reset an upper-case run would carry over into tests that
    // follow.
    void TearDown() override { DataFeed::isUpperCase = false; }
};

TEST_P(LetterCaseShown, FollowsThePreference) {
    DataFeed::isUpperCase = GetParam().upper;
    EXPECT_EQ(InShownCase(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, LetterCaseShown,
                         ::testing::Values(ShownCase{true, "b", "B"}, ShownCase{false, "B", "b"},
                                           ShownCase{true, "x-ray fish", "X-RAY FISH"},
                                           ShownCase{false, "Zoo", "zoo"}, ShownCase{true, "", ""}));

}  // namespace
}  // namespace lg
