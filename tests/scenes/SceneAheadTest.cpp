// Scenes asked for have their backgrounds made ahead, at exactly the size their first frame draws them, on
// every screen shape; what a load does not take is let go with it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTexture.h"
#include "support/GameTest.h"

namespace lg {
namespace {

class SceneAheadTest : public GameTest {
  protected:
    // The game drawn on the CPU at a screen size, launched to the menu.
    void LaunchDrawn(glm::ivec2 screen) {
        game.reset();
        std::string error;
        auto owned = SdlRenderer::Offscreen(screen, error);
        ASSERT_TRUE(owned) << error;
        renderer = owned.get();
        HeadlessGame::Options options;
        options.screen = screen;
        options.contentRoot = LG_TEST_CONTENT;
        options.renderer = std::move(owned);
        game = std::make_unique<HeadlessGame>(std::move(options));
        RegisterScenes(GetWorld());
        Launch();
    }
    // Asks for a scene as a tap does and steps the frame that loads it and the scene's first frame; gives the
    // pictures the load took from those made ahead.
    int AskAndLoad(const std::string& scene) {
        int before = renderer->Ahead().Taken();
        GetWorld().Scenes().Load(scene);
        Game().Step(2);
        EXPECT_EQ(GetWorld().Scenes().ActiveName(), scene);
        return renderer->Ahead().Taken() - before;
    }

    // Rasters of a picture made ahead and not taken by its drawing.
    size_t LeftAhead(const std::string& path) {
        auto* picture = dynamic_cast<SdlTexture*>(GetWorld().GetResources().Sprite(path)->texture.get());
        EXPECT_TRUE(picture) << path;
        return picture ? picture->MadeAheadCount() : 0;
    }

    SdlRenderer* renderer = nullptr;
};

TEST_F(SceneAheadTest, EveryActivityTakesItsBackgroundMadeAheadAtEveryScreenShape) {
    for (glm::ivec2 shape : ScreenShapes()) {
        SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y));
        LaunchDrawn(shape);
        struct Activity {
            const char* scene;
            const char* background;
        };
        for (Activity a : {Activity{"Learn_DB", "art/bg_learn"},
                           {"Guess_DB", "art/bg_guess"},
                           {"MatchingStraightLine", "art/bg_matching"},
                           {"MatchingFreeLine", "art/bg_matching"},
                           {"ShelfSorting_1", "art/bg_shelf"},
                           {"ShelfSorting_2", "art/bg_shelf"},
                           {"VoiceSort", "art/bg_voicesort"},
                           {"LetterDrop", "art/bg_letterdrop"}}) {
            // Taken by the first frame, nothing of it left over.
            EXPECT_EQ(AskAndLoad(a.scene), 1) << a.scene;
            EXPECT_EQ(LeftAhead(a.background), 0u) << a.scene;
            // Back on the menu, its background is the raster it left with: nothing to make.
            EXPECT_EQ(AskAndLoad("MainMenu"), 0) << "from " << a.scene;
        }
    }
}

TEST_F(SceneAheadTest, PicturesMadeAheadForASceneNeverLoadedAreLetGo) {
    LaunchDrawn({1280, 720});
    Resources& resources = GetWorld().GetResources();
    int taken = renderer->Ahead().Taken();
    GetWorld().Scenes().Load("Guess_DB");
    std::weak_ptr<const Sprite> guessBackground = resources.Sprite("art/bg_guess");
    EXPECT_FALSE(guessBackground.expired());
    // A second ask in the same frame takes the first one's place, and its pictures go at once.
    GetWorld().Scenes().Load("Learn_DB");
    EXPECT_TRUE(guessBackground.expired());
    EXPECT_EQ(resources.PrefetchedCount(), 1u);
    Game().Step();
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "Learn_DB");
    EXPECT_EQ(resources.PrefetchedCount(), 0u);
    Game().Step();
    // Only Learn's background was taken.
    EXPECT_EQ(renderer->Ahead().Taken(), taken + 1);

    // Asked for and then not loaded (the menu opened instead): let go with the load that came.
    GetWorld().Scenes().Load("LetterDrop");
    std::weak_ptr<const Sprite> dropBackground = resources.Sprite("art/bg_letterdrop");
    GetWorld().Scenes().LoadNow(GetWorld().Scenes().IndexOf("MainMenu"));
    GetWorld().GetResources().ReleaseUnused();
    EXPECT_TRUE(dropBackground.expired());
}

// A press on a menu board starts making its activity's background; a press on another board lets it go, and
// the tap's release opens the activity with the background made since the press.
TEST_F(SceneAheadTest, PressOnABoardStartsItsActivitysBackground) {
    LaunchDrawn({1280, 720});
    Resources& resources = GetWorld().GetResources();
    auto face = [&](const char* board) { return GetWorld().Find(board)->FindChild("Face"); };
    glm::vec2 learn = Game().ScreenOf(face("BoardLearn")), guess = Game().ScreenOf(face("BoardGuess"));
    Game().Down(learn);
    Game().Step();
    std::weak_ptr<const Sprite> learnBackground = resources.Sprite("art/bg_learn");
    EXPECT_EQ(resources.PrefetchedCount(), 1u);
    // Let go off the board: no tap.
    Game().Up({640.0f, 700.0f});
    Game().Step();
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "MainMenu");
    EXPECT_FALSE(learnBackground.expired());

    int taken = renderer->Ahead().Taken();
    Game().Down(guess);
    Game().Step();
    EXPECT_TRUE(learnBackground.expired());
    EXPECT_EQ(resources.PrefetchedCount(), 1u);
    std::weak_ptr<const Sprite> guessBackground = resources.Sprite("art/bg_guess");
    Game().Up(guess);
    Game().Step(2);
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "Guess_DB");
    // The picture the press started, not one started again by the release.
    EXPECT_FALSE(guessBackground.expired());
    EXPECT_EQ(renderer->Ahead().Taken(), taken + 1);
    EXPECT_EQ(LeftAhead("art/bg_guess"), 0u);
}

}  // namespace
}  // namespace lg
