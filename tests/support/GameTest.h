#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/HeadlessGame.h"

namespace lg {

// A test with the whole game on the headless backend: every scene registered, the built content as the
// content root, a fresh run state, a fixed seed and a quiet log.
class GameTest : public ::testing::Test {
  protected:
    GameTest();
    ~GameTest() override;

    // Runs the start-up scene as the game does at launch and steps until the main menu shows.
    void Launch();
    // Opens a scene the way the menu would, after start-up has run (the phonics table is built).
    void OpenFromMenu(const std::string& scene);
    // Presses on an object, holds still for a while and lets go: how a grown-up passes a grown-up gate.
    void Hold(const GameObject* object, double seconds = 2.1, int pointer = 0);

    // The four screen shapes the game is looked at in: 16:9, 4:3, 21:9 and a small 5:3 tablet.
    static const std::vector<glm::ivec2>& ScreenShapes();
    // For each screen shape in turn: the window takes the shape and look is called (its failures name the
    // shape).
    void AtEveryScreenShape(const std::function<void(glm::ivec2)>& look);

    HeadlessGame& Game() { return *game; }
    World& GetWorld() { return game->GetWorld(); }

    std::unique_ptr<HeadlessGame> game;
    std::string settingsFile;
};

}  // namespace lg
