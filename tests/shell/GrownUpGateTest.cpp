/*
 * Checks a button that acts after a two-second hold instead of a tap. The fixture opens a scene
 * whose builder attaches the gate and a listener that counts openings; the tests press, slide and
 * release at the button's screen position, then compare that count with the gate's progress, its
 * ring and its hint picture.
 */
#include <gtest/gtest.h>

#include "platform/LineRenderer.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "scenes/SceneKit.h"
#include "shell/GrownUpGate.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// A lone button with a gate in front of it, counting how often the gated action runs.
class GrownUpGateTest : public GameTest {
  protected:
    GrownUpGateTest() {
        GetWorld().Scenes().Add("Gate", [this](World& world) {
            AddCamera(world);
            Button* button = AddButton(world, "Guarded", "art/btn_settings", glm::vec3(2.0f, -1.0f, 0.0f),
                                       glm::vec2(1.3f));
            gate = GrownUpGate::Attach(world, button->gameObject, 40);
            gate->AddListener([this] { ++opened; });
        });
        // Opening the scene runs the builder above, which sets the gate; the button's position can
        // be looked up after that.
        Game().Open("Gate");
        at = Game().ScreenOf(Game().Find("Guarded"));
    }
    bool HintShows() const { return gate->hint->ActiveSelf(); }

    GrownUpGate* gate = nullptr;
    int opened = 0;
    glm::vec2 at{0.0f};
};

TEST_F(GrownUpGateTest, ATapDoesNothingButShowTheHoldPicture) {
    for (int tap = 0; tap < 5; ++tap) {
        Game().Tap(at);
        Game().Advance(0.3);
    }
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(gate->IsHolding());
    EXPECT_TRUE(HintShows());
    // The hint is still up 0.3 s after the last tap, and goes once its own display time has run
    // out.
    Game().Advance(gate->hintSeconds + 0.1);
    EXPECT_FALSE(HintShows());
    EXPECT_EQ(opened, 0);
}

TEST_F(GrownUpGateTest, HoldingTwoSecondsOpensOnceWhileTheRingFills) {
    Game().Down(at);
    Game().Advance(1.0);
    EXPECT_TRUE(gate->IsHolding());
    // One second of the two needed is half the ring.
    EXPECT_NEAR(gate->Progress(), 0.5f, 0.05f);
    EXPECT_GT(gate->ring->PositionCount(), 2);
    EXPECT_TRUE(HintShows());
    int halfRing = gate->ring->PositionCount();
    // 1.0 + 0.9 = 1.9 s is still too short; the next 0.15 s brings the hold to 2.05 s and opens
    // the gate.
    Game().Advance(0.9);
    EXPECT_EQ(opened, 0);
    EXPECT_GT(gate->ring->PositionCount(), halfRing);
    Game().Advance(0.15);
    EXPECT_EQ(opened, 1);
    // Holding on does not open again, and neither does the release.
    Game().Advance(3.0);
    Game().Up(at);
    Game().Advance(0.5);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(gate->ring->PositionCount(), 0);
}

TEST_F(GrownUpGateTest, LettingGoEarlyEmptiesTheRing) {
    struct Case {
        const char* how;
        bool slideOff;
    };
    for (Case c : {Case{"lifted", false}, Case{"slid off", true}}) {
        Game().Down(at);
        Game().Advance(1.5);
        if (c.slideOff) {
            // The finger stays down through the checks, so it is leaving the button, not lifting,
            // that empties the ring. It is lifted afterwards so that the next press starts fresh.
            Game().Move(at + glm::vec2(300.0f, 0.0f));
        } else {
            Game().Up(at);
        }
        Game().Advance(1.0);
        EXPECT_EQ(opened, 0) << c.how;
        EXPECT_FALSE(gate->IsHolding()) << c.how;
        EXPECT_EQ(gate->Progress(), 0.0f) << c.how;
        EXPECT_EQ(gate->ring->PositionCount(), 0) << c.how;
        if (c.slideOff) Game().Up(at + glm::vec2(300.0f, 0.0f));
        Game().Step();
    }
    // A new hold starts from an empty ring: time held before does not count.
    Game().Down(at);
    // Had any of the earlier 1.5 s holds counted, the gate would open within this one; alone it
    // needs the further 0.6 s, 2.1 s in all.
    Game().Advance(1.5);
    EXPECT_EQ(opened, 0);
    Game().Advance(0.6);
    EXPECT_EQ(opened, 1);
    Game().Up(at);
}

}  // namespace
}  // namespace lg
