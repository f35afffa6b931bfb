#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "platform/Scenes.h"
#include "scenes/SceneKit.h"
#include "shell/Fading.h"
#include "shell/LoadSceneScript.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// Stands in for an activity's controller: it switches its fade on at creation exactly when the run says so.
class EntryFadeUser : public Component {
  public:
    GameObject* fadeObj = nullptr;
    void Awake() override { fadeObj->GetComponent<Fading>()->SetEnabled(DataFeed::enableFading); }
};

// A letter screen like Learn: an entry fade, next and previous buttons, and a button into another activity.
class NavigationTest : public GameTest {
  protected:
    void OpenLetterScreen() {
        GetWorld().Scenes().Add("LetterScreen", [](World& world) {
            AddCamera(world);
            auto* script = world.Create("Navigation")->AddComponent<LoadSceneScript>();
            script->audioSource = ClickSource(world);
            world.Create("Controller")->AddComponent<EntryFadeUser>()->fadeObj = AddFade(world);
            Button* next = AddButton(world, "Next", "art/btn_next", {5, -3, 0}, glm::vec2(1.5f));
            next->AddListener([script] { script->LoadNextScene(); });
            Button* prev = AddButton(world, "Prev", "art/btn_prev", {-5, -3, 0}, glm::vec2(1.5f));
            prev->AddListener([script] { script->LoadPrevScene(); });
            Button* learn = AddButton(world, "Learn", "art/btn_letters", {0, -3, 0}, glm::vec2(1.5f));
            learn->AddListener([script] { script->LoadLearnDBScene(42); });
        });
        OpenFromMenu("LetterScreen");
    }
    bool FadeOn() { return Game().FindAny("Fade")->GetComponent<Fading>()->Enabled(); }
};

struct Step {
    const char* button;
    int from;
    int to;
};

class LetterStepTest : public NavigationTest, public ::testing::WithParamInterface<Step> {};

TEST_P(LetterStepTest, StepsTheLetterWithWrapAroundAndClicks) {
    OpenLetterScreen();
    DataFeed::phonicLetterIndex = GetParam().from;
    double tapped = Game().Now();
    Game().Tap(Game().Find(GetParam().button));
    EXPECT_EQ(DataFeed::phonicLetterIndex, GetParam().to);
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "LetterScreen");
    EXPECT_EQ(Game().PlayedSince(tapped), std::vector<std::string>{"click"});
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterStepTest,
                         ::testing::Values(Step{"Next", 25, 0}, Step{"Prev", 0, 25}, Step{"Next", 0, 1},
                                           Step{"Prev", 25, 24}, Step{"Next", 12, 13}));

// Entering from elsewhere fades in; stepping to another letter reloads without the fade; a frame later the
// flag is armed again for the next activity.
TEST_F(NavigationTest, FadeShowsOnEntryButNotOnLetterReload) {
    OpenLetterScreen();
    EXPECT_TRUE(FadeOn());
    Game().Tap(Game().Find("Next"));
    EXPECT_FALSE(FadeOn());
    Game().Step();
    EXPECT_TRUE(DataFeed::enableFading);
    EXPECT_FALSE(FadeOn());
    Game().Tap(Game().Find("Prev"));
    EXPECT_FALSE(FadeOn());
}

TEST_F(NavigationTest, LearnButtonOpensLearnOnTheCurrentLetter) {
    OpenLetterScreen();
    DataFeed::phonicLetterIndex = 9;
    Game().Tap(Game().Find("Learn"));
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "Learn_DB");
    EXPECT_EQ(DataFeed::phonicLetterIndex, 9);
}

}  // namespace
}  // namespace lg
