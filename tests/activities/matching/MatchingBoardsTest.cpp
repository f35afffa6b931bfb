/*
 * Runs one set of tests against both the straight-line and the free-hand matching activity, and
 * one more test that alternates them to follow the letter pool they share. A test opens a board,
 * draws lines with simulated presses, moves and releases, and then reads the controller's own
 * lists: slots still to be joined in objectList, joined ones in finalLeftList and finalRightList.
 * The controller belongs to its board, so it is fetched again after each opening. The pool in
 * DataFeed outlives the boards, and each new board takes three letters from it.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Game.h"
#include "activities/matching/MatchingTestSupport.h"
#include "data/Column.h"
#include "data/DataFeed.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace lg {
namespace {

// What both matching activities do alike: the board, the reach of a press and a release, how pairs are
// booked, the back key, and a press that takes over from a line still out.
template <class Activity>
class BothMatchingTest : public MatchingTest<Activity> {};
using Activities = ::testing::Types<StraightLine, FreeLine>;
// Each typed test below runs once per activity. The fixture's base depends on the type parameter,
// so inherited helpers have to be reached through this->.
TYPED_TEST_SUITE(BothMatchingTest, Activities);

// Not a typed fixture, because its test switches between the two scenes itself; StraightLine only
// fills the base's type parameter.
class MatchingPoolTest : public MatchingTest<StraightLine> {};

TEST_F(MatchingPoolTest, BoardsOfBothActivitiesUseNewLettersUntilThePoolIsRefilledAtTwo) {
    std::set<std::string> seen;
    // Eight boards of three use 24 of the 26 letters. The two left over cannot fill a ninth board,
    // so nine is the first count that crosses the refill.
    for (int board = 1; board <= 9; ++board) {
        // The two activities take turns, drawing from the one pool.
        bool straight = board % 2 == 1;
        OpenAgain(straight ? StraightLine::kScene : FreeLine::kScene);
        std::array<std::string, 3> phonics;
        // The scenes carry different controller types, so the letters are copied out here and the
        // checks below need not know which activity dealt them.
        if (straight)
            phonics = Game().Find("Main Camera")->GetComponent<MatchingController>()->phonics;
        else
            phonics = Game().Find("Main Camera")->GetComponent<MatchingControllerFreeLine>()->phonics;
        std::set<std::string> letters(phonics.begin(), phonics.end());
        EXPECT_EQ(letters.size(), 3u) << "board " << board;
        if (board <= 8) {
            for (const std::string& letter : letters) EXPECT_TRUE(seen.insert(letter).second) << letter;
            // The pool shrinks by three a board: 23 letters after the first, 2 after the eighth.
            EXPECT_EQ(DataFeed::matchingList.size(), 26u - 3u * board);
        } else {
            // Two letters were left: the pool was refilled with all 26 before this board was drawn.
            EXPECT_EQ(DataFeed::matchingList.size(), 23u);
        }
        // Drawn letters must be gone from the pool on every board, including the one dealt
        // straight after the refill.
        for (const std::string& letter : letters)
            EXPECT_EQ(std::count(DataFeed::matchingList.begin(), DataFeed::matchingList.end(), letter), 0);
    }
    // The ninth board may repeat earlier letters and is not recorded, which leaves 8 x 3 = 24
    // different ones.
    EXPECT_EQ(seen.size(), 24u);
}

TYPED_TEST(BothMatchingTest, EachLetterSlotShowsItsLetterAndThePicturesBeginWithThem) {
    this->OpenBoard();
    for (int board = 0; board < 6; ++board) {
        auto* c = this->Board();
        // Pictures may hang in another order than the letters, so the two sides are compared as
        // unordered collections rather than slot by slot.
        std::multiset<char> pictureLetters, boardLetters;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(SpriteNameOf(c->leftObjects[i]), c->phonics[i]);
            boardLetters.insert(c->phonics[i][0]);
            std::string word = SpriteNameOf(c->rightObjects[i]);
            ASSERT_FALSE(word.empty());
            pictureLetters.insert(word[0]);
            // The picture comes from the folder of its letter, and its row is one of the board's rows.
            auto* sprite = c->rightObjects[i]->template GetComponent<SpriteRenderer>();
            // A picture whose word is "cat" must have the path "c/cat".
            EXPECT_EQ(sprite->sprite->path, std::string(1, word[0]) + "/" + word);
        }
        EXPECT_EQ(pictureLetters, boardLetters);
        ASSERT_EQ(c->objectDataRows.size(), 3u);
        // Unlike the pictures, the data rows do keep the order of the letters, so row i belongs to
        // letter slot i.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(c->objectDataRows[i].Text(Column::PhonicLetter), c->phonics[i]);
        this->OpenBoard();
    }
}

TYPED_TEST(BothMatchingTest, PressWithinReachOfTwoSlotsStartsFromTheFirstInTheList) {
    this->OpenBoard();
    auto* c = this->Board();
    // Rows stand 2.8 apart: halfway between two slots both are 1.4 away.
    struct Case {
        GameObject* upper;
        GameObject* lower;
    } cases[] = {{c->leftObjects[0], c->leftObjects[1]},
                 {c->leftObjects[1], c->leftObjects[2]},
                 {c->rightObjects[0], c->rightObjects[1]}};
    // The same rule is checked in both columns, since a line may start from a picture as well as
    // from a letter.
    for (const Case& k : cases) {
        glm::vec3 between = (k.upper->Position() + k.lower->Position()) * 0.5f;
        // Makes sure the lower slot is in reach too. If it were not, the upper one would win
        // without the order of the list being tested at all.
        ASSERT_LT(PlanarDistance(between, k.lower->Position()), kMatchingHitRadius);
        this->Press(between);
        EXPECT_EQ(c->sourceObject, k.upper);
        ASSERT_EQ(this->LineObjects().size(), 1u);
        // A line is named after the first letter of its slot's sprite, so one begun on a picture
        // of "cat" is "LineDraw_c".
        EXPECT_EQ(this->LineObjects()[0]->name, "LineDraw_" + SpriteNameOf(k.upper).substr(0, 1));
        // Letting go over empty space removes the line, so the next case starts with none.
        this->Release(glm::vec3(0.0f, 4.5f, 0.0f));
        EXPECT_TRUE(this->LineObjects().empty());
    }
}

TYPED_TEST(BothMatchingTest, ReleaseAtExactlyTheHitRadiusFromThePartnerMisses) {
    struct Case {
        float offset;
        bool pairs;
    } cases[] = {{1.5f, false}, {1.49f, true}, {-1.49f, true}};
    // The comparison with the radius is strict: 1.5 away misses while 1.49 pairs, and the negative
    // offset shows that the side does not matter.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offset);
        this->OpenBoard();
        auto* c = this->Board();
        GameObject* letter = c->leftObjects[0];
        // At x = 4 the partner's centre and the release point are whole screen pixels, so the distance is
        // exact.
        GameObject* partnerSlot = this->PartnerOf(letter);
        // Has to follow OpenBoard and come before the position is read, so that the line is aimed
        // at the moved slot.
        partnerSlot->localPosition.x = 4.0f;
        glm::vec3 partner = partnerSlot->Position();
        this->DrawLine(letter->Position(), partner + glm::vec3(k.offset, 0.0f, 0.0f));
        EXPECT_EQ(c->finalLeftList.size(), k.pairs ? 1u : 0u);
        // A pair takes both its slots out of the six, leaving four, and its line stays on the
        // board. A miss leaves all six and no line.
        EXPECT_EQ(c->objectList.size(), k.pairs ? 4u : 6u);
        EXPECT_EQ(this->LineObjects().size(), k.pairs ? 1u : 0u);
    }
}

TYPED_TEST(BothMatchingTest, ReleaseNearAWrongPictureAndThePartnerStillMakesThePair) {
    this->OpenBoard();
    auto* c = this->Board();
    // The partner of the letter whose picture is in the middle row; the upper picture is walked first.
    GameObject* partner = c->rightObjects[1];
    // Searched from the picture back to the letter, because the test needs a partner that stands
    // second in the list.
    GameObject* letter = nullptr;
    for (GameObject* l : c->leftObjects)
        if (SameFirstLetter(SpriteNameOf(l), SpriteNameOf(partner))) letter = l;
    ASSERT_NE(letter, nullptr);
    // The point is equally far from both pictures. A search that stopped at the first picture in
    // reach would find the wrong one and call this a miss, so the walk has to go on until it meets
    // the partner.
    glm::vec3 between = (c->rightObjects[0]->Position() + partner->Position()) * 0.5f;
    this->DrawLine(letter->Position(), between);
    ASSERT_EQ(c->finalRightList.size(), 1u);
    EXPECT_EQ(c->finalRightList[0], partner);
    EXPECT_EQ(c->destinationObject, partner);
}

TYPED_TEST(BothMatchingTest, LineStartedOnAPictureIsBookedLetterFirst) {
    this->OpenBoard();
    auto* c = this->Board();
    GameObject* picture = c->rightObjects[2];
    GameObject* letter = nullptr;
    for (GameObject* l : c->leftObjects)
        if (SameFirstLetter(SpriteNameOf(l), SpriteNameOf(picture))) letter = l;
    ASSERT_NE(letter, nullptr);
    // Drawn backwards, from picture to letter; the lists must still hold the letter on the left
    // and the picture on the right.
    this->DrawLine(picture->Position(), letter->Position());
    ASSERT_EQ(c->finalLeftList.size(), 1u);
    EXPECT_EQ(c->finalLeftList[0], letter);
    EXPECT_EQ(c->finalRightList[0], picture);
    EXPECT_EQ(std::count(c->objectList.begin(), c->objectList.end(), letter), 0);
    EXPECT_EQ(std::count(c->objectList.begin(), c->objectList.end(), picture), 0);
    // The line runs from the picture's centre to the letter's.
    ASSERT_EQ(c->lines.size(), 1u);
    // Only x and y are compared, so the depth at which the line is drawn plays no part.
    EXPECT_EQ(glm::vec2(c->lines[0]->GetPosition(0)), glm::vec2(picture->Position()));
    EXPECT_EQ(glm::vec2(c->lines[0]->GetPosition(1)), glm::vec2(letter->Position()));
    EXPECT_EQ(this->LineObjects()[0]->name, "LineDraw_" + SpriteNameOf(picture).substr(0, 1));
}

TYPED_TEST(BothMatchingTest, TwoLettersOrTwoPicturesNeverPair) {
    this->OpenBoard();
    auto* c = this->Board();
    // The three lines can follow one another on one board because a miss uses up no slot: after
    // them all six are still waiting.
    this->DrawLine(c->leftObjects[0]->Position(), c->leftObjects[1]->Position());
    this->DrawLine(c->rightObjects[2]->Position(), c->rightObjects[1]->Position());
    this->DrawLine(c->leftObjects[2]->Position(), this->WrongPictureFor(c->leftObjects[2])->Position());
    EXPECT_TRUE(c->finalLeftList.empty());
    EXPECT_EQ(c->objectList.size(), 6u);
    EXPECT_TRUE(this->LineObjects().empty());
}

TYPED_TEST(BothMatchingTest, BackKeyOpensTheMenuInEveryState) {
    enum class State { Idle, Drawing, AfterTwoPairs, FinalAnimation };
    for (State state : {State::Idle, State::Drawing, State::AfterTwoPairs, State::FinalAnimation}) {
        SCOPED_TRACE(static_cast<int>(state));
        // The back key has left the board by the end of each pass, so every state needs a board of
        // its own.
        this->OpenBoard();
        auto* c = this->Board();
        if (state == State::Drawing) {
            this->Press(c->leftObjects[0]->Position());
            this->MoveFinger(glm::vec3(0.0f));
            ASSERT_TRUE(c->isMousePressed);
        }
        if (state == State::AfterTwoPairs) {
            this->JoinPair(c->leftObjects[0]);
            this->JoinPair(c->leftObjects[1]);
        }
        if (state == State::FinalAnimation) {
            this->JoinAllPairs();
            this->Game().Advance(1.0);
        }
        this->Game().Escape();
        this->Game().Step();
        EXPECT_EQ(this->GetWorld().Scenes().ActiveName(), "MainMenu");
    }
}

TYPED_TEST(BothMatchingTest, PressAfterALostTouchRemovesTheAbandonedLine) {
    // On a phone a cancelled touch is neither a press nor a release: the line stays out until the next press.
    HeadlessGame::Options options;
    options.contentRoot = LG_TEST_CONTENT;
    options.touchDevice = true;
    // Replaces the game with one built as a touch device. The new game has a world of its own, so
    // the scenes must be registered again before a board can open.
    this->game = std::make_unique<HeadlessGame>(std::move(options));
    RegisterScenes(this->GetWorld());
    this->OpenBoard();
    auto* c = this->Board();
    ASSERT_TRUE(c->isTouchDevice);
    GameObject* first = c->leftObjects[0];
    GameObject* second = c->leftObjects[2];
    this->Press(first->Position());
    this->MoveFinger(glm::vec3(-2.0f, 1.0f, 0.0f));
    // The cancel goes straight into the input queue, and no release is sent with it. That is what
    // leaves the controller believing the finger is still down.
    this->GetWorld().GetInput().Push(
        {InputEvent::Type::Cancel, 0, this->Game().ScreenOf(glm::vec3(-2, 1, 0))});
    this->Game().Step();
    ASSERT_TRUE(c->isMousePressed);
    ASSERT_EQ(this->LineObjects().size(), 1u);

    this->Press(second->Position());
    this->Game().Step();
    auto lines = this->LineObjects();
    // One line, not two: the second press has to remove the abandoned line before it starts its
    // own.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->name, "LineDraw_" + SpriteNameOf(second));
    EXPECT_EQ(c->sourceObject, second);
    // The new line pairs as usual.
    this->MoveFinger(this->PartnerOf(second)->Position());
    this->Release(this->PartnerOf(second)->Position());
    EXPECT_EQ(c->finalLeftList.size(), 1u);
    EXPECT_EQ(this->LineObjects().size(), 1u);
}

}  // namespace
}  // namespace lg
