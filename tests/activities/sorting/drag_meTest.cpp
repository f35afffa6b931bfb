#include <string>

#include <gtest/gtest.h>

#include "Game.h"
#include "SortingTestSupport.h"
#include "platform/Button.h"
#include "platform/Input.h"

namespace lg {
namespace {

// While held, the picture's centre follows the pointer and it draws above everything else on the shelves.
TEST_F(ShelfSortingTest, HeldPictureFollowsThePointerOnTop) {
    OpenScene("ShelfSorting_1");
    GameObject* picture = Picture(2);
    glm::vec2 from = Game().ScreenOf(picture);
    glm::vec2 to = Game().ScreenOf(glm::vec3(3.0f, -1.5f, 0.0f));
    Game().Down(from);
    Game().Step();
    EXPECT_TRUE(Drag(picture)->clicked);
    for (int i = 1; i <= 5; ++i) {
        Game().Move(from + (to - from) * (static_cast<float>(i) / 5.0f));
        Game().Step();
    }
    EXPECT_NEAR(glm::distance(picture->Position(), glm::vec3(3.0f, -1.5f, 0.0f)), 0.0f, 0.02f);
    EXPECT_EQ(picture->GetComponent<SpriteRenderer>()->order, 3);
    Game().Up(to);
    Game().Step();
    EXPECT_FALSE(Drag(picture)->clicked);
}

// On a phone or tablet the picture follows the first finger on the glass, whatever the mouse does.
TEST_F(ShelfSortingTest, TouchDeviceFollowsTheFirstTouch) {
    HeadlessGame::Options options;
    options.contentRoot = LG_TEST_CONTENT;
    options.touchDevice = true;
    game = std::make_unique<HeadlessGame>(std::move(options));
    RegisterScenes(GetWorld());
    OpenScene("ShelfSorting_1");
    GameObject* picture = Picture(1);
    ASSERT_TRUE(Drag(picture)->isTouchDevice);
    glm::vec3 target(2.0f, -1.0f, 0.0f);
    // Finger 1 is not the mouse: only the touch list knows where it is.
    Game().Drag(Game().ScreenOf(picture), Game().ScreenOf(target), 6, 1);
    EXPECT_NEAR(glm::distance(picture->Position(), target), 0.0f, 0.02f);
}

struct NearCase {
    const char* upper;
    const char* lower;
    float towardLower;  // 0 at the upper shelf's centre, 1 at the lower one's
    const char* expected;
};

class NearerShelfTest : public ShelfSortingTest, public ::testing::WithParamInterface<NearCase> {};

// Dropped between two shelves, both within reach, a picture goes to the one whose centre is nearer: it is
// taken when its word begins with that shelf's letter, and sent back with encouragement when its word
// belongs to the farther shelf.
TEST_P(NearerShelfTest, NearerShelfJudgesTheDrop) {
    const NearCase& c = GetParam();
    OpenScene("ShelfSorting_1");
    glm::vec3 upper = Shelf(c.upper)->Position(), lower = Shelf(c.lower)->Position();
    glm::vec3 point = upper + (lower - upper) * c.towardLower;
    const std::string farther = std::string(c.expected) == c.upper ? c.lower : c.upper;

    EXPECT_EQ(Drag(Picture(0))->FindAt(point), Shelf(c.expected));

    // Five pictures of three letters are in view, so at least one of the two shelves has a picture here.
    GameObject* belongsFar = nullptr;
    GameObject* belongsNear = nullptr;
    for (GameObject* picture : Loose()) {
        if (RightShelf(picture)->name == farther && !belongsFar) belongsFar = picture;
        if (RightShelf(picture)->name == c.expected && !belongsNear) belongsNear = picture;
    }
    ASSERT_TRUE(belongsFar || belongsNear);
    if (belongsFar) {
        double before = Game().Now();
        DragTo(belongsFar, point);
        Game().Advance(0.6);
        EXPECT_EQ(Controller()->objectsSnapped, 0);
        EXPECT_EQ(Heard("encourage/", before).size(), 1u);
    }
    if (belongsNear) {
        DragTo(belongsNear, point);
        Game().Advance(0.6);
        EXPECT_EQ(Controller()->objectsSnapped, 1);
        EXPECT_EQ(Controller()->currentShelf, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Between, NearerShelfTest,
                         ::testing::Values(NearCase{"top", "middle", 0.4f, "top"},
                                           NearCase{"top", "middle", 0.6f, "middle"},
                                           NearCase{"middle", "bottom", 0.45f, "middle"},
                                           NearCase{"middle", "bottom", 0.7f, "bottom"}));

// Only shelves count: the pictures themselves, the held one included, are never taken for a shelf, and a
// point out of every shelf's reach finds nothing.
TEST_F(ShelfSortingTest, FindAtPassesOverPicturesAndFarPoints) {
    OpenScene("ShelfSorting_1");
    drag_me* drag = Drag(Picture(0));
    EXPECT_EQ(drag->FindAt(Picture(1)->Position()), nullptr);
    EXPECT_EQ(drag->FindAt(Picture(0)->Position()), nullptr);
    // Reach is measured to the shelf's hit area, not to its centre: 2.1 below its lower edge is out of
    // reach, 1.9 below it is in.
    EXPECT_EQ(drag->FindAt(Shelf("bottom")->Position() + glm::vec3(0.0f, -3.1f, 0.0f)), nullptr);
    EXPECT_EQ(drag->FindAt(Shelf("bottom")->Position() + glm::vec3(0.0f, -2.9f, 0.0f)), Shelf("bottom"));
}

struct BackCase {
    const char* name;
    bool onWrongShelf;
    size_t encouragements;
};

class GlideBackTest : public ShelfSortingTest, public ::testing::WithParamInterface<BackCase> {};

// A drop on the wrong shelf is encouraged and a drop away from every shelf is silent; either way the picture
// glides back to where it stood in half a second and can be picked up again.
TEST_P(GlideBackTest, PictureGlidesBackInHalfASecond) {
    OpenScene("ShelfSorting_2");
    GameObject* picture = Picture(1);
    glm::vec3 rest = picture->Position();
    glm::vec3 point =
        GetParam().onWrongShelf ? WrongShelf(picture)->Position() : glm::vec3(1.3f, -3.2f, 0.0f);
    double before = Game().Now();
    DragTo(picture, point);
    EXPECT_EQ(Heard("encourage/", before).size(), GetParam().encouragements);

    Game().Advance(0.25);
    float halfway = glm::distance(picture->Position(), rest);
    EXPECT_GT(halfway, 1e-3f);
    EXPECT_LT(halfway, glm::distance(point, rest));
    Game().Advance(0.3);
    EXPECT_NEAR(glm::distance(picture->Position(), rest), 0.0f, 1e-4f);
    EXPECT_EQ(Controller()->objectsSnapped, 0);
    EXPECT_EQ(Controller()->targetCount, 9);
    EXPECT_TRUE(picture->GetComponent<BoxCollider>()->Enabled());
    EXPECT_NEAR(picture->localScale.x, 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Drops, GlideBackTest,
                         ::testing::Values(BackCase{"WrongShelf", true, 1}, BackCase{"NoShelf", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A button of the options bar within reach of a drop is no shelf: the picture goes back without a word.
TEST_F(ShelfSortingTest, DropBesideTheOptionsBarIsNoShelf) {
    OpenScene("ShelfSorting_1");
    GameObject* button = Game().Find("Music");
    ASSERT_NE(button, nullptr);
    GameObject* picture = Picture(0);
    glm::vec3 rest = picture->Position();
    glm::vec3 point = button->Position() + glm::vec3(1.6f, 0.0f, 0.0f);
    // The button is within reach, but only shelves take pictures.
    ASSERT_FALSE(Physics::OverlapSphere(point, 2.0f).empty());
    EXPECT_EQ(Drag(picture)->FindAt(point), nullptr);
    double before = Game().Now();
    DragTo(picture, point);
    Game().Advance(0.6);
    EXPECT_TRUE(Heard("encourage/", before).empty());
    EXPECT_NEAR(glm::distance(picture->Position(), rest), 0.0f, 1e-4f);
    EXPECT_EQ(Controller()->objectsSnapped, 0);
}

// At 4:3 the options bar's buttons come within reach of a shelf's left end and lie nearer to a drop there
// than the shelf's centre: a right drop on the left end of any shelf still counts.
TEST_F(ShelfSortingTest, RightDropOnTheLeftEndOfAShelfCountsBesideTheOptionsBar) {
    HeadlessGame::Options options;
    options.contentRoot = LG_TEST_CONTENT;
    options.screen = {1024, 768};
    game = std::make_unique<HeadlessGame>(std::move(options));
    RegisterScenes(GetWorld());
    OpenScene("ShelfSorting_1");
    int sorted = 0;
    for (int i = 0; i < 3; ++i) {
        GameObject* picture = Picture(i);
        GameObject* shelf = RightShelf(picture);
        glm::vec3 leftEnd = shelf->Position() + glm::vec3(-3.9f, 0.0f, 0.0f);
        bool buttonNear = false;
        for (BoxCollider* hit : Physics::OverlapSphere(leftEnd, 2.0f))
            buttonNear = buttonNear || hit->gameObject->GetComponent<Button>() != nullptr;
        EXPECT_EQ(Drag(picture)->FindAt(leftEnd), shelf);
        double before = Game().Now();
        DragTo(picture, leftEnd);
        Game().Advance(0.6);
        EXPECT_EQ(Controller()->objectsSnapped, ++sorted)
            << shelf->name << (buttonNear ? " by a button" : "");
        EXPECT_TRUE(Heard("encourage/", before).empty());
    }
}

// A picture lifted a little and let go in its own row, or dragged along the row, was taken nowhere: it goes
// back in silence, though the bottom shelf's reach comes down into the row.
TEST_F(ShelfSortingTest, LiftThatStaysInThePictureRowReturnsInSilence) {
    OpenScene("ShelfSorting_1");
    GameObject* picture = Picture(1);
    glm::vec3 rest = picture->Position();
    for (glm::vec2 offset : {glm::vec2(0.0f, -60.0f), glm::vec2(90.0f, -70.0f), glm::vec2(-200.0f, 0.0f)}) {
        glm::vec2 from = Game().ScreenOf(picture);
        double before = Game().Now();
        Game().Drag(from, from + offset, 10);
        Game().Advance(0.6);
        EXPECT_TRUE(Heard("encourage/", before).empty()) << offset.x << "," << offset.y;
        EXPECT_NEAR(glm::distance(picture->Position(), rest), 0.0f, 1e-4f);
    }
    EXPECT_EQ(Controller()->objectsSnapped, 0);
    // Lifted to the bottom shelf, it is judged there.
    GameObject* wrong = WrongShelf(picture);
    double before = Game().Now();
    DragTo(picture, wrong->Position());
    Game().Advance(0.6);
    EXPECT_EQ(Heard("encourage/", before).size(), 1u);
}

// Without the shared voice the screen still plays, only without encouragement or praise.
TEST_F(ShelfSortingTest, PlaysWithoutTheSharedVoice) {
    Launch();
    GetWorld().Destroy(Game().FindAny("AudioObject"));
    Game().Step();
    Game().Open("ShelfSorting_1");
    ASSERT_EQ(Controller()->audioScript, nullptr);
    GameObject* picture = Picture(0);
    DragTo(picture, WrongShelf(picture)->Position());
    Game().Advance(0.6);
    SortRight(picture);
    EXPECT_EQ(Controller()->objectsSnapped, 1);
    EXPECT_TRUE(Heard("encourage/").empty());
}

// A picture taken hold of pops in the frame the finger lands, once however long it is carried, and again
// when it is picked up anew; a second finger on a picture already held takes nothing, so it is not heard.
TEST_F(ShelfSortingTest, PictureTakenHoldOfPopsOnce) {
    OpenScene("ShelfSorting_1");
    GameObject* picture = Picture(1);
    glm::vec2 from = Game().ScreenOf(picture);
    glm::vec2 above = from + glm::vec2(0.0f, -60.0f);
    double start = Game().Now();
    Game().Down(from);
    Game().Step();
    EXPECT_EQ(Heard("sfx/pop", start).size(), 1u);
    for (int i = 1; i <= 5; ++i) {
        Game().Move(from + (above - from) * (static_cast<float>(i) / 5.0f));
        Game().Step();
    }
    Game().Down(from + glm::vec2(12.0f, 0.0f), 2);
    Game().Step();
    Game().Up(from + glm::vec2(12.0f, 0.0f), 2);
    Game().Step();
    EXPECT_EQ(Heard("sfx/pop", start).size(), 1u);
    // Let go in its own row, it glides back; taken again, it pops again.
    Game().Up(above);
    Game().Advance(0.6);
    EXPECT_EQ(Heard("sfx/pop", start).size(), 1u);
    Game().Down(Game().ScreenOf(picture));
    Game().Step();
    EXPECT_EQ(Heard("sfx/pop", start).size(), 2u);
    Game().Up(Game().ScreenOf(picture));
    Game().Step();
}

// Two pictures taken by two fingers pop once each.
TEST_F(ShelfSortingTest, TwoPicturesTakenAtOncePopTwice) {
    OpenScene("ShelfSorting_1");
    double start = Game().Now();
    Game().Down(Game().ScreenOf(Picture(0)), 1);
    Game().Down(Game().ScreenOf(Picture(3)), 2);
    Game().Step();
    EXPECT_EQ(Heard("sfx/pop", start).size(), 2u);
}

}  // namespace
}  // namespace lg
