#include "platform/sdl/SdlApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/Text.h"
#include "platform/sdl/SdlRenderer.h"

namespace lg {
namespace {

// A left mouse press in the window, as the display would send it.
void PushPress() {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 40;
    e.button.y = 30;
    SDL_PushEvent(&e);
}

// A real window on SDL's off-screen video driver (no display needed), showing a still screen.
class SdlAppTest : public ::testing::Test {
  protected:
    SdlAppTest() {
        Log::SetEcho(false);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlApp::Options options;
        options.size = {320, 240};
        options.mute = true;
        std::string error;
        app = SdlApp::Start(options, error);
        EXPECT_TRUE(app) << error;
        if (!app) return;
        world = std::make_unique<World>(app->TakeSetup(""));
        world->Scenes().Add("still", [](World& w) { w.Create("Main Camera")->AddComponent<Camera>(); });
        world->Scenes().LoadNow(0);
    }
    ~SdlAppTest() override {
        world.reset();
        app.reset();
    }

    std::unique_ptr<SdlApp> app;
    std::unique_ptr<World> world;
};

TEST_F(SdlAppTest, WindowDrawsAtItsPixelSize) {
    ASSERT_TRUE(app);
    EXPECT_EQ(world->ScreenSize(), glm::ivec2(320, 240));
    EXPECT_EQ(app->PixelScale(), glm::vec2(1.0f));
}

TEST_F(SdlAppTest, StillScreenWaitsForEachFrameInsteadOfSpinning) {
    ASSERT_TRUE(app);
    world->Step(SecondsToTicks(1.0 / 60.0));
    ASSERT_TRUE(app->Renderer()->LastFrameChanged());

    auto wallStart = std::chrono::steady_clock::now();
    std::clock_t cpuStart = std::clock();
    Ticks stepped = 0;
    for (int i = 0; i < 6; ++i) {
        Ticks frame = 0;
        ASSERT_TRUE(app->NextFrame(*world, frame));
        EXPECT_GE(frame, 1);
        EXPECT_LE(frame, SecondsToTicks(1.0 / 15.0));
        stepped += frame;
        world->Step(frame);
        EXPECT_FALSE(app->Renderer()->LastFrameChanged());
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // One frame at 60 a second after the last change, then a still screen at 30 a second. On a loaded machine
    // the first frame's sixtieth may already have gone by while the change was drawn, so only the five still
    // frames are sure to be waited for on the wall clock.
    EXPECT_GE(wall, 5.0 / 30.0 - 0.01);
    // Game time follows the real clock.
    EXPECT_GE(TicksToSeconds(stepped), 1.0 / 60.0 + 5.0 / 30.0 - 0.01);
    // Waiting, not spinning: the frames cost a small part of the time they took.
    EXPECT_LT(cpu, wall * 0.5) << "cpu " << cpu << " s of " << wall << " s";
}

// A press while a still screen waits for its frame ends the wait at once and reaches the world, and events
// that came before the wait are read without waiting.
TEST_F(SdlAppTest, PressDuringTheWaitIsAnsweredAtOnce) {
    ASSERT_TRUE(app);
    world->Step(SecondsToTicks(1.0 / 60.0));
    Ticks frame = 0;
    ASSERT_TRUE(app->NextFrame(*world, frame));
    world->Step(frame);
    ASSERT_FALSE(app->Renderer()->LastFrameChanged());
    auto presses = [&] {
        int n = 0;
        for (const InputEvent& e : world->GetInput().BeginFrame())
            n += e.type == InputEvent::Type::Down ? 1 : 0;
        return n;
    };
    // Still frames are a thirtieth of a second apart; the press comes 3 ms into the wait.
    auto start = std::chrono::steady_clock::now();
    std::thread presser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        PushPress();
    });
    ASSERT_TRUE(app->NextFrame(*world, frame));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    presser.join();
    EXPECT_EQ(presses(), 1);
    EXPECT_LT(waited, 1.0 / 30.0 - 0.005);
    // Already queued: read by the next frame, which still keeps its beat.
    PushPress();
    ASSERT_TRUE(app->NextFrame(*world, frame));
    EXPECT_EQ(presses(), 1);
}

// A screen where only ambient motion moves steps and draws 20 times a second, each step the twentieth of a
// second that passed; a press during such a wait is answered at once, and the frame after it comes at 60.
TEST_F(SdlAppTest, AmbientMotionAloneStepsTwentyTimesASecondAndAPressEndsTheWait) {
    ASSERT_TRUE(app);
    GameObject* swing = world->Create("swing");
    swing->SetAmbientMotion(true);
    swing->AddComponent<Text>("a");
    world->Step(SecondsToTicks(1.0 / 60.0));
    Ticks frame = 0;
    auto sway = [&] {
        swing->localPosition.x += 0.1f;
        ASSERT_TRUE(app->NextFrame(*world, frame));
        world->Step(frame);
        ASSERT_TRUE(app->Renderer()->LastFrameChanged());
    };
    // The first sway comes at 60 after the new text; those after it at 20, in game time as on the clock
    // (three at 60 would take a twentieth of a second; a frame late on a busy machine only adds to it).
    sway();
    ASSERT_TRUE(app->Renderer()->LastFrameAmbient());
    auto swaysStart = std::chrono::steady_clock::now();
    Ticks stepped = 0;
    for (int i = 0; i < 3; ++i) {
        sway();
        EXPECT_TRUE(app->Renderer()->LastFrameAmbient());
        stepped += frame;
    }
    double swaying = std::chrono::duration<double>(std::chrono::steady_clock::now() - swaysStart).count();
    EXPECT_GT(swaying, 0.1);
    EXPECT_GT(TicksToSeconds(stepped), 0.1);
    std::thread presser([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        PushPress();
    });
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(app->NextFrame(*world, frame));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    presser.join();
    EXPECT_LT(waited, 1.0 / 20.0 - 0.01);
    world->Step(frame);
    EXPECT_FALSE(app->Renderer()->LastFrameAmbient());
    start = std::chrono::steady_clock::now();
    sway();
    waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(waited, 1.0 / 20.0 - 0.01);
}

}  // namespace
}  // namespace lg
