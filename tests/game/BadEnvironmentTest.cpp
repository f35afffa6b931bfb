#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "shell/SharedPrefSettings.h"
#include "support/GameTest.h"

namespace lg {
namespace {

bool LogHas(const std::string& part) {
    for (const std::string& line : Log::Lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::string ReadFile(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const char* kActivities[] = {"Learn_DB",         "Guess_DB",       "MatchingStraightLine",
                             "MatchingFreeLine", "ShelfSorting_1", "ShelfSorting_2",
                             "VoiceSort",        "LetterDrop"};

class BadEnvironmentTest : public GameTest {};

// A settings folder that cannot be written: the choice holds for the run, and the developer hears of it.
TEST_F(BadEnvironmentTest, UnwritableSettingsFolderKeepsTheChoiceForTheRun) {
    Settings::Open("/proc/lettergarden/settings");
    Launch();
    Log::Clear();
    DataFeed::isUpperCase = true;
    SharedPrefSettings::SetSharedPrefs();
    EXPECT_FALSE(Log::Lines().empty());
    SharedPrefSettings::GetSharedPrefs();
    EXPECT_TRUE(DataFeed::isUpperCase);
    OpenFromMenu("Guess_DB");
    Game().Advance(3.0);
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "Guess_DB");
}

// Garbage or a huge file where the settings should be: small letters, a log line, and the next save replaces
// it.
TEST_F(BadEnvironmentTest, GarbageOrHugeSettingsFileStartsInSmallLettersAndIsReplaced) {
    for (size_t size : {size_t(300), size_t(8) << 20}) {
        SCOPED_TRACE(size);
        {
            std::ofstream out(settingsFile, std::ios::binary | std::ios::trunc);
            for (size_t i = 0; i < size; ++i) out.put(static_cast<char>((i * 131 + 7) % 256));
        }
        Log::Clear();
        Settings::Open(settingsFile);
        DataFeed::ResetRunState();
        Launch();
        EXPECT_FALSE(DataFeed::isUpperCase);
        EXPECT_FALSE(Log::Lines().empty());
        DataFeed::isUpperCase = true;
        SharedPrefSettings::SetSharedPrefs();
        EXPECT_NE(ReadFile(settingsFile).find("LETTERCASE=1"), std::string::npos);
    }
}

// With no content at all, every activity still opens and plays, silently for the child, logged for the
// developer.
TEST_F(BadEnvironmentTest, MissingContentKeepsEveryScreenPlayable) {
    auto empty = std::filesystem::temp_directory_path() / ("lg-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    GetWorld().GetResources().SetRoot(empty.string());
    Launch();
    for (const char* scene : kActivities) {
        SceneManager::LoadScene(scene);
        Game().Advance(4.0);
        Game().Tap(glm::vec2(640, 360));
        Game().Advance(1.0);
        EXPECT_EQ(GetWorld().Scenes().ActiveName().substr(0, 5), std::string(scene).substr(0, 5));
    }
    EXPECT_TRUE(LogHas("Missing "));
    std::filesystem::remove_all(empty);
}

// Where the child can touch: every enabled hit area whose centre shows on the screen.
std::vector<ObjectId> TouchTargetsOnScreen(HeadlessGame& game, glm::ivec2 size) {
    std::vector<ObjectId> found;
    for (GameObject* o : game.GetWorld().Traverse(true)) {
        auto* box = o->GetComponent<BoxCollider>();
        if (!box || !box->Enabled() || box->passThrough) continue;
        glm::vec2 p = game.ScreenOf(o);
        if (p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y) found.push_back(o->Id());
    }
    return found;
}

// A window turned to 4:3 or 21:9 in the middle of an activity still shows everything the child could touch.
TEST_F(BadEnvironmentTest, ResizedWindowStillShowsEveryTouchTarget) {
    Launch();
    for (const char* scene : kActivities) {
        for (glm::ivec2 size : {glm::ivec2(960, 720), glm::ivec2(1680, 720)}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
            SceneManager::LoadScene(scene);
            Game().Advance(2.0);
            std::vector<ObjectId> before = TouchTargetsOnScreen(Game(), {1280, 720});
            Game().Recorder()->Resize(size);
            Game().Step(2);
            std::vector<ObjectId> after = TouchTargetsOnScreen(Game(), size);
            for (ObjectId id : before) {
                GameObject* o = GetWorld().FromId(id);
                if (!o || !o->ActiveInHierarchy()) continue;
                EXPECT_NE(std::find(after.begin(), after.end(), id), after.end()) << o->Path();
            }
            Game().Recorder()->Resize({1280, 720});
        }
    }
}

}  // namespace
}  // namespace lg
