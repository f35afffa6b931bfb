#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Game.h"
#include "data/DataFeed.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlRenderer.h"

namespace lg {
namespace {

// Two renderers given the same draw calls: one draws only what changed, the other every changed frame
// whole. Each has its own pictures (a picture's textures belong to one renderer), loaded from the same files.
class TwinRenderer : public Renderer {
  public:
    TwinRenderer() {
        std::string error;
        partial = SdlRenderer::Offscreen({1280, 720}, error);
        whole = SdlRenderer::Offscreen({1280, 720}, error);
        whole->SetPartialRedraw(false);
    }

    glm::ivec2 Size() const override { return partial->Size(); }
    std::shared_ptr<TextureData> LoadTexture(const std::string& file, glm::ivec2& pixels) override {
        return partial->LoadTexture(file, pixels);
    }
    void Begin(const glm::vec4& clear) override {
        partial->Begin(clear);
        whole->Begin(clear);
    }
    void Draw(const SpriteDraw& draw) override { DrawWithPicture(draw); }
    void Draw(const TextDraw& draw) override {
        partial->Draw(draw);
        whole->Draw(draw);
    }
    void Draw(const LineDraw& draw) override {
        partial->Draw(draw);
        whole->Draw(draw);
    }
    void Draw(const ScreenDraw& draw) override { DrawWithPicture(draw); }
    void MarkUrgent() override {
        partial->MarkUrgent();
        whole->MarkUrgent();
    }
    void End() override {
        partial->End();
        whole->End();
    }
    bool SaveScreenshot(const std::string& file) override { return partial->SaveScreenshot(file); }

    std::unique_ptr<SdlRenderer> partial, whole;

  private:
    template <typename DrawCall>
    void DrawWithPicture(const DrawCall& draw) {
        partial->Draw(draw);
        DrawCall twin = draw;
        twin.sprite = Twin(draw.sprite);
        whole->Draw(twin);
    }
    // The whole renderer's copy of a picture, made again when the partial renderer's picture was let go.
    const Sprite* Twin(const Sprite* sprite) {
        if (!sprite || !sprite->texture) return sprite;
        Shadow& shadow = shadows[sprite->texture.get()];
        if (shadow.of.expired() || shadow.of.lock() != sprite->texture) {
            shadow.of = sprite->texture;
            shadow.sprite = *sprite;
            glm::ivec2 pixels = sprite->pixels;
            shadow.sprite.texture = whole->LoadTexture(sprite->file, pixels);
        }
        return &shadow.sprite;
    }
    struct Shadow {
        std::weak_ptr<TextureData> of;
        Sprite sprite;
    };
    std::map<const TextureData*, Shadow> shadows;
};

// The first pixel where two frames differ, as text, or empty when they are the same.
std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
    if (a.size() != b.size()) return "frames of different sizes";
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            char text[128];
            std::snprintf(text, sizeof text, "pixel (%zu, %zu): %08x drawn in part, %08x drawn whole",
                          i % static_cast<size_t>(width), i / static_cast<size_t>(width), a[i], b[i]);
            return text;
        }
    return "";
}

class PartialRedrawTest : public ::testing::TestWithParam<const char*> {
  protected:
    PartialRedrawTest() {
        Log::SetEcho(false);
        Random::Seed(77);
        DataFeed::ResetRunState();
        settingsFile = (std::filesystem::temp_directory_path() /
                        ("lg-partial-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                           .string();
        Settings::Open(settingsFile);
        auto owned = std::make_unique<TwinRenderer>();
        twin = owned.get();
        HeadlessGame::Options options;
        options.contentRoot = LG_TEST_CONTENT;
        options.renderer = std::move(owned);
        game = std::make_unique<HeadlessGame>(std::move(options));
        RegisterScenes(game->GetWorld());
    }
    ~PartialRedrawTest() override {
        game.reset();
        std::filesystem::remove(settingsFile);
    }

    // Steps a frame and compares what the two renderers show; counts the frames drawn in part.
    void StepAndCompare() {
        game->Step();
        ++frames;
        if (twin->partial->LastFrameChanged() && twin->partial->LastDrawnShare() < 1.0) ++partFrames;
        std::string difference = FirstDifference(twin->partial->Pixels(), twin->whole->Pixels(), 1280);
        ASSERT_EQ(difference, "") << "frame " << frames << " of " << GetParam();
    }
    // A tap on something that can be tapped, or a drag from it, chosen by the seeded random.
    void Act(RandomGenerator& random) {
        std::vector<GameObject*> touchable;
        for (GameObject* o : game->GetWorld().Traverse(true))
            if (auto* box = o->GetComponent<BoxCollider>(); box && box->Enabled()) touchable.push_back(o);
        if (touchable.empty()) return;
        GameObject* o = touchable[static_cast<size_t>(random.Next(0, static_cast<int>(touchable.size())))];
        glm::vec2 from = game->ScreenOf(o);
        if (random.Next(0, 2) == 0) {
            game->Down(from);
            StepAndCompare();
            game->Up(from);
            return;
        }
        glm::vec2 to(static_cast<float>(random.NextDouble() * 1280),
                     static_cast<float>(random.NextDouble() * 720));
        game->Down(from);
        for (int i = 1; i <= 12 && !HasFailure(); ++i) {
            StepAndCompare();
            game->Move(glm::mix(from, to, static_cast<float>(i) / 12.0f));
        }
        game->Up(to);
    }

    static inline int counter = 0;
    std::string settingsFile;
    TwinRenderer* twin = nullptr;
    std::unique_ptr<HeadlessGame> game;
    int frames = 0;
    int partFrames = 0;
};

// Every screen, played for a while with taps and drags (boards swinging, pictures zooming, lines drawn,
// letters dragged, sparkles), shows in every frame exactly the pixels of drawing the whole frame.
TEST_P(PartialRedrawTest, DrawingOnlyWhatChangedShowsTheWholeFrame) {
    game->Open("InitializingScene");
    game->AdvanceUntil([&] { return game->GetWorld().Scenes().ActiveName() == "MainMenu"; }, 5.0);
    SceneManager::LoadScene(GetParam());
    RandomGenerator random(5);
    for (int round = 0; round < 40 && !HasFailure(); ++round) {
        int rest = random.Next(1, 30);
        for (int i = 0; i < rest && !HasFailure(); ++i) StepAndCompare();
        // Stay on the screen under test (a tap may have left it).
        if (game->GetWorld().Scenes().ActiveName() != GetParam())
            SceneManager::LoadScene(GetParam());
        else if (!HasFailure())
            Act(random);
    }
    // The comparison means something only if frames were drawn in part.
    EXPECT_GT(partFrames, 20);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PartialRedrawTest,
                         ::testing::Values("MainMenu", "Learn_DB", "Guess_DB", "MatchingStraightLine",
                                           "MatchingFreeLine", "ShelfSorting_1", "ShelfSorting_2",
                                           "VoiceSort", "LetterDrop"));

// The menu stepped as a window paces it: SdlApp::kAmbientFrame after a frame whose only change was the
// swing, else 1/60 s.
// Every drawn frame shows exactly the whole drawing of its moment, however far the boards swung since the
// last one, and a press on a board shows in the frame it comes, which is not taken as ambient.
using AmbientRedrawTest = PartialRedrawTest;

TEST_P(AmbientRedrawTest, SlowSwingFramesMatchTheWholeFrameAndAPressShowsAtOnce) {
    game->Open("InitializingScene");
    game->AdvanceUntil([&] { return game->GetWorld().Scenes().ActiveName() == "MainMenu"; }, 5.0);
    SceneManager::LoadScene(GetParam());
    game->Advance(1.0);
    const Ticks slow = SecondsToTicks(SdlApp::kAmbientFrame);
    int slowFrames = 0, presses = 0;
    for (int frame = 1; frame <= 600 && !HasFailure(); ++frame) {
        if (game->GetWorld().Scenes().ActiveName() != GetParam()) {
            SceneManager::LoadScene(GetParam());
            game->Step();
            continue;
        }
        bool ambient = twin->partial->LastFrameAmbient();
        // Now and then a press on a board, in a frame that comes after the swing alone, slid off it and
        // let go.
        GameObject* board = game->Find(presses % 2 ? "BoardShelf" : "BoardLearn");
        bool press = ambient && board && frame % 60 == 0;
        if (press) game->Down(game->ScreenOf(board->FindChild("Face")));
        game->GetWorld().Step(ambient && !press ? slow : HeadlessGame::kFrame);
        slowFrames += ambient && !press ? 1 : 0;
        if (press) {
            ++presses;
            EXPECT_TRUE(twin->partial->LastFrameChanged()) << "the press of frame " << frame;
            EXPECT_FALSE(twin->partial->LastFrameAmbient()) << "the press of frame " << frame;
        }
        if (twin->partial->LastFrameChanged()) {
            std::string difference = FirstDifference(twin->partial->Pixels(), twin->whole->Pixels(), 1280);
            ASSERT_EQ(difference, "") << "frame " << frame;
        }
        if (press) {
            game->Move({640.0f, 700.0f});
            game->Step();
            game->Up({640.0f, 700.0f});
        }
    }
    // The comparison means something only if the swing was stepped slowly for a good while and presses came.
    EXPECT_GT(slowFrames, 200);
    EXPECT_GT(presses, 3);
}

INSTANTIATE_TEST_SUITE_P(Menu, AmbientRedrawTest, ::testing::Values("MainMenu"));

}  // namespace
}  // namespace lg
