/*
 * Checks the paths AssetPath builds for clips and pictures, with the letter's case either passed
 * in or read from the shared DataFeed::isUpperCase.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/AssetPath.h"
#include "data/DataFeed.h"

namespace lg {
namespace {

TEST(AssetPath, NamesEachKindOfAssetInItsFolder) {
    EXPECT_EQ(AssetPath::Spoken("ball"), "words/ball");
    EXPECT_EQ(AssetPath::Spoken("b"), "words/b");
    EXPECT_EQ(AssetPath::LetterName("b"), "alphabets/b");
    EXPECT_EQ(AssetPath::Picture("b", "ball"), "b/ball");
    EXPECT_EQ(AssetPath::LetterPicture("b", true), "alphabets/b");
    EXPECT_EQ(AssetPath::LetterPicture("b", false), "lower/b");
}

// Without the second argument the path depends on a static flag, so the test sets it before each
// call.
TEST(AssetPath, LetterPictureFollowsThePreference) {
    DataFeed::isUpperCase = true;
    EXPECT_EQ(AssetPath::LetterPicture("q"), "alphabets/q");
    DataFeed::isUpperCase = false;
    EXPECT_EQ(AssetPath::LetterPicture("q"), "lower/q");
}

}  // namespace
}  // namespace lg
