#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/matching/MatchingBoard.h"
#include "activities/matching/MatchingController.h"
#include "activities/matching/MatchingControllerFreeLine.h"
#include "platform/LineRenderer.h"
#include "platform/Scenes.h"
#include "support/GameTest.h"

namespace lg {

// The two matching activities, for tests that hold for both.
struct StraightLine {
    using Controller = MatchingController;
    static constexpr const char* kScene = "MatchingStraightLine";
};
struct FreeLine {
    using Controller = MatchingControllerFreeLine;
    static constexpr const char* kScene = "MatchingFreeLine";
};

// A matching board opened from the menu, played with a finger at the slots' screen positions.
template <class Activity>
class MatchingTest : public GameTest {
  protected:
    using Controller = typename Activity::Controller;

    // Opens the activity as the menu does (start-up runs once per test) and waits until the slots have slid
    // into place. Opened again, it shows a new board; the letter pool carries over.
    void OpenBoard() { OpenAgain(Activity::kScene); }
    void OpenAgain(const std::string& scene) {
        LaunchOnce();
        Game().Open(scene);
        Game().Advance(0.6);
    }
    // Runs start-up, the first time only (it reads the stored letter case, so set the case after this).
    void LaunchOnce() {
        if (launched) return;
        Launch();
        launched = true;
    }
    bool launched = false;

    Controller* Board() {
        GameObject* camera = Game().Find("Main Camera");
        return camera ? camera->GetComponent<Controller>() : nullptr;
    }

    // Finger actions at world points, one frame each.
    void Press(glm::vec3 at) {
        Game().Down(Game().ScreenOf(at));
        Game().Step();
    }
    void MoveFinger(glm::vec3 at) {
        Game().Move(Game().ScreenOf(at));
        Game().Step();
    }
    void Release(glm::vec3 at) {
        Game().Up(Game().ScreenOf(at));
        Game().Step();
    }
    // Presses at one point, moves there in steps and releases at the other.
    void DrawLine(glm::vec3 from, glm::vec3 to, int moves = 8) {
        Press(from);
        for (int i = 1; i <= moves; ++i) MoveFinger(from + (to - from) * (static_cast<float>(i) / moves));
        Release(to);
    }

    // The picture slot whose word begins with the letter of a letter slot.
    GameObject* PartnerOf(const GameObject* letterSlot) {
        std::string letter = SpriteNameOf(letterSlot);
        for (GameObject* picture : Board()->rightObjects)
            if (SameFirstLetter(SpriteNameOf(picture), letter)) return picture;
        return nullptr;
    }
    // A picture slot of another letter.
    GameObject* WrongPictureFor(const GameObject* letterSlot) {
        std::string letter = SpriteNameOf(letterSlot);
        for (GameObject* picture : Board()->rightObjects)
            if (!SameFirstLetter(SpriteNameOf(picture), letter)) return picture;
        return nullptr;
    }
    // Joins a letter slot to its picture with a drawn line.
    void JoinPair(GameObject* letterSlot) {
        DrawLine(letterSlot->Position(), PartnerOf(letterSlot)->Position());
    }
    void JoinAllPairs() {
        for (GameObject* letter : Board()->leftObjects) JoinPair(letter);
    }

    // The line objects on screen (every try that started a line and was not taken away).
    std::vector<GameObject*> LineObjects() {
        std::vector<GameObject*> found;
        for (GameObject* o : GetWorld().Traverse(false))
            if (o->name.rfind("LineDraw_", 0) == 0) found.push_back(o);
        return found;
    }
    // The clips started on a named object's sound source since a time, in order.
    std::vector<std::string> PlayedOn(const std::string& source, double since) {
        std::vector<std::string> paths;
        for (const PlayRecord& r : Game().Plays())
            if (r.source == source && r.time >= since - 1e-9) paths.push_back(r.path);
        return paths;
    }
};

}  // namespace lg
