/*
 * Plays the straight-line matching board through a headless game and checks the controller's
 * lists, lines and sparkles after simulated finger input. Tests open a board, fetch its controller
 * with Board(), then press, move and release at world points, with one game frame run per helper
 * action. Letters are in leftObjects, the colours still free in colorsList, and completed pairs in
 * lines, finalLeftList and finalRightList, which share one index. The last test follows the timed
 * ending that begins with the third pair.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/matching/MatchingTestSupport.h"
#include "data/DataFeed.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"

namespace lg {
namespace {

// The three colours a board starts with. Their components are exactly 0 or 1, so comparing them
// with == is reliable.
const glm::vec4 kCyan(0, 1, 1, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1);

class MatchingControllerTest : public MatchingTest<StraightLine> {
  protected:
    // Whether two colour lists hold the same colours, in any order.
    static bool SameColours(std::vector<glm::vec4> a, std::vector<glm::vec4> b) {
        // glm::vec4 has no operator<, so sorting needs this order: the four components are
        // compared in turn, r first.
        auto less = [](const glm::vec4& x, const glm::vec4& y) {
            return std::lexicographical_compare(&x[0], &x[0] + 4, &y[0], &y[0] + 4);
        };
        // Both lists are copies, so sorting leaves the controller's list untouched. Repeats count:
        // cyan, cyan, blue does not equal cyan, blue, blue.
        std::sort(a.begin(), a.end(), less);
        std::sort(b.begin(), b.end(), less);
        return a == b;
    }
};

TEST_F(MatchingControllerTest, LineRunsFromTheSlotCentreAndFollowsTheFingerFromTheNextFrame) {
    OpenBoard();
    MatchingController* c = Board();
    GameObject* letter = c->leftObjects[1];
    // Pressed off-centre on purpose: the line must still start at the slot's centre, with z set to
    // 1.
    Press(letter->Position() + glm::vec3(0.6f, 0.3f, 0.0f));
    ASSERT_EQ(LineObjects().size(), 1u);
    EXPECT_TRUE(c->isMousePressed);
    EXPECT_EQ(c->pos1, glm::vec3(glm::vec2(letter->Position()), 1.0f));
    for (glm::vec3 finger : {glm::vec3(-3.0f, 0.5f, 0.0f), glm::vec3(1.0f, -2.0f, 0.0f)}) {
        MoveFinger(finger);
        EXPECT_EQ(c->lineRenderer->GetPosition(0), c->pos1);
        EXPECT_NEAR(c->lineRenderer->GetPosition(1).x, finger.x, 1e-4f);
        EXPECT_NEAR(c->lineRenderer->GetPosition(1).y, finger.y, 1e-4f);
        EXPECT_EQ(c->lineRenderer->GetPosition(1).z, 1.0f);
    }
    EXPECT_EQ(c->lineRenderer->startColor, c->c1);
    EXPECT_EQ(c->lineRenderer->endColor, c->c1);
    EXPECT_EQ(c->lineRenderer->material, c->lineMaterial);
    EXPECT_EQ(c->lineRenderer->PositionCount(), 2);
}

TEST_F(MatchingControllerTest, FailedAttemptsFreeNoColourAndBookNothing) {
    OpenBoard();
    MatchingController* c = Board();
    GameObject* letter = c->leftObjects[0];
    const std::vector<glm::vec4> all = {kCyan, kBlue, kGreen};
    // On a wrong picture, on nothing, on another letter.
    for (glm::vec3 miss :
         {WrongPictureFor(letter)->Position(), glm::vec3(0.0f, -4.0f, 0.0f), c->leftObjects[2]->Position()}) {
        // A whole press, drag and release. Each miss must leave the board as it was, since the
        // next one starts from the same letter.
        DrawLine(letter->Position(), miss);
        EXPECT_TRUE(SameColours(c->colorsList, all));
        EXPECT_EQ(c->objectList.size(), 6u);
        EXPECT_TRUE(c->finalLeftList.empty());
        EXPECT_TRUE(c->lines.empty());
        EXPECT_TRUE(LineObjects().empty());
    }
    JoinPair(letter);
    ASSERT_EQ(c->lines.size(), 1u);
    // The colour is read from the line because the test does not assume which one is picked. It
    // must be one of the three and no longer be free.
    glm::vec4 taken = c->lines[0]->startColor;
    EXPECT_EQ(c->lines[0]->endColor, taken);
    ASSERT_EQ(c->colorsList.size(), 2u);
    EXPECT_EQ(std::count(c->colorsList.begin(), c->colorsList.end(), taken), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), taken), 1);
}

TEST_F(MatchingControllerTest, ThreeFinalLinesAreCyanBlueAndGreenOnEveryBoard) {
    OpenBoard();
    for (int board = 0; board < 5; ++board) {
        // Fetched again on each pass, because OpenBoard at the end of the loop puts up a new
        // board.
        MatchingController* c = Board();
        for (GameObject* letter : c->leftObjects) {
            // A failed try comes before every join, so a colour lost by a miss would leave too few
            // for three lines.
            DrawLine(letter->Position(), WrongPictureFor(letter)->Position());
            JoinPair(letter);
        }
        ASSERT_EQ(c->lines.size(), 3u);
        std::vector<glm::vec4> colours;
        for (LineRenderer* line : c->lines) colours.push_back(line->startColor);
        EXPECT_TRUE(SameColours(colours, {kCyan, kBlue, kGreen})) << "board " << board;
        EXPECT_TRUE(c->colorsList.empty());
        OpenBoard();
    }
}

TEST_F(MatchingControllerTest, QuickMouseTapMakesALineAndTakesItAwayInOneFrame) {
    OpenBoard();
    MatchingController* c = Board();
    glm::vec2 at = Game().ScreenOf(c->leftObjects[0]);
    // Both events are queued before the single Step, so press and release fall in the same frame,
    // unlike with Press and Release.
    Game().Down(at);
    Game().Up(at);
    Game().Step();
    EXPECT_FALSE(c->isMousePressed);
    EXPECT_TRUE(LineObjects().empty());
    // Proves the press was noticed; without it the other checks would also pass if the tap had
    // done nothing.
    EXPECT_EQ(c->sourceObject, c->leftObjects[0]);
    EXPECT_EQ(c->colorsList.size(), 3u);
}

TEST_F(MatchingControllerTest, LetterSlotsShowCapitalsWhateverTheLetterCase) {
    LaunchOnce();
    for (bool upper : {false, true}) {
        DataFeed::isUpperCase = upper;
        OpenBoard();
        for (GameObject* slot : Board()->leftObjects) {
            auto* sprite = slot->GetComponent<SpriteRenderer>();
            EXPECT_EQ(sprite->sprite->path, "alphabets/" + sprite->SpriteName());
            EXPECT_EQ(sprite->SpriteName().size(), 1u);
        }
    }
}

TEST_F(MatchingControllerTest, FinalSparklesBurnTheLinesThenThePairsSlideTogetherAndTheBoardReloads) {
    // The board's own behaviour, without spoken help (which gives it a voice).
    LaunchOnce();
    DataFeed::spokenHelp = false;
    OpenBoard();
    MatchingController* c = Board();
    // Joined bottom-up, so completion order differs from slot order.
    JoinPair(c->leftObjects[2]);
    JoinPair(c->leftObjects[0]);
    EXPECT_EQ(GetWorld().Find("Sparkle"), nullptr);
    JoinPair(c->leftObjects[1]);
    // Taken right after the frame that releases the third pair; the 2.2 s and 5.2 s below count
    // from here.
    const double done = Game().Now();
    // Copied now because the burning moves point 0 of each line.
    std::vector<glm::vec3> starts, ends;
    for (LineRenderer* line : c->lines) {
        starts.push_back(line->GetPosition(0));
        ends.push_back(line->GetPosition(1));
    }
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(c->sparklesPs[i], nullptr);
        EXPECT_EQ(c->sparklesPs[i]->gameObject->Position(), glm::vec3(glm::vec2(starts[i]), -2.0f));
        EXPECT_TRUE(c->sparklesPs[i]->IsEmitting());
    }

    // Halfway, each sparkle is halfway along its line, and the line has burnt up to it.
    Game().Advance(1.0);
    for (size_t i = 0; i < 3; ++i) {
        glm::vec3 at = c->sparklesPs[i]->gameObject->Position();
        glm::vec3 half = (starts[i] + ends[i]) * 0.5f;
        // Compared in x and y only, as the sparkles started at z = -2 while the lines lie at z =
        // 1.
        EXPECT_NEAR(glm::distance(glm::vec2(at), glm::vec2(half)), 0.0f, 0.2f);
        EXPECT_EQ(c->lines[i]->GetPosition(0), glm::vec3(glm::vec2(at), 1.0f));
        EXPECT_EQ(c->lines[i]->GetPosition(1), ends[i]);
    }

    // At 2.2 s the sparkles stop and the lines go.
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !c->lines[0]->gameObject->ActiveSelf(); }, 2.0));
    // The tolerance is one and a half frames at 60 per second, 0.025 s.
    EXPECT_NEAR(Game().Now() - done, 2.2, 1.5 / 60);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(c->lines[i]->gameObject->ActiveSelf());
        EXPECT_FALSE(c->sparklesPs[i]->IsEmitting());
        EXPECT_NEAR(c->sparklesPs[i]->gameObject->Position().x, ends[i].x, 1e-4f);
    }

    // A second later each picture stands at x = 2 beside its letter at x = -2, at the letter's height.
    Game().Advance(1.05);
    for (size_t i = 0; i < 3; ++i) {
        glm::vec3 letter = c->finalLeftList[i]->Position();
        glm::vec3 picture = c->finalRightList[i]->Position();
        EXPECT_FLOAT_EQ(letter.x, -2.0f);
        EXPECT_FLOAT_EQ(picture.x, 2.0f);
        EXPECT_FLOAT_EQ(picture.y, letter.y);
    }
    // The final lists keep the order of joining: slot 2 was joined first, so it has index 0.
    EXPECT_EQ(c->finalLeftList[0], c->leftObjects[2]);

    // 2.2 + 3 s after the third pair a new board is drawn; the activity never made a sound.
    size_t pool = DataFeed::matchingList.size();
    ASSERT_TRUE(Game().AdvanceUntil([&] { return DataFeed::matchingList.size() != pool; }, 3.0));
    EXPECT_NEAR(Game().Now() - done, 5.2, 1.5 / 60);
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), StraightLine::kScene);
    EXPECT_TRUE(PlayedOn("Main Camera", 0.0).empty());
    EXPECT_TRUE(PlayedOn("Sparkle", 0.0).empty());
}

}  // namespace
}  // namespace lg
