#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/headless/HeadlessGame.h"
#include "scenes/SceneKit.h"
#include "shell/SwingMenuBoards.h"

namespace lg {
namespace {

// A screen of hanging boards, each swinging on its own schedule.
class SwingMenuBoardsTest : public ::testing::Test {
  protected:
    SwingMenuBoardsTest() {
        Log::SetEcho(false);
        DataFeed::ResetRunState();
        Random::Seed(99);
    }

    std::vector<SwingMenuBoards*> OpenBoards(int count) {
        game.GetWorld().Scenes().Add("Boards", [count](World& world) {
            AddCamera(world);
            for (int i = 0; i < count; ++i)
                world.Create("Board" + std::to_string(i))->AddComponent<SwingMenuBoards>();
        });
        game.Open("Boards");
        opened = game.Now() - HeadlessGame::kFrame / static_cast<double>(kTicksPerSecond);
        std::vector<SwingMenuBoards*> boards;
        for (int i = 0; i < count; ++i)
            boards.push_back(game.FindAny("Board" + std::to_string(i))->GetComponent<SwingMenuBoards>());
        return boards;
    }
    // Steps until the time has come (to within a frame).
    void AdvanceTo(double time) {
        if (time > game.Now()) game.Advance(time - game.Now() - 1e-9);
    }

    HeadlessGame game;
    double opened = 0.0;
};

TEST_F(SwingMenuBoardsTest, BoardsStartTheirFirstSwingsAtDifferentRandomMoments) {
    auto boards = OpenBoards(7);
    std::set<float> delays;
    for (SwingMenuBoards* board : boards) {
        EXPECT_GE(board->delayTime, 0.05f);
        EXPECT_LE(board->delayTime, 2.95f);
        delays.insert(board->delayTime);
    }
    EXPECT_EQ(delays.size(), boards.size());

    // Each rests upright until its own moment, then swings.
    std::sort(boards.begin(), boards.end(),
              [](SwingMenuBoards* a, SwingMenuBoards* b) { return a->delayTime < b->delayTime; });
    for (SwingMenuBoards* board : boards) {
        AdvanceTo(opened + board->delayTime - 0.05);
        EXPECT_FALSE(board->Moving());
        EXPECT_EQ(board->gameObject->localRotation, glm::quat(1, 0, 0, 0));
        AdvanceTo(opened + board->delayTime + 0.05);
        EXPECT_TRUE(board->Moving());
    }
}

// A swing starts upright and follows a sine of 2.5 radians a second between -8 and +8 degrees: -8 a quarter
// period in (0.63 s), +8 three quarters in (1.88 s).
TEST_F(SwingMenuBoardsTest, SwingFollowsASineBetweenPlusAndMinusEightDegrees) {
    SwingMenuBoards* board = OpenBoards(1)[0];
    ASSERT_TRUE(game.AdvanceUntil([&] { return board->Moving(); }, 3.0));
    double start = board->SwingStartTime();
    float lowest = 0.0f, highest = 0.0f;
    while (game.Now() < start + 2.9) {
        game.Step();
        double t = game.Now() - start;
        float angle = board->gameObject->AngleZ();
        EXPECT_NEAR(angle, -8.0f * std::sin(2.5f * static_cast<float>(t)), 0.05f) << "at " << t << " s";
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
    }
    EXPECT_NEAR(lowest, -8.0f, 0.05f);
    EXPECT_NEAR(highest, 8.0f, 0.05f);
}

// Three seconds in, the stop is asked for; the board finishes its swing towards upright and rests within
// half a degree of it. The next swing comes three seconds after the stop, plus 1.05 to 2.95 s.
TEST_F(SwingMenuBoardsTest, StopSettlesTheBoardUprightAndTheNextSwingWaits) {
    SwingMenuBoards* board = OpenBoards(1)[0];
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(game.AdvanceUntil([&] { return board->Moving() && !board->Settling(); }, 8.0));
        double start = board->SwingStartTime();
        AdvanceTo(start + 2.95);
        EXPECT_FALSE(board->Settling());
        AdvanceTo(start + 3.02);
        EXPECT_TRUE(board->Settling() || !board->Moving());

        ASSERT_TRUE(game.AdvanceUntil([&] { return !board->Moving(); }, 3.0));
        EXPECT_LE(std::abs(board->gameObject->localRotation.z), 0.005f);
        glm::quat rest = board->gameObject->localRotation;
        game.Advance(0.5);
        EXPECT_EQ(board->gameObject->localRotation, rest);

        ASSERT_TRUE(game.AdvanceUntil([&] { return board->Moving(); }, 8.0));
        double next = board->SwingStartTime() - (start + 3.0);
        EXPECT_GE(next, 3.0 + 1.05 - 1e-6);
        EXPECT_LE(next, 3.0 + 2.95 + 1.0 / 60.0);
        EXPECT_NEAR(next - 3.0, board->delayTime, 1.0 / 60.0);
    }
}

}  // namespace
}  // namespace lg
