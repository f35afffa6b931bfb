#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SortingTestSupport.h"
#include "platform/Scenes.h"
#include "shell/TurnCelebration.h"

namespace lg {
namespace {

struct CaseCase {
    bool upperCase;
    float fontSize;
};

class ShelfLetterCaseTest : public ShelfSortingTest, public ::testing::WithParamInterface<CaseCase> {};

// The shelves carry three different letters in the chosen case (small ones at size 80), every shown picture
// begins with one of them, three pictures each, and a drop is judged in that same case: the right shelf takes
// the picture, a wrong one sends it back.
TEST_P(ShelfLetterCaseTest, LabelsAndJudgingFollowTheLetterCase) {
    DataFeed::sortingList = {"b", "m", "s"};
    OpenScene("ShelfSorting_1", GetParam().upperCase);

    std::map<std::string, int> perLetter;
    for (const char* name : {"top", "middle", "bottom"}) {
        Text* label = Label(Shelf(name));
        ASSERT_EQ(label->text.size(), 1u);
        EXPECT_EQ(std::isupper(static_cast<unsigned char>(label->text[0])) != 0, GetParam().upperCase);
        EXPECT_FLOAT_EQ(label->fontSize, GetParam().fontSize);
        perLetter[FirstLetter(label->text)] = 0;
    }
    EXPECT_EQ(perLetter.size(), 3u);
    for (GameObject* picture : Controller()->targetObjetcs) {
        ASSERT_TRUE(perLetter.count(FirstLetter(Word(picture)))) << Word(picture);
        ++perLetter[FirstLetter(Word(picture))];
    }
    for (const auto& [letter, count] : perLetter) EXPECT_EQ(count, 3) << letter;

    GameObject* picture = Picture(0);
    glm::vec3 rest = picture->Position();
    DragTo(picture, WrongShelf(picture)->Position());
    Game().Advance(0.6);
    EXPECT_EQ(Controller()->objectsSnapped, 0);
    EXPECT_NEAR(glm::distance(picture->Position(), rest), 0.0f, 1e-3f);

    SortRight(picture);
    EXPECT_EQ(Controller()->objectsSnapped, 1);
    EXPECT_EQ(Controller()->targetCount, 8);
    EXPECT_EQ(Controller()->currentShelf, RightShelf(picture)->name);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShelfLetterCaseTest,
                         ::testing::Values(CaseCase{false, 80.0f}, CaseCase{true, 90.0f}));

struct PoolCase {
    std::vector<std::string> pool;
    bool refilled;
};

class ShelfPoolTest : public ShelfSortingTest, public ::testing::WithParamInterface<PoolCase> {};

// A pool of two letters or fewer is dropped and starts again from all 26; three are used as they are.
TEST_P(ShelfPoolTest, PoolStartsAgainWhenTwoOrFewerAreLeft) {
    DataFeed::sortingList = GetParam().pool;
    OpenScene("ShelfSorting_2");
    std::set<std::string> shown;
    for (const char* name : {"top", "middle", "bottom"}) shown.insert(Label(Shelf(name))->text);
    EXPECT_EQ(shown.size(), 3u);
    if (GetParam().refilled) {
        EXPECT_EQ(DataFeed::sortingList.size(), 23u);
        for (const std::string& letter : shown)
            EXPECT_EQ(std::count(DataFeed::sortingList.begin(), DataFeed::sortingList.end(), letter), 0);
    } else {
        EXPECT_TRUE(DataFeed::sortingList.empty());
        EXPECT_EQ(shown, std::set<std::string>(GetParam().pool.begin(), GetParam().pool.end()));
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, ShelfPoolTest,
                         ::testing::Values(PoolCase{{}, true}, PoolCase{{"q", "r"}, true},
                                           PoolCase{{"q", "r", "s"}, false}));

// The pool runs through the alphabet over the turns: eight turns use 24 different letters.
TEST_F(ShelfSortingTest, LettersComeBackOnlyAfterThePoolStartsAgain) {
    Launch();
    std::set<std::string> seen;
    for (int turn = 0; turn < 8; ++turn) {
        Game().Open(turn % 2 ? "ShelfSorting_1" : "ShelfSorting_2");
        for (const char* name : {"top", "middle", "bottom"}) seen.insert(Label(Shelf(name))->text);
    }
    EXPECT_EQ(seen.size(), 24u);
}

struct SceneCase {
    const char* scene;
    float top, middle, bottom;
};

class ShelfTurnTest : public ShelfSortingTest, public ::testing::WithParamInterface<SceneCase> {};

// Sorting the whole turn: each shelf takes its three pictures in its places from left to right at its own
// height, at half size; then praise and sparkles, the view shakes, the pictures pulse and a shelf scene opens
// anew.
TEST_P(ShelfTurnTest, EveryShelfFillsFromLeftToRightAndTheTurnEnds) {
    const SceneCase& c = GetParam();
    OpenScene(c.scene);
    GameObject* camera = Camera::Main()->gameObject;
    const glm::vec3 still = camera->Position();
    const std::map<std::string, float> heights = {{"top", c.top}, {"middle", c.middle}, {"bottom", c.bottom}};
    std::map<std::string, std::vector<float>> landed;

    for (int drop = 0; drop < 9; ++drop) {
        std::vector<GameObject*> loose = Loose();
        ASSERT_FALSE(loose.empty()) << "drop " << drop;
        GameObject* picture = loose.front();
        std::string shelf = RightShelf(picture)->name;
        DragTo(picture, RightShelf(picture)->Position());
        EXPECT_FALSE(picture->GetComponent<BoxCollider>()->Enabled());
        Game().Advance(0.6);
        glm::vec3 at = picture->Position();
        EXPECT_NEAR(at.y, heights.at(shelf), 1e-3f);
        EXPECT_NEAR(picture->localScale.x, 0.5f, 1e-4f);
        // Its resting place is now on the shelf (taken as the glide ends).
        EXPECT_NEAR(glm::distance(Drag(picture)->initialPos, at), 0.0f, 0.01f);
        landed[shelf].push_back(at.x);
    }
    for (const auto& [shelf, xs] : landed) {
        ASSERT_EQ(xs.size(), 3u) << shelf;
        EXPECT_NEAR(xs[0], -3.0f, 1e-3f);
        EXPECT_NEAR(xs[1], -1.0f, 1e-3f);
        EXPECT_NEAR(xs[2], 1.0f, 1e-3f);
    }

    // The last picture settled 0.6 s after its drop, so the end of the turn is under way.
    const double lastDrop = Game().Now() - 0.6;
    ObjectId scene = camera->Id();
    auto* celebration = Game().FindAny("Celebration")->GetComponent<TurnCelebration>();
    Game().AdvanceUntil([&] { return !Heard("praise/", lastDrop).empty(); }, 1.0);
    EXPECT_EQ(Heard("praise/", lastDrop).size(), 1u);
    EXPECT_TRUE(celebration->HasCelebrated()) << "sparkles with the praise";
    for (GameObject* picture : Controller()->targetObjetcs)
        EXPECT_TRUE(picture->GetComponent<BoxCollider>()->Enabled());
    Game().Advance(0.2);
    EXPECT_GT(glm::distance(camera->Position(), still), 1e-3f);
    Game().AdvanceUntil([&] { return Game().Now() >= lastDrop + 1.1; }, 1.0);
    EXPECT_NEAR(glm::distance(camera->Position(), still), 0.0f, 1e-4f);
    Game().Advance(0.1);
    EXPECT_GT(Picture(0)->localScale.x, 0.55f);

    ASSERT_TRUE(Game().AdvanceUntil([&] { return Camera::Main()->gameObject->Id() != scene; }, 2.0));
    EXPECT_NEAR(Game().Now() - lastDrop, 2.2, 0.05);
    EXPECT_EQ(GetWorld().Scenes().ActiveName().rfind("ShelfSorting_", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShelfTurnTest,
                         ::testing::Values(SceneCase{"ShelfSorting_1", 3.7f, 1.8f, 0.1f},
                                           SceneCase{"ShelfSorting_2", 3.9f, 1.9f, 0.05f}));

// With x on a shelf the turn has eight pictures: it ends after eight right drops, and the ninth picture
// waits out of sight throughout, never called in.
TEST_F(ShelfSortingTest, TurnWithXEndsAfterEightDropsWithoutTheNinthPicture) {
    DataFeed::sortingList = {"x", "d", "p"};
    OpenScene("ShelfSorting_1");
    EXPECT_EQ(Controller()->totalTargets, 8);
    GameObject* ninth = Picture(8);
    const glm::vec3 waiting = ninth->Position();
    EXPECT_TRUE(Word(ninth).empty());
    ObjectId scene = Camera::Main()->gameObject->Id();

    for (int drop = 0; drop < 8; ++drop) {
        std::vector<GameObject*> loose = Loose();
        ASSERT_FALSE(loose.empty()) << "drop " << drop;
        SortRight(loose.front());
        EXPECT_EQ(ninth->Position(), waiting);
    }
    EXPECT_EQ(Controller()->objectsSnapped, 8);
    ASSERT_TRUE(Game().AdvanceUntil([&] { return Camera::Main()->gameObject->Id() != scene; }, 2.0));
}

// The first four right drops each call a waiting picture into the place just left; after the fourth none
// comes, and the place of the fifth sorted picture stays empty.
TEST_F(ShelfSortingTest, WaitingPicturesComeInForTheFirstFourDropsOnly) {
    OpenScene("ShelfSorting_1");
    for (int drop = 1; drop <= 4; ++drop) {
        GameObject* picture = Loose().front();
        glm::vec3 left = Drag(picture)->initialPos;
        SortRight(picture);
        GameObject* called = Picture(drop + 4);
        EXPECT_NEAR(glm::distance(called->Position(), left), 0.0f, 1e-3f) << "drop " << drop;
        EXPECT_NEAR(glm::distance(Drag(called)->initialPos, left), 0.0f, 1e-3f);
    }

    std::vector<glm::vec3> before;
    for (GameObject* picture : Controller()->targetObjetcs) before.push_back(picture->Position());
    GameObject* fifth = Loose().front();
    glm::vec3 left = fifth->Position();
    SortRight(fifth);
    for (int i = 0; i < 9; ++i) {
        GameObject* picture = Picture(i);
        if (picture == fifth) continue;
        EXPECT_EQ(picture->Position(), before[static_cast<size_t>(i)]) << i;
        EXPECT_GT(glm::distance(picture->Position(), left), 1.0f) << i;
    }
}

// Once the turn is over the pictures may be picked up again; one dropped on its own shelf, now full, goes
// back to its place and nothing is counted again.
TEST_F(ShelfSortingTest, DropOnAFullShelfAtTheEndGoesBackUncounted) {
    OpenScene("ShelfSorting_2");
    for (int drop = 0; drop < 9; ++drop) SortRight(Loose().front());
    ASSERT_EQ(Controller()->objectsSnapped, 9);
    GameObject* sorted = Picture(0);
    glm::vec3 place = sorted->Position();
    ASSERT_TRUE(sorted->GetComponent<BoxCollider>()->Enabled());

    DragTo(sorted, RightShelf(sorted)->Position() + glm::vec3(0.0f, 0.3f, 0.0f));
    Game().Advance(0.55);
    EXPECT_EQ(Controller()->objectsSnapped, 9);
    EXPECT_EQ(Controller()->targetCount, 9);
    EXPECT_TRUE(sorted->GetComponent<BoxCollider>()->Enabled());
    EXPECT_NEAR(glm::distance(sorted->Position(), place), 0.0f, 0.01f);
}

}  // namespace
}  // namespace lg
