#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LetterDropTest.h"
#include "activities/letterdrop/PlayPhonicsController.h"
#include "data/DataFeed.h"
#include "platform/ParticleSystem.h"
#include "shell/Fading.h"
#include "shell/TurnCelebration.h"

namespace lg {
namespace {

// What a drop must leave alone when it is not right.
struct TurnState {
    std::string letter;
    glm::vec4 color;
    std::vector<int> waiting;
    std::vector<std::string> written;
    std::vector<float> writtenAlpha;
    std::vector<bool> halted;
};

class DropTest : public LetterDropTest {
  protected:
    TurnState State() const {
        TurnState s{Letter()->text, Letter()->color, PlayPhonicsController::optionsIndexList, {}, {}, {}};
        for (int k = 0; k < 4; ++k) {
            s.written.push_back(Receiving(k)->text);
            s.writtenAlpha.push_back(Receiving(k)->color.a);
            s.halted.push_back(Drop(k)->halt);
        }
        return s;
    }
    void ExpectUnchanged(const TurnState& before) const {
        TurnState now = State();
        EXPECT_EQ(now.letter, before.letter);
        EXPECT_EQ(now.color, before.color);
        EXPECT_EQ(now.waiting, before.waiting);
        EXPECT_EQ(now.written, before.written);
        EXPECT_EQ(now.writtenAlpha, before.writtenAlpha);
        EXPECT_EQ(now.halted, before.halted);
    }
};

class FourDropsTest : public DropTest, public ::testing::WithParamInterface<bool> {};

// Four right drops in a row, in both letter cases: each writes its letter on its picture in the colour the
// letter had while dragged (and keeps it while the others follow), swings that hanger, says the word on the
// logo's source, and offers one of the waiting letters in a colour among red, orange and pink.
TEST_P(FourDropsTest, EachRightDropWritesItsLetterInItsColourAndOffersTheNext) {
    const bool upper = GetParam();
    OpenLetterDrop(upper);
    std::vector<std::pair<int, TurnState>> done;
    for (int drop = 0; drop < 4; ++drop) {
        SCOPED_TRACE("drop " + std::to_string(drop));
        TurnState before = State();
        int k = PictureOf(before.letter);
        ASSERT_GE(k, 0);
        double start = Game().Now();
        DropLetterOn(k);

        EXPECT_EQ(Receiving(k)->text, before.letter);
        EXPECT_TRUE(SameColor(Receiving(k)->color, glm::vec4(glm::vec3(before.color), 1.0f)));
        EXPECT_FALSE(Drop(k)->halt);
        std::vector<PlayRecord> words = Heard("words/" + Word(k), start);
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0].source, "BrambloLogo");
        EXPECT_TRUE(words[0].oneShot);
        done.push_back({k, before});
        for (auto& [matched, then] : done) {
            EXPECT_EQ(Receiving(matched)->text, then.letter);
            EXPECT_TRUE(SameColor(Receiving(matched)->color, glm::vec4(glm::vec3(then.color), 1.0f)));
        }

        if (drop == 3) {
            EXPECT_TRUE(PlayPhonicsController::optionsIndexList.empty());
            break;
        }
        std::string offered = Letter()->text;
        EXPECT_NE(offered, before.letter);
        EXPECT_EQ(PlayPhonicsController::optionsIndexList.size(), before.waiting.size() - 1);
        std::set<std::string> waiting;
        for (int index : before.waiting) waiting.insert(DataFeed::PHONIC_LETTERS[static_cast<size_t>(index)]);
        std::string small = offered;
        small[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(small[0])));
        EXPECT_TRUE(waiting.count(small)) << offered;
        EXPECT_EQ(offered == small, !upper) << offered;
        EXPECT_TRUE(IsLetterColor(Letter()->color));
    }
}

INSTANTIATE_TEST_SUITE_P(LetterCase, FourDropsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Capitals" : "SmallLetters"; });

// Over six turns the offered letters are coloured afresh each time: all of red, orange and pink come up, and
// never white.
TEST_F(DropTest, OfferedLettersTakeEveryLetterColourButWhite) {
    OpenLetterDrop();
    std::set<int> seen;
    for (int turn = 0; turn < 6; ++turn) {
        for (int drop = 0; drop < 4; ++drop) {
            glm::vec4 color = Letter()->color;
            ASSERT_TRUE(IsLetterColor(color));
            for (int c = 0; c < 3; ++c)
                if (SameColor(color, DataFeed::colors[static_cast<size_t>(c)])) seen.insert(c);
            ASSERT_GE(DropRight(), 0);
        }
        Game().Advance(2.2);
    }
    EXPECT_EQ(seen.size(), 3u);
}

// A drop on a picture of another letter says one encouragement clip on the shared voice and changes
// nothing: not the letter, its colour, the letters waiting, the pictures or their hangers.
TEST_F(DropTest, WrongDropEncouragesAndChangesNothing) {
    OpenLetterDrop();
    Game().Advance(1.5);
    TurnState before = State();
    int wrong = WrongPictureFor(before.letter);
    double start = Game().Now();
    DropLetterOn(wrong);
    ExpectUnchanged(before);
    std::vector<PlayRecord> encouraged = Heard("encourage/", start);
    ASSERT_EQ(encouraged.size(), 1u);
    EXPECT_EQ(encouraged[0].source, "AudioObject");
    EXPECT_TRUE(Heard("words/" + Word(wrong), start).empty());
    EXPECT_TRUE(Icons().empty());
}

// Once a picture shows its letter, dropping the next letter on it is a wrong drop like any other.
TEST_F(DropTest, DropOnAnAlreadyMatchedPictureIsWrong) {
    OpenLetterDrop();
    int matched = DropRight();
    ASSERT_GE(matched, 0);
    Game().Advance(1.5);
    TurnState before = State();
    double start = Game().Now();
    DropLetterOn(matched);
    ExpectUnchanged(before);
    EXPECT_EQ(Heard("encourage/", start).size(), 1u);
    EXPECT_TRUE(Heard("words/" + Word(matched), start).empty());
}

// Letting go over the grass between the pictures and the letter removes the copy and does nothing else: no
// sound but the letter's own, said when it was pressed.
TEST_F(DropTest, DropOutsideEveryPictureOnlyRemovesTheCopy) {
    OpenLetterDrop();
    Game().Advance(1.5);
    TurnState before = State();
    std::string sound = "words/" + std::string(1, static_cast<char>(std::tolower(before.letter[0])));
    double start = Game().Now();
    glm::vec2 grass = Game().ScreenOf(glm::vec3(1.6f, 0.1f, 0.0f));
    glm::vec2 from = Game().ScreenOf(LetterObject());
    Game().Down(from);
    Game().Step();
    for (int i = 1; i <= 10; ++i) {
        Game().Move(from + (grass - from) * (static_cast<float>(i) / 10.0f));
        Game().Step();
    }
    EXPECT_EQ(Icons().size(), 1u);
    Game().Up(grass);
    Game().Step();
    EXPECT_TRUE(Icons().empty());
    ExpectUnchanged(before);
    std::vector<std::string> heard = Game().PlayedSince(start);
    EXPECT_EQ(heard, std::vector<std::string>{sound});
}

// Two fingers at once: one lets go on the right picture while the other still drags; the drop counts, and
// the other finger's copy stays until it too lets go.
TEST_F(DropTest, RightDropWhileAnotherFingerDrags) {
    OpenLetterDrop();
    std::string letter = Letter()->text;
    int right = PictureOf(letter);
    ASSERT_GE(right, 0);
    glm::vec2 from = Game().ScreenOf(LetterObject());
    glm::vec2 target = Game().ScreenOf(Picture(right));
    glm::vec2 grass = Game().ScreenOf(glm::vec3(-1.6f, 0.1f, 0.0f));
    Game().Down(from, 0);
    Game().Down(from + glm::vec2(0.0f, 6.0f), 1);
    Game().Step();
    for (int i = 1; i <= 10; ++i) {
        float f = static_cast<float>(i) / 10.0f;
        Game().Move(from + (grass - from) * f, 0);
        Game().Move(from + (target - from) * f, 1);
        Game().Step();
    }
    Game().Up(target, 1);
    Game().Step();
    EXPECT_EQ(Receiving(right)->text, letter);
    EXPECT_EQ(Receiving(right)->color.a, 1.0f);
    EXPECT_EQ(PlayPhonicsController::optionsIndexList.size(), 2u);
    EXPECT_EQ(Icons().size(), 1u);
    Game().Up(grass, 0);
    Game().Step();
    EXPECT_TRUE(Icons().empty());
}

// After the fourth right drop the shared voice praises once, 1 s later, and the scene reloads once, 2 s
// later, into a new turn without the entry fade.
TEST_F(DropTest, FourthRightDropPraisesAfterOneSecondAndReloadsAfterTwo) {
    OpenLetterDrop();
    std::vector<double> loads;
    GetWorld().AddListener([&](const std::string& kind, const std::string& name) {
        if (kind == "scene" && name == "LetterDrop") loads.push_back(Game().Now());
    });
    std::string lastWord;
    for (int drop = 0; drop < 4; ++drop) {
        int k = DropRight();
        ASSERT_GE(k, 0);
        lastWord = Word(k);
    }
    std::vector<PlayRecord> said = Heard("words/" + lastWord);
    ASSERT_FALSE(said.empty());
    double dropped = said.back().time;
    EXPECT_TRUE(Heard("praise/").empty());

    // Nothing is left to drag: the large letter is blank, and dropping it once more says and starts nothing.
    EXPECT_TRUE(Letter()->text.empty());
    DropLetterOn(PictureOf(lastWord.substr(0, 1)));
    EXPECT_EQ(Heard("words/" + lastWord).size(), said.size());
    EXPECT_TRUE(Heard("encourage/", dropped).empty());

    ASSERT_TRUE(Game().AdvanceUntil([&] { return !loads.empty(); }, 3.0));
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NEAR(loads[0] - dropped, 2.0, 1e-6);
    std::vector<PlayRecord> praise = Heard("praise/");
    ASSERT_EQ(praise.size(), 1u);
    EXPECT_NEAR(praise[0].time - dropped, 1.0, 1e-6);
    EXPECT_EQ(praise[0].source, "AudioObject");

    Game().Step();
    EXPECT_FALSE(DataFeed::enableFading);
    EXPECT_FALSE(Game().FindAny("Fade")->GetComponent<Fading>()->Enabled());
    EXPECT_EQ(PlayPhonicsController::optionsIndexList.size(), 3u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Receiving(k)->color.a, 0.0f);
}

// The fourth right drop sets golden sparkles off from the large letter, and its emptied coin pops away
// instead of standing blank until the reload.
TEST_F(DropTest, FourthRightDropSetsOffSparklesAndTheEmptyCoinPopsAway) {
    OpenLetterDrop();
    auto* celebration = Game().FindAny("Celebration")->GetComponent<TurnCelebration>();
    GameObject* coin = Game().Find("LetterBacking");
    for (int drop = 0; drop < 3; ++drop) ASSERT_GE(DropRight(), 0);
    EXPECT_FALSE(celebration->HasCelebrated()) << "only the end of the turn celebrates";
    ASSERT_GE(DropRight(), 0);
    EXPECT_TRUE(celebration->HasCelebrated());
    Game().Advance(0.4);
    EXPECT_GT(celebration->sparkles->ParticleCount(), 20);
    EXPECT_LT(glm::distance(celebration->sparkles->gameObject->Position(), Letter()->gameObject->Position()),
              0.01f);
    EXPECT_LT(coin->localScale.x, 0.05f) << "no blank coin";
    Game().Advance(1.5);
    EXPECT_EQ(celebration->sparkles->ParticleCount(), 0) << "the burst is over before the reload";
}

class SwingTest : public DropTest, public ::testing::WithParamInterface<double> {};

// A right drop swings its hanger between 8 and -8 degrees; the swing is asked to stop after 3 s and comes to
// rest only when the hanger next passes within about 0.57 degrees of upright, and stays there.
TEST_P(SwingTest, SwingStopsOnlyAfterThreeSecondsAndNearUpright) {
    OpenLetterDrop();
    Game().Advance(GetParam());
    int k = DropRight();
    ASSERT_GE(k, 0);
    double dropped = Heard("words/" + Word(k)).back().time;
    DropMe* drop = Drop(k);
    GameObject* hanger = drop->container;

    float widest = 0.0f;
    while (!drop->halt && Game().Now() < dropped + 6.0) {
        widest = std::max(widest, std::abs(hanger->AngleZ()));
        Game().Step();
    }
    ASSERT_TRUE(drop->halt);
    double rested = Game().Now();
    EXPECT_GE(rested - dropped, 3.0);
    // Upright comes round twice a swing, so the rest follows the stop within half a swing.
    EXPECT_LE(rested - dropped, 3.0 + 3.14159265 / 2.5 + 2.0 / 60.0);
    EXPECT_GT(widest, 7.0f);
    EXPECT_LE(widest, 8.0f + 1e-3f);
    float angle = hanger->AngleZ();
    EXPECT_LE(std::abs(angle), 0.58f);
    EXPECT_TRUE(drop->wave);

    Game().Advance(1.0);
    EXPECT_TRUE(drop->halt);
    EXPECT_EQ(hanger->AngleZ(), angle);
}

INSTANTIATE_TEST_SUITE_P(Phases, SwingTest, ::testing::Values(0.0, 0.45, 1.1, 1.7));

}  // namespace
}  // namespace lg
