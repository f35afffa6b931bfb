#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "scenes/SceneKit.h"
#include "shell/InitializingScript.h"
#include "support/GameTest.h"

namespace lg {
namespace {

class InitializingScriptTest : public GameTest {};

// The one frame start-up shows, the first a window shows, carries the game's name over the garden.
TEST_F(InitializingScriptTest, StartUpFrameShowsTheGamesName) {
    Game().Open("InitializingScene");
    bool named = false, garden = false;
    for (const DrawRecord& draw : Game().Recorder()->LastFrame()) {
        named = named || (draw.kind == DrawRecord::Kind::Text && draw.what == "Letter Garden");
        garden = garden || (draw.kind == DrawRecord::Kind::Sprite && draw.what == "bg_menu");
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(garden);
}

// A launch scene whose name holds "pre" passes on to the start-up scene, which builds the table once and
// opens the menu; the letter case is known before the menu is built.
TEST_F(InitializingScriptTest, LaunchSceneNamedPreGoesOnThroughStartUp) {
    std::vector<std::string> opened;
    GetWorld().AddListener([&opened](const std::string& kind, const std::string& text) {
        if (kind == "scene") opened.push_back(text);
    });
    GetWorld().Scenes().Add("PreLaunch", [](World& world) {
        AddCamera(world);
        world.Create("StartUp")->AddComponent<InitializingScript>();
    });
    Settings::SetInt("LETTERCASE", 1);
    Log::Clear();
    Game().Open("PreLaunch");
    EXPECT_TRUE(DataFeed::isFromInitialScene);
    EXPECT_TRUE(DataFeed::isUpperCase);
    EXPECT_EQ(DataFeed::data_table.RowCount(), 0);
    ASSERT_TRUE(Game().AdvanceUntil([&] { return GetWorld().Scenes().ActiveName() == "MainMenu"; }, 1.0));
    EXPECT_EQ(opened, (std::vector<std::string>{"PreLaunch", "InitializingScene", "MainMenu"}));
    EXPECT_EQ(DataFeed::data_table.RowCount(), 90);
    EXPECT_TRUE(Game().Find("AudioObject")->KeptAcrossLoads());
    for (const std::string& line : Log::Lines()) EXPECT_EQ(line.find("already built"), std::string::npos);
}

}  // namespace
}  // namespace lg
