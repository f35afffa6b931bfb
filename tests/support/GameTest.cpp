/*
 * Builds a headless game for each test and drives it by launching, holding and changing the screen
 * shape. The constructor points the settings and the progress store at files of the test's own
 * before it makes the game, and the destructor takes these down in the opposite order.
 */
#include "support/GameTest.h"

#include <algorithm>
#include <filesystem>

#include "Game.h"
#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "shell/Progress.h"

namespace lg {

GameTest::GameTest() {
    Log::SetEcho(false);
    Log::Clear();
    Random::Seed(1234);
    DataFeed::ResetRunState();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Parameterised tests have "/" in their names; the settings file stays a plain file in the temp folder.
    std::replace(name.begin(), name.end(), '/', '_');
    // The process number keeps test programs running at the same time off each other's files.
    settingsFile =
        (std::filesystem::temp_directory_path() / ("lg-test-" + std::to_string(::getpid()) + "-" + name))
            .string();
    // A file left by an earlier run would otherwise be read as choices already made.
    std::filesystem::remove(settingsFile);
    Settings::Open(settingsFile);
    // The answers go to a database of the test's own.
    Progress::Open(settingsFile + ".progress");
    HeadlessGame::Options options;
    options.contentRoot = LG_TEST_CONTENT;
    game = std::make_unique<HeadlessGame>(std::move(options));
    RegisterScenes(game->GetWorld());
}

GameTest::~GameTest() {
    game.reset();
    Progress::Close();
    std::filesystem::remove(settingsFile);
    // SQLite may keep -wal and -shm files beside the database; removing one that is absent does
    // nothing.
    for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(settingsFile + ".progress" + part);
}

const std::vector<glm::ivec2>& GameTest::ScreenShapes() {
    static const std::vector<glm::ivec2> shapes = {glm::ivec2(1280, 720), glm::ivec2(1024, 768),
                                                   glm::ivec2(2560, 1080), glm::ivec2(800, 480)};
    return shapes;
}

// One game serves all the shapes, so what one look leaves behind is there for the next. An ASSERT
// failing inside look ends only that call.
void GameTest::AtEveryScreenShape(const std::function<void(glm::ivec2)>& look) {
    for (glm::ivec2 shape : ScreenShapes()) {
        SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y));
        game->Recorder()->Resize(shape);
        look(shape);
    }
}

void GameTest::Launch() {
    game->Open("InitializingScene");
    game->AdvanceUntil([&] { return GetWorld().Scenes().ActiveName() == "MainMenu"; }, 5.0);
    game->Step();
}

void GameTest::Hold(const GameObject* object, double seconds, int pointer) {
    // Found once, before the press, so the release lands on the same point even if the object
    // moves meanwhile.
    glm::vec2 at = game->ScreenOf(object);
    game->Down(at, pointer);
    game->Advance(seconds);
    game->Up(at, pointer);
    game->Step();
}

void GameTest::OpenFromMenu(const std::string& scene) {
    Launch();
    game->Open(scene);
}

}  // namespace lg
