#include "platform/EventSystem.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessGame.h"

namespace lg {
namespace {

// Writes the pointer events its object gets, with the pointer id: "card begin 1", "slot drop card 1". While
// dragged, the object follows its finger and lets hits pass, as the game's dragged cards do, so that the drop
// goes to what lies below it.
class Recorder : public Component {
  public:
    std::vector<std::string>* journal = nullptr;
    void Note(const std::string& what, const PointerEvent& e) {
        journal->push_back(gameObject->name + " " + what + " " + std::to_string(e.pointerId));
    }
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEvent& e) override {
        Note("begin", e);
        gameObject->GetComponent<BoxCollider>()->passThrough = true;
    }
    void OnDrag(const PointerEvent& e) override {
        // Each drag step follows its own pointer: the object is moved to where that finger is.
        gameObject->SetPosition(Camera::Main()->ScreenToWorld(e.position));
        ++drags;
    }
    void OnEndDrag(const PointerEvent& e) override {
        Note("end", e);
        gameObject->GetComponent<BoxCollider>()->passThrough = false;
    }
    void OnDrop(const PointerEvent& e) override {
        Note("drop " + (e.dragObject ? e.dragObject->name : std::string("nothing")), e);
    }
    int drags = 0;
};

// The screen is 1280x720 with 72 pixels to a world unit; the origin is at pixel (640, 360).
class EventSystemTest : public ::testing::Test {
  protected:
    EventSystemTest() {
        Log::SetEcho(false);
        world.Scenes().Add("test", [](World& w) { w.Create("Main Camera")->AddComponent<Camera>(); });
        world.Scenes().LoadNow(0);
    }

    // An object with a 1x1 unit hit area (72 pixels square) that records its events.
    Recorder* Add(const std::string& name, glm::vec2 at, int order = 0, bool passThrough = false) {
        GameObject* o = world.Create(name);
        o->localPosition = glm::vec3(at, 0.0f);
        o->AddComponent<SpriteRenderer>()->order = order;
        o->AddComponent<BoxCollider>()->passThrough = passThrough;
        auto* r = o->AddComponent<Recorder>();
        r->journal = &journal;
        game.Step();
        return r;
    }
    glm::vec2 At(const Recorder* r) const { return game.ScreenOf(r->gameObject); }
    bool Saw(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    std::string Journal() const {
        std::string all;
        for (const std::string& line : journal) all += line + "; ";
        return all;
    }

    HeadlessGame game;
    World& world = game.GetWorld();
    std::vector<std::string> journal;
};

struct MoveCase {
    const char* label;
    glm::vec2 path[2];  // where the pointer goes between press and release, from the press point
    bool drags;
};

class TapOrDrag : public EventSystemTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TapOrDrag, PointerBecomesADragOnlyPastTenPixels) {
    const MoveCase& c = GetParam();
    Recorder* board = Add("board", {0, 0});
    glm::vec2 start = At(board) + glm::vec2(-20, 0);
    game.Down(start);
    game.Step();
    for (glm::vec2 step : c.path) {
        game.Move(start + step);
        game.Step();
    }
    game.Up(start + c.path[1]);
    game.Step();
    EXPECT_EQ(Saw("board begin 0"), c.drags) << Journal();
    EXPECT_EQ(Saw("board end 0"), c.drags) << Journal();
    EXPECT_EQ(Saw("board click 0"), !c.drags) << Journal();
    EXPECT_TRUE(Saw("board down 0") && Saw("board up 0")) << Journal();
}

INSTANTIATE_TEST_SUITE_P(
    EventSystem, TapOrDrag,
    ::testing::Values(MoveCase{"still", {{0, 0}, {0, 0}}, false},
                      MoveCase{"jitter", {{3, -4}, {-5, 2}}, false},
                      MoveCase{"justUnderTheThreshold", {{6, 0}, {9.9f, 0}}, false},
                      MoveCase{"exactlyTheThresholdIsStillATap", {{0, 6}, {6, 8}}, false},
                      MoveCase{"justPastTheThreshold", {{6, 0}, {10.5f, 0}}, true},
                      MoveCase{"outAndBackIsStillADrag", {{30, 0}, {0, 0}}, true}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.label); });

TEST_F(EventSystemTest, ReleaseOnAnotherObjectIsNoTap) {
    Recorder* a = Add("a", {-2, 0});
    Recorder* b = Add("b", {2, 0});
    game.Down(At(a));
    game.Step();
    game.Up(At(b));
    game.Step();
    EXPECT_TRUE(Saw("a up 0"));
    EXPECT_FALSE(Saw("a click 0"));
    EXPECT_FALSE(Saw("b click 0"));
}

TEST_F(EventSystemTest, DropLandsOnTheObjectUnderThePointer) {
    Recorder* card = Add("card", {-4, 0});
    Add("slot", {4, 0});
    Add("elsewhere", {0, 3});
    game.Drag(At(card), game.ScreenOf(glm::vec3(4, 0, 0)));
    EXPECT_TRUE(Saw("slot drop card 0")) << Journal();
    EXPECT_TRUE(Saw("card end 0"));
    EXPECT_FALSE(Saw("elsewhere drop card 0"));
    EXPECT_GT(card->drags, 0);
}

TEST_F(EventSystemTest, DroppingOnEmptyGroundDropsOnNothing) {
    Recorder* card = Add("card", {-4, 0});
    Add("slot", {4, 0});
    game.Drag(At(card), game.ScreenOf(glm::vec3(0, -3, 0)));
    EXPECT_TRUE(Saw("card end 0"));
    for (const std::string& line : journal) EXPECT_EQ(line.find("drop"), std::string::npos) << line;
}

TEST_F(EventSystemTest, DropSkipsHitAreasThatLetHitsPass) {
    // A copy of the card follows the finger above everything; it lets hits pass so that the slot below it
    // gets the drop. A hit area that does not let hits pass would take the drop itself.
    struct Case {
        bool passThrough;
        const char* dropOn;
    };
    for (Case c : {Case{true, "slot drop card 0"}, Case{false, "ghost drop card 0"}}) {
        journal.clear();
        for (GameObject* root : std::vector<GameObject*>(world.Roots()))
            if (root->name != "Main Camera") world.Destroy(root);
        game.Step();
        Recorder* card = Add("card", {-4, 0});
        Add("slot", {4, 0});
        Add("ghost", {4, 0}, 10, c.passThrough);
        GameObject* hit = world.GetEvents().HitTest(game.ScreenOf(glm::vec3(4, 0, 0)));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, c.passThrough ? "slot" : "ghost");
        game.Drag(At(card), game.ScreenOf(glm::vec3(4, 0, 0)));
        EXPECT_TRUE(Saw(c.dropOn)) << Journal();
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                                [](const std::string& l) { return l.find(" drop ") != std::string::npos; }),
                  1)
            << Journal();
    }
}

TEST_F(EventSystemTest, TwoFingersDragTwoObjectsAtOnce) {
    Recorder* a = Add("a", {-4, 2});
    Recorder* b = Add("b", {-4, -2});
    Add("slotA", {4, 2});
    Add("slotB", {4, -2});
    glm::vec2 fromA = At(a), fromB = At(b);
    glm::vec2 toA = game.ScreenOf(glm::vec3(4, 2, 0)), toB = game.ScreenOf(glm::vec3(4, -2, 0));
    game.Down(fromA, 1);
    game.Down(fromB, 2);
    game.Step();
    for (int i = 1; i <= 8; ++i) {
        float t = static_cast<float>(i) / 8.0f;
        game.Move(glm::mix(fromA, toA, t), 1);
        game.Move(glm::mix(fromB, toB, t), 2);
        game.Step();
    }
    EXPECT_TRUE(Saw("a begin 1") && Saw("b begin 2")) << Journal();
    // Each object followed its own finger.
    EXPECT_NEAR(a->gameObject->Position().y, 2.0f, 0.01f);
    EXPECT_NEAR(b->gameObject->Position().y, -2.0f, 0.01f);

    // The first finger lifts: its drag ends and drops; the other goes on.
    game.Up(toA, 1);
    game.Step();
    EXPECT_TRUE(Saw("slotA drop a 1") && Saw("a end 1")) << Journal();
    EXPECT_FALSE(Saw("b end 2"));
    int bDrags = b->drags;
    game.Move(toB + glm::vec2(0, 5), 2);
    game.Step();
    EXPECT_EQ(b->drags, bDrags + 1);

    // A tap with a third pointer meanwhile is a tap of its own.
    Recorder* button = Add("button", {0, 4});
    game.Tap(At(button), 0);
    EXPECT_TRUE(Saw("button click 0")) << Journal();

    game.Up(toB, 2);
    game.Step();
    EXPECT_TRUE(Saw("slotB drop b 2") && Saw("b end 2")) << Journal();
    EXPECT_FALSE(Saw("slotB drop a 1"));
    EXPECT_FALSE(Saw("slotA drop b 2"));
}

}  // namespace
}  // namespace lg
