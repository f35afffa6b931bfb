#include <string>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// Log lines that mean something is wired wrong or missing: they must never appear while a screen plays.
bool IsFault(const std::string& line) {
    for (const char* mark :
         {"Missing ", "Unreadable ", "A routine failed", "DAL:", "is not in the scene list"})
        if (line.find(mark) != std::string::npos) return true;
    return false;
}

class AllScenesTest : public GameTest, public ::testing::WithParamInterface<const char*> {};

// Every scene of the list opens from the menu, finds every asset it asks for, plays on its own for a while
// without a fault in the log, and shows through a camera.
TEST_P(AllScenesTest, OpensAndPlaysWithoutFaults) {
    Launch();
    Log::Clear();
    SceneManager::LoadScene(GetParam());
    Game().Step();
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), GetParam());
    ASSERT_NE(Camera::Main(), nullptr);
    Game().Advance(8.0);
    for (const std::string& line : Log::Lines()) EXPECT_FALSE(IsFault(line)) << line;
}

INSTANTIATE_TEST_SUITE_P(Scenes, AllScenesTest,
                         ::testing::Values("MainMenu", "Learn_DB", "Guess_DB", "MatchingStraightLine",
                                           "MatchingFreeLine", "ShelfSorting_1", "ShelfSorting_2",
                                           "VoiceSort", "LetterDrop", "ChooseChild", "GrownUpsCorner"));

}  // namespace
}  // namespace lg
