#pragma once
#include <string>
#include <vector>

#include "activities/guess/GuessController_DB.h"
#include "activities/guess/ObjectEffects_Guess.h"
#include "platform/AudioSource.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "support/GameTest.h"

namespace lg {

// The Guess screen played as a child plays it: open it, look at the boards, touch one, listen.
class GuessTest : public GameTest {
  protected:
    // Every test starts as a fresh run of the program, with three boards.
    GuessTest() { GuessController_DB::ResetProgression(); }

    GuessController_DB* Controller() {
        GameObject* object = Game().Find("GuessController");
        return object ? object->GetComponent<GuessController_DB>() : nullptr;
    }

    // Settles a freshly loaded turn: the controller has filled the boards and the boards listen for touches.
    void Settle() { Game().Step(2); }

    // The boards showing in this turn, left to right.
    std::vector<GameObject*> ShownBoards() {
        std::vector<GameObject*> boards;
        for (GameObject* o : GetWorld().Traverse(true))
            if (o->GetComponent<ObjectEffects_Guess>() && o->name != "question") boards.push_back(o);
        return boards;
    }

    // The boards of this turn that are not the answer.
    std::vector<GameObject*> WrongBoards() {
        std::vector<GameObject*> boards;
        for (GameObject* b : ShownBoards())
            if (b->name != "correct") boards.push_back(b);
        return boards;
    }

    // The sprite path a board's option picture shows.
    static std::string OptionPath(const GameObject* board) {
        auto* picture = board->FindChild("option")->GetComponent<SpriteRenderer>();
        return picture->sprite ? picture->sprite->path : std::string();
    }

    // Touches the right board and waits for the next turn to be set up; false when no reload came.
    bool AnswerAndWaitForNextTurn() {
        ObjectId before = Game().Find("GuessController")->Id();
        Game().Tap(Game().Find("correct"));
        bool reloaded = Game().AdvanceUntil(
            [&] {
                GameObject* now = Game().Find("GuessController");
                return now && now->Id() != before;
            },
            10.0);
        Settle();
        return reloaded;
    }

    // The paths of the clips a named object's sound source started since a time.
    std::vector<std::string> PlayedBy(const std::string& source, double since = 0.0) {
        std::vector<std::string> paths;
        for (const PlayRecord& r : Game().Plays())
            if (r.source == source && r.time >= since - 1e-9) paths.push_back(r.path);
        return paths;
    }
};

}  // namespace lg
