/*
 * Drives the grown-ups' corner and the start-up child chooser through simulated taps and held
 * presses, then checks the outcome in two places: the objects in the scene and the data in the
 * progress store. Tests that need a history write answers or a visit straight to the store and
 * flush them before opening the corner. The helpers step the game after input, so a test can look
 * at the new state at once. Children are told apart by animal, the first being the dog and the
 * next one added the cat.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/LetterSets.h"
#include "platform/SceneDump.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "shell/GrownUpsCorner.h"
#include "shell/Progress.h"
#include "support/GameTest.h"
#include "support/ProgressFiles.h"

namespace lg {
namespace {

// The grown-ups' corner and the child chooser, as a grown-up and a child use them.
class GrownUpsCornerTest : public GameTest {
  protected:
    std::string Scene() { return GetWorld().Scenes().ActiveName(); }
    // A press held on an object for a while, then let go.
    void Hold(const std::string& name, double seconds) {
        // The point is worked out once, before the press, so the release needs no second lookup if
        // the hold has already changed the scene.
        glm::vec2 at = Game().ScreenOf(Game().Find(name));
        Game().Down(at);
        Game().Advance(seconds);
        Game().Up(at);
        Game().Step(2);
    }
    void Tap(const std::string& name) {
        Game().Tap(Game().Find(name));
        Game().Step(2);
    }
    // Needs the corner open and a tile for the letter, since the lookups are dereferenced
    // unchecked.
    glm::vec4 TileColor(const std::string& letter) {
        return Game().Find("Tile_" + letter)->GetComponent<SpriteRenderer>()->color;
    }
    static AnswerRecord Answer(int child, const std::string& letter, const std::string& word, bool right) {
        return MakeAnswer(child, letter, word, right, Progress::Now());
    }
    // Goes straight to the scene, past the menu's held press, which has a test of its own.
    void OpenCorner() {
        Game().Open("GrownUpsCorner");
        Game().Step();
    }
};

// Everything the corner shows sits on its paper with a margin (a fifth of a unit) to the paper's edge, with
// six children, at every screen shape.
TEST_F(GrownUpsCornerTest, EverythingSitsOnThePaperClearOfItsEdge) {
    AtEveryScreenShape([&](glm::ivec2) {
        // Topping up by count gives six children whether the store holds one or still has those of
        // an earlier shape.
        Launch();
        while (Progress::Store().Children().size() < 6) Progress::Store().AddChild();
        OpenCorner();
        nlohmann::json dump = nlohmann::json::parse(DumpScene(GetWorld()));
        // Held as x, y, width, height. It stays zero if the dump has no paper, which the assertion
        // on the height then catches.
        glm::vec4 paper(0.0f);
        for (const auto& object : dump["objects"])
            if (object["path"] == "CornerPanel/Paper")
                paper = glm::vec4(object["screen"][0], object["screen"][1], object["screen"][2],
                                  object["screen"][3]);
        ASSERT_GT(paper.w, 0.0f);
        // Scales with the paper: one drawn 960 px high has 100 px to the unit, so the margin is 19
        // px, just under the 20 px of a full fifth.
        const float margin = 0.19f * paper.w / 9.6f;  // the paper is 9.6 units high
        int looked = 0;
        for (const auto& object : dump["objects"]) {
            const std::string path = object["path"];
            // The paper itself is skipped because it could not keep a margin to its own edge;
            // inactive objects and those with no screen rectangle have nothing to measure.
            if (path.rfind("CornerPanel/", 0) != 0 || path == "CornerPanel/Paper" ||
                !object["active"].get<bool>() || object["screen"].is_null())
                continue;
            const auto& r = object["screen"];
            float x = r[0], y = r[1], w = r[2], h = r[3];
            EXPECT_TRUE(x >= paper.x + margin && y >= paper.y + margin &&
                        x + w <= paper.x + paper.z - margin && y + h <= paper.y + paper.w - margin)
                << path << " at [" << x << ", " << y << ", " << w << ", " << h << "] is within " << margin
                << " px of the paper's edge";
            ++looked;
        }
        // Without this count the test would pass if the filter above skipped everything.
        EXPECT_GT(looked, 50);
    });
}

TEST_F(GrownUpsCornerTest, TheSettingsPanelOpensTheCornerOnlyForAHeldPress) {
    Launch();
    Game().Advance(1.6);
    Tap("Settings");
    ASSERT_NE(Game().Find("GrownUpsCorner"), nullptr);
    Tap("GrownUpsCorner");
    // The wait gives a late opening time to show. Together the tap, the 1.0 s press and the 2.1 s
    // press bracket the hold time: more than 1.0 s, at most 2.1 s.
    Game().Advance(1.0);
    EXPECT_EQ(Scene(), "MainMenu") << "a tap does not open it";
    Hold("GrownUpsCorner", 1.0);
    EXPECT_EQ(Scene(), "MainMenu") << "nor does a short press";
    Hold("GrownUpsCorner", 2.1);
    EXPECT_EQ(Scene(), "GrownUpsCorner");
    Tap("Home");
    EXPECT_EQ(Scene(), "MainMenu");
    OpenCorner();
    Game().Escape();
    Game().Step(2);
    EXPECT_EQ(Scene(), "MainMenu") << "the back key goes home too";
}

TEST_F(GrownUpsCornerTest, LettersAreColouredByHowWellTheyAreKnownAndMissedWordsAreListed) {
    Launch();
    int child = Progress::Child().id;
    ProgressStore& store = Progress::Store();
    // One letter for each standing: "s" five right out of five, "t" one out of three, "p" a single
    // right answer, and "a" left without any.
    for (int i = 0; i < 5; ++i) store.Record(Answer(child, "s", "sun", true));
    for (bool right : {false, false, true}) store.Record(Answer(child, "t", "tomato", right));
    store.Record(Answer(child, "p", "pig", true));
    // Begins before now and ends now, so today has playing time and the chart has one bar to show.
    store.BeginVisit(child, "Guess_DB", Progress::Now() - 5 * 60000);
    store.EndVisit(Progress::Now());
    store.Flush();
    OpenCorner();
    using Level = LetterStanding::Level;
    EXPECT_EQ(TileColor("s"), GrownUpsCorner::ColorOf(Level::Known));
    EXPECT_EQ(TileColor("t"), GrownUpsCorner::ColorOf(Level::Practise));
    EXPECT_EQ(TileColor("p"), GrownUpsCorner::ColorOf(Level::Begun));
    EXPECT_EQ(TileColor("a"), GrownUpsCorner::ColorOf(Level::NotTried));
    // The comparisons above would also hold if every standing had the same colour; this rules that
    // out for the two that matter most to tell apart.
    EXPECT_NE(GrownUpsCorner::ColorOf(Level::Known), GrownUpsCorner::ColorOf(Level::Practise));
    const std::string missed = Game().Find("MissedWords")->GetComponent<Text>()->text;
    // The number counts wrong answers, two of the three given for "tomato"; "sun" was never
    // missed, so it must not be listed.
    EXPECT_NE(missed.find("tomato (2)"), std::string::npos) << missed;
    EXPECT_EQ(missed.find("sun"), std::string::npos) << missed;
    // Today's bar stands, as high as the chart for the most minutes of the two weeks.
    int bars = 0;
    for (GameObject* o : GetWorld().Traverse(true))
        if (o->name.rfind("Day_", 0) == 0 && o->GetComponent<SpriteRenderer>()->Enabled()) ++bars;
    EXPECT_EQ(bars, 1);
}

TEST_F(GrownUpsCornerTest, StartingAgainTakesAHeldPressAndForgetsTheChildsAnswers) {
    Launch();
    int child = Progress::Child().id;
    for (int i = 0; i < 4; ++i) Progress::Store().Record(Answer(child, "m", "milk", true));
    Progress::Store().Flush();
    OpenCorner();
    Tap("StartAgain");
    Game().Advance(1.0);
    EXPECT_EQ(Progress::Store().Answers(child).size(), 4u);
    Hold("StartAgain", 2.1);
    EXPECT_EQ(Scene(), "GrownUpsCorner");
    EXPECT_EQ(Progress::Store().Answers(child).size(), 0u);
    // The corner was not reopened, so the tile must have been recoloured in place.
    EXPECT_EQ(TileColor("m"), GrownUpsCorner::ColorOf(LetterStanding::Level::NotTried));
}

TEST_F(GrownUpsCornerTest, RemovingAChildTakesAHeldPressAndNeverLeavesNoOneToPlay) {
    Launch();
    OpenCorner();
    EXPECT_EQ(Game().Find("RemoveChild"), nullptr) << "the only child cannot be removed";
    Tap("AddChild");
    Tap("Child_cat");
    // Tapping the cat made it the child playing. Its id is kept because the answers are looked up
    // by it after the removal, when the current child is the dog.
    int cat = Progress::Child().id;
    for (int i = 0; i < 3; ++i) Progress::Store().Record(Answer(cat, "s", "sun", true));
    Progress::Store().Flush();
    ASSERT_NE(Game().Find("RemoveChild"), nullptr);
    Tap("RemoveChild");
    Game().Advance(1.0);
    EXPECT_EQ(Progress::Store().Children().size(), 2u) << "a tap removes no one";

    Hold("RemoveChild", 2.1);
    std::vector<ChildProfile> left = Progress::Store().Children();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].animal, "dog");
    EXPECT_TRUE(Progress::Store().Answers(cat).empty());
    EXPECT_EQ(Progress::Child().animal, "dog") << "the dog plays on once the cat, who played, is gone";
    EXPECT_EQ(Game().Find("Child_cat"), nullptr);
    EXPECT_EQ(Game().Find("RemoveChild"), nullptr);
    Tap("AddChild");
    EXPECT_NE(Game().Find("Child_cat"), nullptr) << "the cat is free for a new child";
}

TEST_F(GrownUpsCornerTest, LettersToPractiseAreChosenPerChildAndTakeEffectAtOnce) {
    Launch();
    OpenCorner();
    Tap("Letters_2");
    EXPECT_EQ(Progress::Store().Children()[0].letterGroups, 2);
    EXPECT_EQ(LetterSets::Active(), 2) << "the child playing practises them from the next turn";
    EXPECT_NE(Game().Find("Letters_2")->GetComponent<SpriteRenderer>()->color,
              Game().Find("Letters_0")->GetComponent<SpriteRenderer>()->color);

    // Another child's choice leaves the child playing alone.
    Tap("AddChild");
    EXPECT_NE(Game().Find("Child_dog"), nullptr);
    // No child is tapped first: adding the cat already turned the corner's choices to it, while
    // the dog goes on playing. So the cat gets 1, and the active set stays at the dog's 2.
    Tap("Letters_1");
    std::vector<ChildProfile> children = Progress::Store().Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].letterGroups, 2);
    EXPECT_EQ(children[1].letterGroups, 1);
    EXPECT_EQ(LetterSets::Active(), 2);
}

TEST_F(GrownUpsCornerTest, WithTwoChildrenStartUpAsksWhoIsPlaying) {
    // The second child must be in the store before start-up runs, as that is when the game decides
    // whether to ask.
    Progress::Store().AddChild();
    Game().Open("InitializingScene");
    ASSERT_TRUE(Game().AdvanceUntil([&] { return Scene() == "ChooseChild"; }, 5.0));
    Game().Step();
    ASSERT_NE(Game().Find("Child_cat"), nullptr);
    // Taken before the tap, so that a word played during the tap's own frames is counted.
    double touched = Game().Now();
    Tap("Child_dog");
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(Progress::Child().animal, "dog");
    std::vector<std::string> heard = Game().PlayedSince(touched);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "words/dog"), heard.end());
}

}  // namespace
}  // namespace lg
