#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;

// Spoken help for a child who cannot read, beside an activity's own controller (the scene attaches it when
// spoken help is on). The first turn of a visit opens with a short spoken instruction once the screen has
// fallen quiet, then the question; an activity may ask its question at the start of every turn. After a while
// without a touch the question (or, where there is none, the instruction) is said again, a few times in a
// row at most; after two misses on one question the right answer pulses gently. It never scolds.
class SpokenGuide : public Component {
  public:
    // Wired by the scene.
    std::string activity;                // tells one visit from the next: "guess", "shelf", ...
    AudioSource* voice = nullptr;        // says the instruction
    std::vector<AudioSource*> listenTo;  // the screen's voices: the guide speaks only once they are quiet
    std::function<ClipRef()> instruction;
    // Says the question and shows where it comes from (a speaker's pulse); null where there is none.
    std::function<void()> askQuestion;
    // Tells one question from the next: misses and repeats count for one question.
    std::function<std::string()> questionKey;
    // The right answer to show after two misses, given what was missed last; null where none is shown.
    std::function<GameObject*(GameObject* missed)> rightTarget;
    bool askEveryTurn = false;  // the question opens every turn, not only the first of a visit
    bool idleHelp = true;
    double idleSeconds = 8.0;
    int maxRepeats = 3;
    double quietBeforeSpeaking = 0.3;  // how long the screen must be quiet before the opening is said
    // The opening waits for this too (voice sorting: until its first sound has been asked); null: no wait.
    std::function<bool()> ready;
    // True while something lies over the activity (the quit dialog, a chooser): the guide keeps quiet and
    // its wait starts again once it has gone.
    std::function<bool()> paused;

    void Start() override;
    void Update() override;

    // The activity met a wrong answer on an object (a board, a picture, a line's start, a dropped letter).
    static void NoteMiss(GameObject* missed);
    // The next activity opened starts a new visit (the menu calls this).
    static void ForgetVisit() { lastVisit.clear(); }
    // Grows an object a little and back, once: the gentle pulse of a speaker or a right answer.
    void Pulse(GameObject* target);

    // This turn, for the screen and for tests.
    bool openingDone = false;
    int repeatsInARow = 0;
    int missesThisQuestion = 0;

  private:
    Routine Opening(bool withInstruction);
    Routine PulseRoutine(ObjectId target);
    bool AnyonePlaying() const;
    void SayAgain();

    double quietSince = 0.0;  // the last touch or the last sound of the screen
    std::string currentKey;
    int missesSeen = 0;
    std::set<ObjectId> pulsing;

    static inline std::string lastVisit;
    static inline int misses = 0;
    static inline ObjectId lastMissed = 0;
};

}  // namespace lg
