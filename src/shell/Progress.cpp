/*
 * Keeps one process-wide State that ties a ProgressStore to the child playing, the running visit
 * and a pending help flag. Scene loads, heard through Follow, end one visit and begin the next,
 * while answers and the world's other events push the running visit's end forward. Visits are
 * recorded only once Follow has been called, whereas the store opens itself in memory when it is
 * first asked for. Timestamps come from Now, on whichever clock is chosen.
 */
#include "shell/Progress.h"

#include <cctype>
#include <chrono>

#include "data/LetterSets.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace lg {
namespace {

// A visit's end is written again at most this often while it goes on, so that a killed game loses little
// of its time.
constexpr int64_t kVisitStepMillis = 10000;

struct State {
    std::unique_ptr<ProgressStore> store;
    ChildProfile child;
    bool helped = false;
    bool visiting = false;
    int64_t visitWritten = 0;
    bool gameClock = false;
    int64_t clockStart = 0;
    Ticks ticksStart = 0;
};

State& Run() {
    static State state;
    return state;
}

int64_t WallMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Needs an open store, so Close calls it before the reset.
void LogErrors() {
    for (const std::string& line : Run().store->TakeErrors()) Log::Write(line);
}

void EndVisit() {
    State& run = Run();
    if (!run.visiting) return;
    run.store->EndVisit(Progress::Now());
    run.visiting = false;
}

// Keeps the running visit's end close to now.
void StepVisit() {
    // Answers and world events may call this often: after a write at 50000 ms, nothing more is
    // written until 60000.
    State& run = Run();
    int64_t now = Progress::Now();
    if (!run.visiting || now - run.visitWritten < kVisitStepMillis) return;
    run.store->ExtendVisit(now);
    run.visitWritten = now;
}

}  // namespace

void Progress::Open(const std::string& path) {
    State& run = Run();
    // Close ends the old visit and flushes before its store is replaced.
    if (run.store) Close();
    run.store = std::make_unique<ProgressStore>(path);
    run.helped = false;
    std::vector<ChildProfile> children = run.store->Children();
    ChooseChild(children.empty() ? ChildProfile{} : children.front());
}

void Progress::Close() {
    State& run = Run();
    if (!run.store) return;
    EndVisit();
    run.store->Flush();
    LogErrors();
    run.store.reset();
}

ProgressStore& Progress::Store() {
    if (!Run().store) Open("");
    return *Run().store;
}

const ChildProfile& Progress::Child() {
    Store();
    return Run().child;
}

void Progress::ChooseChild(const ChildProfile& child) {
    Run().child = child;
    LetterSets::Choose(child.letterGroups);
}

void Progress::Refresh() {
    for (const ChildProfile& child : Store().Children())
        if (child.id == Run().child.id) ChooseChild(child);
}

void Progress::Answer(const std::string& letter, const std::string& word, bool right) {
    State& run = Run();
    // Store may have to open and choose a child first, so it comes before run.child is read.
    ProgressStore& store = Store();
    AnswerRecord answer;
    answer.time = Now();
    answer.child = run.child.id;
    answer.activity = World::HasCurrent() ? World::Current().Scenes().ActiveName() : "";
    answer.letter = letter;
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    for (char& c : answer.letter) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    answer.word = word;
    answer.right = right;
    answer.helped = run.helped;
    run.helped = false;
    store.Record(answer);
    StepVisit();
    LogErrors();
}

void Progress::Helped() {
    Run().helped = true;
}

void Progress::Follow(World& world) {
    world.AddListener([](const std::string& kind, const std::string& text) {
        if (kind != "scene") {
            StepVisit();
            return;
        }
        State& run = Run();
        // The old visit ends even when the new scene is no activity, and help given there must not
        // mark an answer here.
        EndVisit();
        run.helped = false;
        if (!IsActivity(text)) return;
        run.visitWritten = Now();
        Store().BeginVisit(run.child.id, text, run.visitWritten);
        run.visiting = true;
    });
}

bool Progress::IsActivity(const std::string& scene) {
    return !scene.empty() && scene != "InitializingScene" && scene != "MainMenu" && scene != "menu" &&
           scene != "GrownUpsCorner" && scene != "ChooseChild";
}

int64_t Progress::Now() {
    const State& run = Run();
    if (!run.gameClock || !World::HasCurrent()) return WallMillis();
    Ticks ticks = World::Current().NowTicks() - run.ticksStart;
    // Multiplying before dividing keeps fractions of a second: half a second of ticks adds 500.
    return run.clockStart + ticks * 1000 / kTicksPerSecond;
}

void Progress::UseGameClock() {
    State& run = Run();
    run.gameClock = true;
    run.clockStart = WallMillis();
    // Without a world yet, game time counts from tick 0 of the one that comes later.
    run.ticksStart = World::HasCurrent() ? World::Current().NowTicks() : 0;
}

void Progress::UseWallClock() {
    Run().gameClock = false;
}

}  // namespace lg
