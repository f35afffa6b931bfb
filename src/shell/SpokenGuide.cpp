#include "shell/SpokenGuide.h"

#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/Progress.h"

namespace lg {
namespace {
// A pulse grows the answer by this much and back, once, in this many seconds.
constexpr float kPulseGrowth = 0.15f;
constexpr double kPulseSeconds = 0.7;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void SpokenGuide::NoteMiss(GameObject* missed) {
    ++misses;
    lastMissed = missed ? missed->Id() : 0;
}

void SpokenGuide::Start() {
    missesSeen = misses;
    quietSince = Time::Now();
    currentKey = questionKey ? questionKey() : std::string();
    bool newVisit = lastVisit != activity;
    lastVisit = activity;
    if (newVisit || (askEveryTurn && askQuestion))
        StartRoutine(Opening(newVisit));
    else
        openingDone = true;
}

bool SpokenGuide::AnyonePlaying() const {
    if (voice && voice->IsPlaying()) return true;
    for (AudioSource* source : listenTo)
        if (source && source->IsPlaying()) return true;
    return false;
}

Routine SpokenGuide::Opening(bool withInstruction) {
    // The screen's own sounds first (an intro, a word being shown, praise from the last turn).
    double quietFrom = Time::Now();
    while (Time::Now() - quietFrom < quietBeforeSpeaking) {
        co_await NextFrame();
        if (AnyonePlaying() || (ready && !ready()) || (paused && paused())) quietFrom = Time::Now();
    }
    if (withInstruction && voice && instruction) {
        ClipRef clip = instruction();
        if (clip) {
            voice->PlayOneShot(clip);
            co_await Wait(clip->length);
            // A breath between the instruction and the question.
            if (askQuestion) co_await Wait(0.2);
        }
    }
    if (askQuestion) askQuestion();
    openingDone = true;
    quietSince = Time::Now();
}

void SpokenGuide::SayAgain() {
    ++repeatsInARow;
    if (askQuestion)
        askQuestion();
    else if (voice && instruction)
        if (ClipRef clip = instruction()) voice->PlayOneShot(clip);
}

void SpokenGuide::Update() {
    double now = Time::Now();
    // A finger on the glass is a child at play, however long it holds a picture or draws a line.
    for (int i = 0; i < Input::TouchCount(); ++i) {
        TouchPhase phase = Input::GetTouch(i).phase;
        if (phase == TouchPhase::Began) repeatsInARow = 0;
        if (phase != TouchPhase::Canceled) quietSince = now;
    }
    // The wait counts from the last thing the screen said, or from when a panel over it went.
    if (AnyonePlaying() || (paused && paused())) quietSince = now;

    if (questionKey) {
        std::string key = questionKey();
        if (key != currentKey) {
            currentKey = key;
            missesThisQuestion = 0;
            repeatsInARow = 0;
            quietSince = now;
        }
    }

    while (missesSeen < misses) {
        ++missesSeen;
        ++missesThisQuestion;
        if (missesThisQuestion < 2 || !rightTarget) continue;
        Pulse(rightTarget(gameObject->GetWorld().FromId(lastMissed)));
        // The next answer came with help.
        Progress::Helped();
    }

    if (idleHelp && openingDone && repeatsInARow < maxRepeats && now - quietSince >= idleSeconds) {
        SayAgain();
        quietSince = now;
    }
}

void SpokenGuide::Pulse(GameObject* target) {
    if (target && !pulsing.count(target->Id())) StartRoutine(PulseRoutine(target->Id()));
}

Routine SpokenGuide::PulseRoutine(ObjectId id) {
    World& world = gameObject->GetWorld();
    GameObject* target = world.FromId(id);
    if (!target) co_return;
    pulsing.insert(id);
    const glm::vec3 base = target->localScale;
    const double started = Time::Now();
    while (true) {
        co_await NextFrame();
        target = world.FromId(id);
        if (!target) break;
        double t = (Time::Now() - started) / kPulseSeconds;
        if (t >= 1.0) {
            target->localScale = base;
            break;
        }
        target->localScale = base * (1.0f + kPulseGrowth * static_cast<float>(std::sin(kPi * t)));
    }
    pulsing.erase(id);
}

}  // namespace lg
