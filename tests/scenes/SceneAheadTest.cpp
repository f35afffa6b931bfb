// Scenes asked for have their backgrounds made ahead, at exactly the size their first frame draws them, on
// every screen shape; what a load does not take is let go with it.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Game.h"
#include "data/DataFeed.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTexture.h"
#include "shell/Progress.h"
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

    // The game as a fresh install starts it, with the same seed each time, drawn at a screen size.
    void Reinstall(glm::ivec2 screen) {
        game.reset();
        Progress::Close();
        std::filesystem::remove(settingsFile);
        for (const char* part : {"", "-wal", "-shm"})
            std::filesystem::remove(settingsFile + ".progress" + part);
        Random::Seed(1234);
        DataFeed::ResetRunState();
        Settings::Open(settingsFile);
        Progress::Open(settingsFile + ".progress");
        LaunchDrawn(screen);
    }

    // Of the pictures a first frame made, those made at the same size by an earlier one.
    static int Again(const std::vector<MadePicture>& before, const std::vector<MadePicture>& now) {
        return static_cast<int>(std::count_if(now.begin(), now.end(), [&](const MadePicture& m) {
            return std::any_of(before.begin(), before.end(), [&](const MadePicture& then) {
                return then.path == m.path && then.size == m.size;
            });
        }));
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
            int inView = 0;  // pictures chosen as the scene is built and in view in its first frame
        };
        for (Activity a : {Activity{"Learn_DB", "art/bg_learn"},
                           {"Guess_DB", "art/bg_guess"},
                           {"MatchingStraightLine", "art/bg_matching"},
                           {"MatchingFreeLine", "art/bg_matching"},
                           {"ShelfSorting_1", "art/bg_shelf", 5},
                           {"ShelfSorting_2", "art/bg_shelf", 5},
                           {"VoiceSort", "art/bg_voicesort"},
                           {"LetterDrop", "art/bg_letterdrop"}}) {
            // Taken by the first frame, nothing of it left over.
            EXPECT_EQ(AskAndLoad(a.scene), 1 + a.inView) << a.scene;
            EXPECT_EQ(LeftAhead(a.background), 0u) << a.scene;
            // Back on the menu, its background is the raster it left with: nothing of it to make, in the
            // frame or ahead. What its first frame makes new (its boards) was made the last time too, and
            // is made ahead.
            Resources& resources = GetWorld().GetResources();
            std::vector<MadePicture> before = resources.RememberedFirstFrame("MainMenu", shape);
            int taken = AskAndLoad("MainMenu");
            std::vector<MadePicture> made = resources.RememberedFirstFrame("MainMenu", shape);
            EXPECT_FALSE(made.empty()) << "from " << a.scene;
            EXPECT_EQ(Again(before, made), static_cast<int>(made.size())) << "from " << a.scene;
            EXPECT_EQ(taken, static_cast<int>(made.size())) << "from " << a.scene;
            EXPECT_TRUE(std::none_of(made.begin(), made.end(),
                                     [](const MadePicture& m) { return m.path == "art/bg_menu"; }));
            EXPECT_EQ(LeftAhead("art/bg_menu"), 0u);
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

// Once the scene asked for is built, its background made ahead has the texture it will be written into made,
// in the time its first frame waits; that frame takes it.
TEST_F(SceneAheadTest, BuiltSceneHasItsBackgroundsTextureReadied) {
    LaunchDrawn({1280, 720});
    GetWorld().Scenes().Load("ShelfSorting_1");
    Game().Step();
    ASSERT_EQ(GetWorld().Scenes().ActiveName(), "ShelfSorting_1");
    auto* background =
        dynamic_cast<SdlTexture*>(GetWorld().GetResources().Sprite("art/bg_shelf")->texture.get());
    ASSERT_TRUE(background);
    EXPECT_EQ(background->ReadiedAheadCount(), 1u);
    Game().Step();
    EXPECT_EQ(background->ReadiedAheadCount(), 0u);
    EXPECT_EQ(background->MadeAheadCount(), 0u);
    EXPECT_EQ(background->RastersKept(), 1u);
}

// Shelf sorting chooses its letters and pictures as it is built: the five pictures in view are made ahead
// while its first frame waits, which takes them; the four waiting beyond the edge have nothing made until
// they come in.
TEST_F(SceneAheadTest, ShelfSortingMakesItsPicturesInViewAheadAndNoneOfTheWaitingOnes) {
    LaunchDrawn({1280, 720});
    GetWorld().Scenes().Load("ShelfSorting_1");
    Game().Step();
    ASSERT_EQ(GetWorld().Scenes().ActiveName(), "ShelfSorting_1");
    for (const char* shelf : {"top", "middle", "bottom"})
        EXPECT_FALSE(GetWorld().Find(shelf)->GetComponentInChildren<Text>()->text.empty()) << shelf;
    auto pictureOf = [&](int i) {
        auto* sprite = GetWorld().Find(std::to_string(i))->GetComponent<SpriteRenderer>();
        EXPECT_TRUE(sprite && sprite->sprite) << i;
        return sprite && sprite->sprite ? dynamic_cast<SdlTexture*>(sprite->sprite->texture.get()) : nullptr;
    };
    for (int i = 1; i <= 9; ++i) {
        SdlTexture* picture = pictureOf(i);
        ASSERT_TRUE(picture) << i;
        EXPECT_EQ(picture->MadeAheadCount(), i <= 5 ? 1u : 0u) << i;
    }
    int taken = renderer->Ahead().Taken();
    Game().Step();
    EXPECT_EQ(renderer->Ahead().Taken() - taken, 1 + 5);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(pictureOf(i)->MadeAheadCount(), 0u) << i;
        EXPECT_EQ(pictureOf(i)->RastersKept(), i <= 5 ? 1u : 0u) << i;
    }
}

// A scene's second load has what its first frame made the first time made ahead while that frame waits for
// its beat, on the worker or, when the worker is late, by the frame itself: each picture once, and the frame
// is pixel for pixel the one drawn without anything remembered.
TEST_F(SceneAheadTest, SecondLoadTakesItsFirstFramesPicturesMadeAhead) {
    struct Case {
        const char* scene;
        const char* between;  // the scene visited in between
        bool workerLate;
        bool choosesAsBuilt = false;  // its word pictures are chosen as it is built, and made ahead then
    };
    const glm::ivec2 screen{1280, 720};
    for (Case c : {Case{"ShelfSorting_1", "MainMenu", false, true},
                   {"ShelfSorting_2", "MainMenu", true, true},
                   {"MainMenu", "Learn_DB", false},
                   {"MainMenu", "Guess_DB", true},
                   {"LetterDrop", "MainMenu", true},
                   {"VoiceSort", "MainMenu", false}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.workerLate ? ", worker late" : ""));
        struct Load {
            std::vector<uint32_t> pixels;
            int taken = 0;                        // from the pictures made ahead
            int made = 0;                         // by the worker or by the frame taking them
            std::vector<MadePicture> remembered;  // what the first visit's first frame made
            std::vector<MadePicture> firstFrame;  // what the second visit's first frame made
        };
        auto secondLoad = [&](bool remembering) {
            Reinstall(screen);
            Load load;
            if (std::string(c.scene) != "MainMenu") AskAndLoad(c.scene);
            AskAndLoad(c.between);
            Resources& resources = GetWorld().GetResources();
            if (!remembering) resources.ForgetFirstFrames();
            load.remembered = resources.RememberedFirstFrame(c.scene, screen);
            EXPECT_EQ(load.remembered.empty(), !remembering);
            if (c.workerLate) renderer->Ahead().Pause();
            int made = renderer->Ahead().Made();
            load.taken = AskAndLoad(c.scene);
            load.made = renderer->Ahead().Made() - made;
            load.pixels = renderer->Pixels();
            load.firstFrame = resources.RememberedFirstFrame(c.scene, screen);
            renderer->Ahead().Resume();
            // Nothing the frame took is made again once the worker comes to it.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            EXPECT_EQ(renderer->Ahead().Made() - made, load.made);
            return load;
        };
        Load without = secondLoad(false), with = secondLoad(true);
        ASSERT_FALSE(with.pixels.empty());
        EXPECT_TRUE(with.pixels == without.pixels);
        // A word picture chosen as the scene is built is made ahead whether remembered or not.
        auto chosen = [&](const MadePicture& m) { return c.choosesAsBuilt && m.path.rfind("art/", 0) != 0; };
        auto chosenIn = [&](const std::vector<MadePicture>& made) {
            return static_cast<int>(std::count_if(made.begin(), made.end(), chosen));
        };
        // Without: only the background is made ahead (on the menu it comes back as it was left), and the
        // pictures chosen as the scene is built.
        int background = std::string(c.scene) == "MainMenu" ? 0 : 1;
        EXPECT_EQ(chosenIn(without.firstFrame) > 0, c.choosesAsBuilt);
        EXPECT_EQ(without.taken, background + chosenIn(without.firstFrame));
        EXPECT_EQ(without.made, background + chosenIn(without.firstFrame));
        // With: what the first frame draws new as the first visit's did (its other pictures, which the
        // second visit's words may not show again, are not made), each made ahead once.
        int again = Again(with.remembered, with.firstFrame);
        int chosenNew = static_cast<int>(std::count_if(
            with.firstFrame.begin(), with.firstFrame.end(),
            [&](const MadePicture& m) { return chosen(m) && Again(with.remembered, {m}) == 0; }));
        EXPECT_GT(again, background);
        EXPECT_EQ(with.taken, again + chosenNew);
        EXPECT_EQ(with.made, again + chosenNew);
        for (const MadePicture& picture : with.firstFrame)
            EXPECT_EQ(LeftAhead(picture.path), 0u) << picture.path;
    }
}

}  // namespace
}  // namespace lg
