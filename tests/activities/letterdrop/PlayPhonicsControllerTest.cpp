#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "LetterDropTest.h"
#include "activities/letterdrop/PlayPhonicsController.h"
#include "data/DataFeed.h"
#include "shell/Fading.h"

namespace lg {
namespace {

std::string InCase(std::string text, bool upper) {
    for (char& c : text)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class TurnSetUpTest : public LetterDropTest, public ::testing::WithParamInterface<bool> {};

// Over thirteen turns (the pool runs through the alphabet and refills), every turn hangs four different
// letters, each picture a word that begins with its letter (so x never shows the box), the letter waits
// invisible on its picture, and the large letter is one of the four, in the letter case and a letter colour.
TEST_P(TurnSetUpTest, EveryTurnHangsFourLettersEachWithAWordThatBeginsWithIt) {
    const bool upper = GetParam();
    OpenLetterDrop(upper);
    std::set<std::string> seen;
    for (int turn = 0; turn < 13; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        std::set<std::string> letters;
        for (int k = 0; k < 4; ++k) {
            Text* receiving = Receiving(k);
            ASSERT_NE(receiving, nullptr);
            std::string word = Word(k);
            ASSERT_FALSE(word.empty());
            EXPECT_EQ(receiving->text, InCase(word.substr(0, 1), upper)) << word;
            EXPECT_EQ(receiving->color.a, 0.0f);
            letters.insert(InCase(receiving->text, false));
            seen.insert(word);
        }
        EXPECT_EQ(letters.size(), 4u);

        Text* letter = Letter();
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->text, InCase(letter->text, upper));
        EXPECT_TRUE(letters.count(InCase(letter->text, false))) << letter->text;
        EXPECT_TRUE(IsLetterColor(letter->color));

        // The three letters still to come are the other three of the pictures.
        std::set<std::string> waiting;
        for (int index : PlayPhonicsController::optionsIndexList)
            waiting.insert(DataFeed::PHONIC_LETTERS[static_cast<size_t>(index)]);
        waiting.insert(InCase(letter->text, false));
        EXPECT_EQ(waiting, letters);

        Game().Open("LetterDrop");
    }
    EXPECT_FALSE(seen.count("box"));
}

INSTANTIATE_TEST_SUITE_P(LetterCase, TurnSetUpTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Capitals" : "SmallLetters"; });

// The entry fade runs exactly when the screen is entered with the fade flag set.
TEST_F(LetterDropTest, EntryFadeFollowsTheFadeFlag) {
    OpenLetterDrop();
    GameObject* fade = Game().FindAny("Fade");
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->GetComponent<Fading>()->Enabled());

    DataFeed::enableFading = false;
    Game().Open("LetterDrop");
    fade = Game().FindAny("Fade");
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->GetComponent<Fading>()->Enabled());
}

}  // namespace
}  // namespace lg
