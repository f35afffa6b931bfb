/*
 * Checks the full-screen overlay that hides a new screen and then clears. OpenFade builds a small
 * scene with the fade switched on and loads it directly after launch; the tests then advance the
 * game clock and compare the fade's alpha with the overlay that the recorder saw in the last
 * frame.
 */
#include <gtest/gtest.h>

#include "platform/Scenes.h"
#include "platform/headless/RecordingRenderer.h"
#include "scenes/SceneKit.h"
#include "shell/Fading.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// A screen with nothing but the entry fade, switched on as an activity entered with fading would.
class FadingTest : public GameTest {
  protected:
    Fading* OpenFade() {
        GetWorld().Scenes().Add("FadeScreen", [](World& world) {
            AddCamera(world);
            AddFade(world)->GetComponent<Fading>()->SetEnabled(true);
        });
        Launch();
        GetWorld().Scenes().LoadNow(GetWorld().Scenes().IndexOf("FadeScreen"));
        return Game().FindAny("Fade")->GetComponent<Fading>();
    }
    // The overlay drawn in the last frame, or null when none was drawn.
    const DrawRecord* Overlay() {
        for (const DrawRecord& draw : Game().Recorder()->LastFrame())
            if (draw.kind == DrawRecord::Kind::Screen) return &draw;
        return nullptr;
    }
};

// Alpha falls by 0.8 a second, so 0.3 s gives 1 - 0.24 = 0.76 and 1.25 s gives 0. The tolerance of
// 0.014 is just over one frame's change at 60 frames a second (0.8 / 60 = 0.0133).
TEST_F(FadingTest, OverlayTurnsFromOpaqueToClearInOneAndAQuarterSeconds) {
    Fading* fade = OpenFade();
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
    struct Point {
        double time;
        float alpha;
    };
    double opened = Game().Now();
    for (Point p :
         {Point{0.3, 0.76f}, Point{0.625, 0.5f}, Point{1.0, 0.2f}, Point{1.25, 0.0f}, Point{3.0, 0.0f}}) {
        // Waiting for a time counted from the opening keeps frame rounding from adding up over the
        // points.
        Game().Advance(opened + p.time - Game().Now() - 1e-9);
        EXPECT_NEAR(fade->Alpha(), p.alpha, 0.014f) << "at " << p.time << " s";
        ASSERT_NE(Overlay(), nullptr);
        EXPECT_FLOAT_EQ(Overlay()->color.a, fade->Alpha());
    }
    // The tolerance above would let a slightly negative alpha pass; this holds it at zero.
    EXPECT_GE(fade->Alpha(), 0.0f);
}

TEST_F(FadingTest, OverlayCoversTheWholeScreenOverEverything) {
    OpenFade();
    Game().Step();
    const auto& frame = Game().Recorder()->LastFrame();
    ASSERT_FALSE(frame.empty());
    // Being drawn last is what puts the overlay over everything else.
    EXPECT_EQ(frame.back().kind, DrawRecord::Kind::Screen);
    EXPECT_EQ(frame.back().center, glm::vec2(640.0f, 360.0f));
    EXPECT_EQ(frame.back().size, glm::vec2(1280.0f, 720.0f));
}

TEST_F(FadingTest, BeginFadeTowardsOpaqueTurnsItBackOverTheSameTime) {
    Fading* fade = OpenFade();
    Game().Advance(2.0);
    ASSERT_FLOAT_EQ(fade->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(fade->BeginFade(1), 0.8f);
    Game().Advance(0.625);
    EXPECT_NEAR(fade->Alpha(), 0.5f, 0.014f);
    // 0.625 + 0.64 = 1.265 s, just past the 1.25 s a full turn takes; the further second shows
    // that alpha stops at 1.
    Game().Advance(0.64);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
    Game().Advance(1.0);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
}

TEST_F(FadingTest, DisabledFadeDrawsNothing) {
    Fading* fade = OpenFade();
    fade->SetEnabled(false);
    Game().Step();
    EXPECT_EQ(Overlay(), nullptr);
}

}  // namespace
}  // namespace lg
