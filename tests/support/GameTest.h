#pragma once
#include <memory>
#include <string>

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

    HeadlessGame& Game() { return *game; }
    World& GetWorld() { return game->GetWorld(); }

    std::unique_ptr<HeadlessGame> game;
    std::string settingsFile;
};

}  // namespace lg
