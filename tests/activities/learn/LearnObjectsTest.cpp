#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/learn/ObjectEffects_Learn.h"
#include "activities/learn/objectClicked.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "scenes/SceneKit.h"
#include "support/GameTest.h"

namespace lg {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A small screen of speaking things: two buttons with the growing and pulsing effect (a word and the
// "ColorObject"), and pictures and a text that say their word when pressed.
void BuildSpeakingThings(World& world) {
    AddCamera(world);
    world.Create("BrambloLogo")->AddComponent<AudioSource>();
    AddButton(world, "apple", "a/apple", glm::vec3(-4.0f, 2.0f, 0.0f), glm::vec2(2.5f))
        ->gameObject->AddComponent<ObjectEffects_Learn>();
    AddButton(world, "ColorObject", "art/slot", glm::vec3(4.0f, 2.0f, 0.0f), glm::vec2(2.5f))
        ->gameObject->AddComponent<ObjectEffects_Learn>();

    auto pressable = [&](const std::string& name, const std::string& sprite, glm::vec3 at) {
        GameObject* object = AddSprite(world, name, sprite, at, nullptr, 0, glm::vec2(2.0f));
        object->AddComponent<BoxCollider>()->FitToGraphic();
        object->AddComponent<objectClicked>();
        return object;
    };
    pressable("1", "a/apple", glm::vec3(-5.0f, -2.5f, 0.0f));
    pressable("q", "alphabets/b", glm::vec3(-1.7f, -2.5f, 0.0f));
    GameObject* worded = pressable("Label", "a/apple", glm::vec3(1.7f, -2.5f, 0.0f));
    worded->AddComponent<Text>("ball");
    GameObject* empty = pressable("Frame", "c/cat", glm::vec3(5.0f, -2.5f, 0.0f));
    AddText(world, "Word", "duck", glm::vec3(0.0f), 40.0f, glm::vec2(1.5f, 0.5f), empty);
}

class LearnObjectsTest : public GameTest {
  protected:
    LearnObjectsTest() { GetWorld().Scenes().Add("SpeakingThings", BuildSpeakingThings); }

    // Builds the screen without stepping, so that the state at creation can be seen.
    void Build() {
        openedAt = Game().Now();
        GetWorld().Scenes().LoadNow(GetWorld().Scenes().IndexOf("SpeakingThings"));
    }

    std::vector<double> PlaysOf(const std::string& path, const std::string& source) {
        std::vector<double> times;
        for (const PlayRecord& r : Game().Plays())
            if (r.path == path && r.source == source) times.push_back(r.time);
        return times;
    }

    // The smallest and largest scale an object takes while the game steps for a while.
    std::pair<float, float> ScaleRange(GameObject* object, double seconds) {
        float low = object->localScale.x, high = low;
        double end = Game().Now() + seconds;
        while (Game().Now() < end) {
            Game().Step();
            low = std::min(low, object->localScale.x);
            high = std::max(high, object->localScale.x);
        }
        return {low, high};
    }

    double openedAt = 0.0;
};

// A word button is invisible until the screen starts, grows to 0.8 in 0.8 and says its word once on the
// logo's source; every click dips it towards 0.6, springs it back to 0.8 and says the word again, with no
// guard against quick clicks.
TEST_F(LearnObjectsTest, WordButtonGrowsInSaysItsWordAndPulsesOnEveryClick) {
    Build();
    GameObject* apple = Game().FindAny("apple");
    EXPECT_EQ(apple->localScale, glm::vec3(0.0f));
    Game().Step();
    EXPECT_EQ(PlaysOf("words/apple", "BrambloLogo").size(), 1u);
    Game().Advance(0.4);
    EXPECT_GT(apple->localScale.x, 0.1f) << "growing";
    Game().Advance(openedAt + kFrame + 0.8 - Game().Now());
    EXPECT_NEAR(apple->localScale.x, 0.8f, 1e-4f);

    Game().Tap(apple);
    const double click = Game().Now();
    EXPECT_EQ(PlaysOf("words/apple", "BrambloLogo").back(), click);
    auto [low, high] = ScaleRange(apple, 0.95);
    EXPECT_NEAR(low, 0.6f, 0.01f);
    EXPECT_NEAR(apple->localScale.x, 0.8f, 1e-4f);
    EXPECT_EQ(apple->localScale.y, apple->localScale.x);

    // Two clicks in quick succession: two words over each other, and the pulse still settles at 0.8.
    Game().Tap(apple);
    Game().Tap(apple);
    EXPECT_EQ(PlaysOf("words/apple", "BrambloLogo").size(), 4u);
    Game().Advance(1.0);
    EXPECT_NEAR(apple->localScale.x, 0.8f, 1e-4f);
}

TEST_F(LearnObjectsTest, ColorObjectGrowsToItsOwnSizeLogsItAndSettlesAtScaleAfterAClick) {
    Build();
    GameObject* color = Game().FindAny("ColorObject");
    Game().Step();
    const auto& lines = Log::Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ColorObject Scale: 0.8"), lines.end());
    Game().Advance(openedAt + kFrame + 0.45 - Game().Now());
    EXPECT_NEAR(color->localScale.x, 0.45f, 1e-4f);
    Game().Advance(0.5);
    EXPECT_NEAR(color->localScale.x, 0.45f, 1e-4f);
    Game().Tap(color);
    EXPECT_EQ(PlaysOf("words/ColorObject", "BrambloLogo").size(), 2u);
    Game().Advance(1.0);
    EXPECT_NEAR(color->localScale.x, 0.8f, 1e-4f);
}

// A press says the word: a one-letter name says the sprite's name (a word picture its word, a letter
// picture its sound); any other name says the object's text.
struct PressCase {
    std::string object;
    std::string path;
};

class ObjectClickedTest : public LearnObjectsTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ObjectClickedTest, PressSaysTheWordOnTheMainSourceAndLogsIt) {
    Build();
    Game().Step();
    GameObject* object = Game().Find(GetParam().object);
    Game().Down(Game().ScreenOf(object));
    Game().Step();
    std::vector<PlayRecord> heard;
    for (const PlayRecord& r : Game().Plays())
        if (r.source == "Main Camera") heard.push_back(r);
    ASSERT_EQ(heard.size(), 1u) << "said on the press, before any release";
    EXPECT_EQ(heard[0].path, GetParam().path);
    const auto& lines = Log::Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), GetParam().object + "; " + GetParam().path), lines.end());
}

INSTANTIATE_TEST_SUITE_P(Objects, ObjectClickedTest,
                         ::testing::Values(PressCase{"1", "words/apple"}, PressCase{"q", "words/b"},
                                           PressCase{"Label", "words/ball"},
                                           PressCase{"Frame", "words/duck"}),
                         [](const auto& info) { return info.param.object; });

TEST_F(LearnObjectsTest, PressWhileTheMainSourcePlaysIsSilentButLogged) {
    Build();
    Game().Step();
    ClipRef busy = GetWorld().GetResources().Clip("praise/praise_01");
    if (busy->length < 0.2) GTEST_SKIP() << "needs the built content";
    AudioSource* main = Camera::Main()->gameObject->GetComponent<AudioSource>();
    main->PlayOneShot(busy);
    Game().Tap(Game().Find("1"));
    Game().Tap(Game().Find("q"));
    for (const PlayRecord& r : Game().Plays()) {
        if (r.source == "Main Camera") {
            EXPECT_EQ(r.path, "praise/praise_01");
        }
    }
    const auto& lines = Log::Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1; words/apple"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "q; words/b"), lines.end());
    // Quiet again: the press is heard.
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !main->IsPlaying(); }, 2.0));
    Game().Tap(Game().Find("1"));
    EXPECT_EQ(Game().Plays().back().path, "words/apple");
}

}  // namespace
}  // namespace lg
