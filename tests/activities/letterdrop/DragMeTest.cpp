#include <cctype>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "LetterDropTest.h"
#include "activities/letterdrop/DragMe.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace lg {
namespace {

glm::vec3 WorldOf(glm::vec2 screen) {
    return Camera::Main()->ScreenToWorld(screen);
}

// Two fingers drag the letter at once: each has its own copy under the canvas, drawn above everything on it,
// letting hits through, at 0.68 of the letter's size and following only its own finger; letting go of one
// finger over empty grass removes only that finger's copy.
TEST_F(LetterDropTest, EachPointerDragsItsOwnCopyOnTheCanvas) {
    OpenLetterDrop();
    GameObject* letter = LetterObject();
    glm::vec2 start = Game().ScreenOf(letter);
    glm::vec2 left = Game().ScreenOf(glm::vec3(-3.0f, 0.2f, 0.0f));
    glm::vec2 right = Game().ScreenOf(glm::vec3(3.0f, 0.4f, 0.0f));
    Game().Down(start, 0);
    Game().Down(start + glm::vec2(4.0f, 0.0f), 1);
    Game().Step();
    for (int i = 1; i <= 10; ++i) {
        float f = static_cast<float>(i) / 10.0f;
        Game().Move(start + (left - start) * f, 0);
        Game().Move(start + (right - start) * f, 1);
        Game().Step();
    }

    std::vector<GameObject*> icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    const auto& onCanvas = Game().Find("Canvas")->Children();
    EXPECT_EQ(onCanvas[onCanvas.size() - 1], icons[1]);
    EXPECT_EQ(onCanvas[onCanvas.size() - 2], icons[0]);
    auto* dragMe = letter->GetComponent<DragMe>();
    EXPECT_EQ(dragMe->m_DraggingIcons.at(0), icons[0]);
    EXPECT_EQ(dragMe->m_DraggingIcons.at(1), icons[1]);
    for (GameObject* icon : icons) {
        auto* copy = icon->GetComponent<Text>();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->text, Letter()->text);
        EXPECT_EQ(copy->color, Letter()->color);
        EXPECT_TRUE(copy->bestFit);
        EXPECT_EQ(copy->maxSize, 300.0f);
        auto* hits = icon->GetComponent<BoxCollider>();
        EXPECT_TRUE(hits == nullptr || hits->passThrough);
        EXPECT_NEAR(icon->localScale.x, letter->localScale.x * 0.68f, 1e-5f);
    }
    EXPECT_NEAR(glm::distance(icons[0]->Position(), WorldOf(left)), 0.0f, 0.02f);
    EXPECT_NEAR(glm::distance(icons[1]->Position(), WorldOf(right)), 0.0f, 0.02f);
    // The letter itself never moves.
    EXPECT_EQ(Game().ScreenOf(letter), start);

    Game().Up(right, 1);
    Game().Step();
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0], icons[0]);
    EXPECT_EQ(dragMe->m_DraggingIcons.at(1), nullptr);

    glm::vec2 further = left + glm::vec2(0.0f, 30.0f);
    Game().Move(further, 0);
    Game().Step();
    EXPECT_NEAR(glm::distance(icons[0]->Position(), WorldOf(further)), 0.0f, 0.02f);
    Game().Up(further, 0);
    Game().Step();
    EXPECT_TRUE(Icons().empty());
}

class CopyPlaneTest : public LetterDropTest, public ::testing::WithParamInterface<bool> {};

// Over a swinging picture the copy lies on that picture's plane and takes its tilt; without following the
// surfaces it stays on the canvas, upright.
TEST_P(CopyPlaneTest, CopyOverASwingingPictureTakesItsTiltOnlyWhenFollowingSurfaces) {
    const bool onSurfaces = GetParam();
    OpenLetterDrop();
    int swinging = DropRight();
    ASSERT_GE(swinging, 0);
    // Pick a moment when the hanger is well away from upright.
    GameObject* hanger = Drop(swinging)->container;
    ASSERT_TRUE(Game().AdvanceUntil([&] { return std::abs(hanger->AngleZ()) > 4.0f; }, 3.0));

    LetterObject()->GetComponent<DragMe>()->dragOnSurfaces = onSurfaces;
    glm::vec2 start = Game().ScreenOf(LetterObject());
    Game().Down(start);
    Game().Step();
    glm::vec2 over = Game().ScreenOf(Picture(swinging));
    // The copy moves in the input step, before the hanger's swing of that frame: it takes the tilt the
    // picture had when the finger moved.
    float tiltAtMove = 0.0f;
    for (int i = 1; i <= 5; ++i) {
        Game().Move(start + (over - start) * (static_cast<float>(i) / 5.0f));
        tiltAtMove = Picture(swinging)->AngleZ();
        Game().Step();
    }
    ASSERT_EQ(Icons().size(), 1u);
    GameObject* icon = Icons()[0];
    if (onSurfaces) {
        EXPECT_NEAR(icon->AngleZ(), tiltAtMove, 1e-3f);
        EXPECT_GT(std::abs(icon->AngleZ()), 1.0f);
    } else {
        EXPECT_NEAR(icon->AngleZ(), 0.0f, 1e-3f);
    }
    EXPECT_NEAR(glm::distance(glm::vec2(icon->Position()), glm::vec2(WorldOf(over))), 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, CopyPlaneTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OnSurfaces" : "OnCanvas"; });

// A draggable letter that stands outside every canvas gets no copy, and its drag changes nothing.
TEST_F(LetterDropTest, DragOutsideAnyCanvasMakesNoCopy) {
    OpenLetterDrop();
    GameObject* stray = GetWorld().Create("Stray");
    stray->localPosition = glm::vec3(0.0f, 0.5f, 0.0f);
    stray->AddComponent<Text>("b", 200.0f)->rectSize = glm::vec2(1.5f);
    stray->AddComponent<BoxCollider>()->FitToGraphic();
    auto* dragMe = stray->AddComponent<DragMe>();

    Game().Down(Game().ScreenOf(stray));
    Game().Step();
    Game().Move(Game().ScreenOf(glm::vec3(2.0f, 0.5f, 0.0f)));
    Game().Step();
    EXPECT_EQ(Game().FindAny("icon"), nullptr);
    EXPECT_TRUE(dragMe->m_DraggingIcons.empty());
    Game().Up(Game().ScreenOf(glm::vec3(2.0f, 0.5f, 0.0f)));
    Game().Step();
    EXPECT_EQ(Game().FindAny("icon"), nullptr);
}

// FindInParents looks at the object itself first, then up the parents, and stops at the nearest owner.
TEST_F(LetterDropTest, FindInParentsTakesTheNearestOwner) {
    OpenLetterDrop();
    World& world = GetWorld();
    GameObject* outer = world.Create("Outer");
    auto* outerCanvas = outer->AddComponent<Canvas>();
    GameObject* middle = world.Create("Middle", outer);
    GameObject* inner = world.Create("Inner", middle);
    auto* innerCanvas = inner->AddComponent<Canvas>();
    GameObject* leaf = world.Create("Leaf", inner);
    GameObject* alone = world.Create("Alone");

    struct Case {
        GameObject* from;
        Canvas* expected;
    };
    for (const Case& c : {Case{leaf, innerCanvas}, Case{inner, innerCanvas}, Case{middle, outerCanvas},
                          Case{outer, outerCanvas}, Case{alone, nullptr}, Case{nullptr, nullptr}}) {
        SCOPED_TRACE(c.from ? c.from->name : "none");
        EXPECT_EQ(DragMe::FindInParents<Canvas>(c.from), c.expected);
    }
}

// A press on the letter says its phonic sound at once (in small letters, whatever the case shown), on the
// letter's own source, and not again while it is still speaking; a touch on a picture says its word on the
// logo's source.
TEST_F(LetterDropTest, TouchesSayTheLettersSoundAndThePicturesWord) {
    OpenLetterDrop(true);
    std::string sound = "words/" + std::string(1, static_cast<char>(std::tolower(Letter()->text[0])));
    double before = Game().Now();
    Game().Down(Game().ScreenOf(LetterObject()));
    Game().Step();
    std::vector<PlayRecord> heard = Heard("words/", before);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].path, sound);
    EXPECT_EQ(heard[0].source, "Letter");
    Game().Up(Game().ScreenOf(LetterObject()));
    Game().Step();
    Game().Tap(LetterObject());
    if (GetWorld().GetResources().Clip(sound)->length > 0.1) {
        EXPECT_EQ(Heard(sound, before).size(), 1u);
    }

    Game().Advance(2.0);
    before = Game().Now();
    Game().Tap(Picture(2));
    heard = Heard("words/", before);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].path, "words/" + Word(2));
    EXPECT_EQ(heard[0].source, "BrambloLogo");
}

}  // namespace
}  // namespace lg
