// The letters' sounds as a phonics teacher says them: a stop is its burst with hardly any "uh" after it, a
// held sound rings on by itself, a vowel is short, and letters that share a sound share its clip.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ContentCheck.h"
#include "data/AssetPath.h"

namespace lg::content {
namespace {

struct PhonicRule {
    std::vector<std::string> letters;
    double shortest;  // seconds
    double longest;
};

std::optional<WavData> Sound(const std::string& letter) {
    return ReadWav(std::string(LG_TEST_CONTENT) + "/" + AssetPath::Spoken(letter) + ".wav");
}

TEST(ContentPhonics, StopsAreShortHeldSoundsRingOnAndVowelsAreShort) {
    const std::vector<PhonicRule> rules = {
        // A stop (and h, j, w, y) with the whole vowel after it ("duh") runs past 0.19 s; q is /kw/.
        {{"b", "c", "d", "g", "h", "j", "k", "p", "t", "w", "y"}, 0.08, 0.19},
        {{"q", "x"}, 0.12, 0.3},
        // Held sounds said for a good while, and nothing after them.
        {{"f", "m", "n", "r", "s", "z"}, 0.2, 0.4},
        {{"a", "e", "i", "o", "u"}, 0.08, 0.3},
    };
    for (const PhonicRule& rule : rules)
        for (const std::string& letter : rule.letters) {
            SCOPED_TRACE(letter);
            auto wav = Sound(letter);
            ASSERT_TRUE(wav.has_value());
            EXPECT_GE(wav->Seconds(), rule.shortest);
            EXPECT_LE(wav->Seconds(), rule.longest);
        }
}

TEST(ContentPhonics, CAndKMakeTheVerySameSound) {
    auto c = Sound("c");
    auto k = Sound("k");
    ASSERT_TRUE(c && k);
    EXPECT_EQ(c->samples, k->samples);
}

}  // namespace
}  // namespace lg::content
