#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/ProgressStore.h"

namespace lg {

class World;

// The run's progress: the store in use, the child playing and the activity being visited. The activities
// tell it each answer they judge with one call; it fills in the time, the child, the activity (the showing
// scene) and whether help had been given in the turn. Until Open is called, the store is in memory.
class Progress {
  public:
    Progress() = delete;

    // Switches to the database at path (empty: memory only); the first child plays until another is chosen.
    static void Open(const std::string& path);
    // Ends the visit running and writes what is queued.
    static void Close();
    static ProgressStore& Store();

    // The child playing, and choosing another (which also chooses that child's letters to practise).
    static const ChildProfile& Child();
    static void ChooseChild(const ChildProfile& child);
    // Reads the chosen child's profile again (after a grown-up changed it).
    static void Refresh();

    // An answer judged in the showing activity: the letter it was about, the picture word and whether it
    // was right.
    static void Answer(const std::string& letter, const std::string& word, bool right);
    // Help was given in the turn going on: the next answer is marked as helped.
    static void Helped();

    // Records the visits of the world's activities from its scene loads.
    static void Follow(World& world);
    // True for the scenes that are activities (not start-up, the menu or the grown-ups' screens).
    static bool IsActivity(const std::string& scene);

    // Milliseconds since 1970: the wall clock, or with UseGameClock the wall clock at the call plus the
    // game time since, so that headless runs record the minutes they play.
    static int64_t Now();
    static void UseGameClock();
    static void UseWallClock();
};

}  // namespace lg
