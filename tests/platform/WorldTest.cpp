/*
 * Checks how a world runs its objects: the order of lifecycle calls, the parts of a frame, scene
 * loads, lookup, transforms and faults in components. Small probe components write what happens to
 * them into two globals, the journal and frameParts, and the tests compare these with the expected
 * order. Scenes are added as builder functions, loaded at once with LoadNow or on request through
 * SceneManager, and time moves on only as a test steps the headless game. The fixture empties the
 * journal and the log before each test, while frameParts is reset by the one test that uses it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/headless/HeadlessGame.h"

namespace lg {
namespace {

std::vector<std::string> journal;

// Writes every lifecycle step of its object into the journal.
class Lifecycle : public Component {
  public:
    // Gives "a.Awake" for the object "a", so that entries of several objects can share one
    // journal.
    std::string Tag(const char* step) const { return gameObject->name + "." + step; }
    void Awake() override { journal.push_back(Tag("Awake")); }
    void OnEnable() override { journal.push_back(Tag("OnEnable")); }
    void Start() override { journal.push_back(Tag("Start")); }
    void Update() override { journal.push_back(Tag("Update")); }
    void OnDisable() override { journal.push_back(Tag("OnDisable")); }
    void OnDestroy() override { journal.push_back(Tag("OnDestroy")); }
};

// Reads another object's field when it wakes: the builder must have set it by then.
class Reader : public Component {
  public:
    int* wired = nullptr;
    // Stays -1 if Awake never ran and becomes -2 if it ran before the wiring, so a failure tells
    // which of the two happened.
    int seen = -1;
    void Awake() override { seen = wired ? *wired : -2; }
};

// Fails as it starts, as a component with a fault would.
class Faulty : public Component {
  public:
    // The text of the exception is expected again in the log line of the fault test.
    void Start() override { throw std::runtime_error("no such column"); }
};

// Writes down each part of one frame as it runs, while the frame is being recorded. The first part to run
// after the sparkles have moved writes "particles" before its own name.
struct FrameParts {
    std::vector<std::string> parts;
    bool recording = false;
    // Not owned. Set just before the recorded frame, once the particle system has been told to
    // play.
    const ParticleSystem* sparkles = nullptr;
    void Note(const std::string& part) {
        if (!recording) return;
        // Once noted, the sparkles are not looked at again: the scene load at the end of the frame has
        // destroyed them.
        bool noted = std::find(parts.begin(), parts.end(), "particles") != parts.end();
        // Particles have no callback here to note themselves, so their step is seen from its
        // effect: the count is above zero for the first time.
        if (!noted && sparkles && sparkles->ParticleCount() > 0) parts.push_back("particles");
        parts.push_back(part);
    }
};
FrameParts frameParts;

// Touched, updated and drawn; while updating it asks for an object's end and for a scene load.
class FrameProbe : public Component {
  public:
    GameObject* doomed = nullptr;
    void OnPointerDown(const PointerEvent&) override { frameParts.Note("input"); }
    void Update() override {
        // The probe also updates in the frame before the recording. Without this guard it would
        // destroy the object and ask for the load there, one frame too early.
        if (!frameParts.recording) return;
        frameParts.Note("update");
        // Both calls only ask: the test expects "destroy" and "load" after "draw", though they are
        // requested during "update".
        Destroy(doomed);
        SceneManager::LoadScene("next");
    }
    bool HasOverlay() const override { return true; }
    void OnOverlay(Renderer&) override { frameParts.Note("draw"); }
    // Started before the recorded frame, it resumes in that frame after the updates, then waits
    // once more and resumes after the particles but before drawing.
    Routine NextFrameThenEndOfFrame() {
        co_await NextFrame();
        frameParts.Note("routine");
        co_await EndOfFrame();
        frameParts.Note("end of frame");
    }
};

class StartProbe : public Component {
  public:
    void Start() override { frameParts.Note("start"); }
};

class DestroyProbe : public Component {
  public:
    void OnDestroy() override { frameParts.Note("destroy"); }
};

class WorldTest : public ::testing::Test {
  protected:
    WorldTest() {
        Log::SetEcho(false);
        // The log is shared by all tests in the process, and the fault test reads its first line.
        Log::Clear();
        journal.clear();
    }
    HeadlessGame game;
    // Must stay below game, because members are initialised in the order they are declared.
    World& world = game.GetWorld();
};

TEST_F(WorldTest, ComponentsWakeAfterTheBuilderHasWiredThem) {
    static int value = 7;
    Reader* reader = nullptr;
    world.Scenes().Add("scene", [&](World& w) {
        // The component exists before its pointer is set. Awake must therefore wait until the
        // builder has returned, or seen would be -2 instead of 7.
        reader = w.Create("reader")->AddComponent<Reader>();
        reader->wired = &value;
    });
    world.Scenes().LoadNow(0);
    EXPECT_EQ(reader->seen, 7);
}

TEST_F(WorldTest, LifecycleRunsInFrameOrder) {
    world.Scenes().Add("scene", [](World& w) { w.Create("a")->AddComponent<Lifecycle>(); });
    world.Scenes().LoadNow(0);
    // The load itself gives Awake and OnEnable. The first frame adds Start and Update, the second
    // only Update.
    game.Step(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(WorldTest, OneFrameRunsItsPartsInTheirOrder) {
    // Clears what an earlier run in the same process may have left, as the fixture does not reset
    // it.
    frameParts = FrameParts{};
    FrameProbe* probe = nullptr;
    ParticleSystem* sparkles = nullptr;
    world.Scenes().Add("stage", [&](World& w) {
        w.Create("Main Camera")->AddComponent<Camera>();
        GameObject* target = w.Create("target");
        target->AddComponent<SpriteRenderer>();
        target->AddComponent<BoxCollider>();
        probe = target->AddComponent<FrameProbe>();
        probe->doomed = w.Create("doomed");
        probe->doomed->AddComponent<DestroyProbe>();
        // Kept, so that the parts noted during the load can still look at it.
        GameObject* kept = w.Create("sparkles");
        kept->KeepAcrossLoads();
        sparkles = kept->AddComponent<ParticleSystem>();
        sparkles->playOnAwake = false;
        // At sixty frames a second this rate comes to ten particles a frame, enough for the count
        // to rise within the one recorded frame.
        sparkles->rate = 600.0f;
    });
    world.Scenes().Add("next", [](World&) { frameParts.Note("load"); });
    world.Scenes().LoadNow(0);
    // Lets the scene's own first frame pass unrecorded, so that the only start noted later is that
    // of the starter.
    game.Step();

    // Everything below waits for the next frame.
    game.Down(game.ScreenOf(probe->gameObject));
    world.Create("starter")->AddComponent<StartProbe>();
    probe->StartRoutine(probe->NextFrameThenEndOfFrame());
    // The tween is far shorter than a frame, so it completes within the recorded one.
    MoveBy(world.Create("mover"), glm::vec3(1.0f, 0.0f, 0.0f), 0.001).OnComplete([] {
        frameParts.Note("tween");
    });
    sparkles->Play();
    frameParts.sparkles = sparkles;
    // Switched on only after all the preparations, so a part that ran at once instead of waiting
    // for the frame would be missing from the list.
    frameParts.recording = true;
    game.Step();
    frameParts.recording = false;

    EXPECT_EQ(frameParts.parts,
              (std::vector<std::string>{"input", "start", "update", "routine", "tween", "particles",
                                        "end of frame", "draw", "destroy", "load"}));
}

TEST_F(WorldTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* hidden = nullptr;
    world.Scenes().Add("scene", [&](World& w) {
        hidden = w.Create("h");
        hidden->AddComponent<Lifecycle>();
        hidden->SetActive(false);
    });
    world.Scenes().LoadNow(0);
    game.Step();
    // Neither the load nor a whole frame calls anything on an object that its builder left
    // inactive.
    EXPECT_TRUE(journal.empty());
    hidden->SetActive(true);
    // Activation wakes the object at once, without a step. Start comes with the next frame, before
    // the Update checked below.
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    game.Step();
    EXPECT_EQ(journal.back(), "h.Update");
    hidden->SetActive(false);
    EXPECT_EQ(journal.back(), "h.OnDisable");
}

TEST_F(WorldTest, LoadAskedDuringAFrameHappensAfterIt) {
    world.Scenes().Add("first", [](World& w) { w.Create("a")->AddComponent<Lifecycle>(); });
    world.Scenes().Add("second", [](World& w) { w.Create("b")->AddComponent<Lifecycle>(); });
    world.Scenes().LoadNow(0);
    game.Step();
    journal.clear();
    SceneManager::LoadScene("second");
    EXPECT_EQ(world.Scenes().ActiveName(), "first");
    // The old scene finishes its frame first, then its object is disabled and destroyed and the
    // new one wakes. There is no "b.Start" yet, as that belongs to the next frame.
    game.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(world.Scenes().ActiveName(), "second");
    EXPECT_EQ(world.Find("a"), nullptr);
}

TEST_F(WorldTest, KeptObjectSurvivesLoadsAndUnknownSceneChangesNothing) {
    world.Scenes().Add("first", [](World& w) {
        w.Create("kept")->KeepAcrossLoads();
        w.Create("gone");
    });
    world.Scenes().Add("second", [](World& w) { w.Create("new"); });
    world.Scenes().LoadNow(0);
    // An unknown name leaves the active scene in place and only adds a line to the log.
    SceneManager::LoadScene("nowhere");
    game.Step();
    EXPECT_EQ(world.Scenes().ActiveName(), "first");
    EXPECT_EQ(Log::Lines().back(), "Scene 'nowhere' is not in the scene list");
    SceneManager::LoadScene(1);
    game.Step();
    EXPECT_NE(world.Find("kept"), nullptr);
    EXPECT_EQ(world.Find("gone"), nullptr);
    EXPECT_NE(world.Find("new"), nullptr);
    world.Scenes().Reload();
    game.Step();
    EXPECT_EQ(world.Scenes().ActiveIndex(), 1);
    // The reload replaces "new" with a fresh one and leaves "kept" alone. Since the builder of
    // "first" does not run again, there is no second "kept", and the count stays at two.
    EXPECT_EQ(world.ObjectCount(), 2u);
}

TEST_F(WorldTest, FindSeesOnlyActiveObjectsAndChildOrderIsDrawOrder) {
    GameObject* parent = world.Create("parent");
    GameObject* a = world.Create("a", parent);
    GameObject* b = world.Create("b", parent);
    GameObject* c = world.Create("c", parent);
    c->SetActive(false);
    EXPECT_EQ(world.Find("b"), b);
    EXPECT_EQ(world.Find("c"), nullptr);
    // Unlike the search through the world, the one through a parent also finds inactive children.
    EXPECT_EQ(parent->FindChild("c"), c);
    a->SetAsLastSibling();
    // Moving a to the end shifts the others forward: a, b, c becomes b, c, a.
    EXPECT_EQ(parent->Children(), (std::vector<GameObject*>{b, c, a}));
    a->SetSiblingIndex(0);
    EXPECT_EQ(a->SiblingIndex(), 0);
}

TEST_F(WorldTest, WorldPositionFollowsTheParentChain) {
    GameObject* parent = world.Create("parent");
    parent->localPosition = {1, 2, 0};
    parent->localScale = {2, 2, 1};
    GameObject* child = world.Create("child", parent);
    child->localPosition = {1, 0, 0};
    // The child's offset is scaled by the parent before the parent's position is added: 1 + 2 * 1
    // = 3.
    EXPECT_FLOAT_EQ(child->Position().x, 3.0f);
    child->SetPosition({0, 0, 0});
    // Setting a world position runs the same sum backwards: (0 - 1) / 2 = -0.5 for x and (0 - 2) /
    // 2 = -1 for y.
    EXPECT_FLOAT_EQ(child->localPosition.x, -0.5f);
    EXPECT_FLOAT_EQ(child->localPosition.y, -1.0f);
}

TEST_F(WorldTest, FaultInOneComponentIsLoggedAndTheOthersGoOn) {
    world.Scenes().Add("scene", [](World& w) {
        // Created before "fine", so an exception that escaped from its Start could keep the other
        // object from running.
        w.Create("broken")->AddComponent<Faulty>();
        w.Create("fine")->AddComponent<Lifecycle>();
    });
    world.Scenes().LoadNow(0);
    game.Step(2);
    EXPECT_EQ(journal.back(), "fine.Update");
    EXPECT_EQ(Log::Lines().front(), "Start failed on broken: no such column");
}

}  // namespace
}  // namespace lg
