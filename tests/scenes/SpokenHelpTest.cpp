#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/guess/GuessController_DB.h"
#include "activities/letterdrop/PlayPhonicsController.h"
#include "activities/matching/MatchingBoard.h"
#include "activities/matching/MatchingControllerBase.h"
#include "activities/sorting/SortingController.h"
#include "activities/sorting/VoiceSortingController.h"
#include "data/DataFeed.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "shell/InGameOptions.h"
#include "shell/SpokenGuide.h"
#include "support/GameTest.h"

namespace lg {
namespace {

struct Heard {
    double time;
    std::string clip;
};

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string SpriteOf(const GameObject* object) {
    auto* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr;
    return sprite ? sprite->SpriteName() : std::string();
}

template <class T>
T* OnCamera() {
    Camera* camera = Camera::Main();
    return camera ? camera->gameObject->GetComponent<T>() : nullptr;
}

class SpokenHelpTest;

// One activity as a child plays it: how to give one right answer (false when none is left this turn), and
// the clip that must follow it.
struct Activity {
    const char* scene;
    std::function<std::string(SpokenHelpTest&)> instruction;
    // What is said again after a quiet while: the question, or the instruction where there is none.
    std::function<std::string(SpokenHelpTest&)> prompt;
    // Gives the next right answer and hands back the clip it must be met with, or empty when the turn is
    // done.
    std::function<std::string(SpokenHelpTest&)> answer;
};

class SpokenHelpTest : public GameTest, public ::testing::WithParamInterface<Activity> {
  public:
    using GameTest::Game;
    using GameTest::GetWorld;
    // The trace of the run: every clip that started, at its time.
    std::vector<Heard> trace;

    void OpenActivity(bool help) {
        Launch();
        DataFeed::spokenHelp = help;
        GetWorld().AddListener([this](const std::string& kind, const std::string& text) {
            if (kind == "play") trace.push_back({Game().Now(), text});
        });
        Game().Open(GetParam().scene);
    }
    std::vector<Heard> Played(const std::string& clip, double since = 0.0) const {
        std::vector<Heard> found;
        for (const Heard& h : trace)
            if (h.clip == clip && h.time >= since) found.push_back(h);
        return found;
    }
    bool HeardSince(const std::string& clip, double since) const { return !Played(clip, since).empty(); }
    // The end of the last clip heard up to a time.
    double LastSoundEnd(double before) const {
        double end = 0.0;
        for (const Heard& h : trace)
            if (h.time < before - 1e-6 && h.clip.rfind("music/", 0) != 0)
                end = std::max(end, h.time + Resources::LoadClip(h.clip)->length);
        return end;
    }
    void DragBetween(glm::vec2 from, glm::vec2 to) { Game().Drag(from, to, 12); }
};

std::string GuessAnswer(SpokenHelpTest& t) {
    GameObject* correct = t.Game().Find("correct");
    auto* controller = t.Game().Find("GuessController")->GetComponent<GuessController_DB>();
    if (!correct || controller->TurnOver()) return {};
    t.Game().Tap(correct);
    return "words/" + controller->rows[0]->Text(0);
}

std::string GuessInstruction(SpokenHelpTest& t) {
    auto* controller = t.Game().Find("GuessController")->GetComponent<GuessController_DB>();
    return controller->questionIsLetter ? "instructions/guess_picture" : "instructions/guess_letter";
}

std::string GuessPrompt(SpokenHelpTest& t) {
    auto* controller = t.Game().Find("GuessController")->GetComponent<GuessController_DB>();
    return controller->questionClip->path;
}

std::string VoiceSortAnswer(SpokenHelpTest& t) {
    auto* controller = OnCamera<VoiceSortingController>();
    t.Game().AdvanceUntil([&] { return !controller->currentQuestion.empty(); }, 3.0);
    t.Game().Advance(1.2);  // the pictures take touches once their hit areas fit them
    for (GameObject* picture : controller->phonicObjects)
        if (picture->ActiveSelf() && picture->Parent() != controller->basket &&
            picture->name.rfind(controller->currentQuestion, 0) == 0) {
            std::string asked = controller->currentQuestion;
            t.Game().Tap(picture);
            return "words/" + picture->name;
        }
    return {};
}

std::string VoiceSortPrompt(SpokenHelpTest&) {
    auto* controller = OnCamera<VoiceSortingController>();
    return "words/" + controller->currentQuestion;
}

std::string LetterDropAnswer(SpokenHelpTest& t) {
    auto* controller = t.Game().Find("PlayPhonics")->GetComponent<PlayPhonicsController>();
    Text* letter = controller->draggable;
    if (letter->text.empty()) return {};
    for (SpriteRenderer* image : controller->optionImages)
        if (Lower(image->SpriteName()[0]) == Lower(letter->text[0])) {
            t.DragBetween(t.Game().ScreenOf(letter->gameObject), t.Game().ScreenOf(image->gameObject));
            t.Game().Advance(0.2);
            return "words/" + image->SpriteName();
        }
    return {};
}

std::string LetterDropPrompt(SpokenHelpTest& t) {
    auto* controller = t.Game().Find("PlayPhonics")->GetComponent<PlayPhonicsController>();
    std::string letter = controller->draggable->text;
    for (char& c : letter) c = Lower(c);
    return "words/" + letter;
}

std::string ShelfAnswer(SpokenHelpTest& t) {
    auto* controller = OnCamera<SortingController>();
    if (controller->objectsSnapped >= controller->totalTargets) return {};
    for (GameObject* picture : controller->targetObjetcs) {
        auto* hits = picture->GetComponent<BoxCollider>();
        std::string word = SpriteOf(picture);
        if (!hits->Enabled() || word.empty() || picture->Position().x > 8.0f) continue;
        for (Text* label : controller->phonics)
            if (Lower(label->text[0]) == Lower(word[0])) {
                t.DragBetween(t.Game().ScreenOf(picture), t.Game().ScreenOf(label->gameObject->Parent()));
                t.Game().Advance(0.6);
                return "words/" + word;
            }
    }
    return {};
}

std::string MatchingAnswer(SpokenHelpTest& t) {
    auto* controller = OnCamera<MatchingControllerBase>();
    if (!controller) return {};
    t.Game().Advance(0.6);
    for (GameObject* letter : controller->objectList) {
        std::string name = SpriteNameOf(letter);
        if (name.size() != 1) continue;
        for (GameObject* picture : controller->objectList)
            if (picture != letter && SameFirstLetter(SpriteNameOf(picture), name)) {
                double pressed = t.Game().Now();
                t.DragBetween(t.Game().ScreenOf(letter), t.Game().ScreenOf(picture));
                // The press says the letter's sound, as the join says the picture's word.
                EXPECT_TRUE(t.HeardSince("words/" + name, pressed)) << name;
                return "words/" + SpriteNameOf(picture);
            }
    }
    return {};
}

std::function<std::string(SpokenHelpTest&)> Instruction(const char* clip) {
    return [clip](SpokenHelpTest&) { return std::string(clip); };
}

// A whole turn: the instruction opens it once the screen is quiet, and every right answer is heard.
TEST_P(SpokenHelpTest, WholeTurnOpensWithTheInstructionAndEveryRightAnswerIsHeard) {
    const Activity& a = GetParam();
    OpenActivity(true);
    Game().Advance(6.0);
    const std::string instruction = a.instruction(*this);
    std::vector<Heard> said = Played(instruction);
    ASSERT_EQ(said.size(), 1u) << "the instruction opens the first turn: " << instruction;
    EXPECT_LT(said[0].time, 5.0);
    // Only once the screen's own opening sounds are over.
    EXPECT_GE(said[0].time, LastSoundEnd(said[0].time) - 1e-6);
    // Where there is a question, it follows the instruction at once: the sound, the word or the letter.
    const std::string prompt = a.prompt(*this);
    if (prompt != instruction) {
        double end = said[0].time + Resources::LoadClip(instruction)->length;
        std::vector<Heard> asked = Played(prompt, end - 1e-6);
        ASSERT_FALSE(asked.empty()) << prompt;
        EXPECT_LT(asked[0].time - end, 0.3) << prompt;
    }
    ObjectId guide = Game().Find("SpokenGuide")->Id();
    int answers = 0;
    for (int i = 0; i < 12; ++i) {
        double before = Game().Now();
        std::string expected = a.answer(*this);
        if (expected.empty()) break;
        ++answers;
        Game().Advance(0.4);
        EXPECT_TRUE(HeardSince(expected, before)) << "answer " << answers << ": " << expected;
        if (std::string(a.scene).rfind("Shelf", 0) == 0) {
            EXPECT_TRUE(HeardSince("sfx/chime", before));
        }
    }
    EXPECT_GE(answers, 1);
    // A board of straight lines done, the child is praised as on the free-hand board.
    if (std::string(a.scene).rfind("Matching", 0) == 0) {
        Game().Advance(1.0);
        bool praised = false;
        for (const Heard& h : trace) praised = praised || h.clip.rfind("praise/", 0) == 0;
        EXPECT_TRUE(praised);
    }
    // The next turn of the same visit starts without the instruction; Guess asks its new question at once.
    ASSERT_TRUE(Game().AdvanceUntil(
        [&] {
            GameObject* next = Game().Find("SpokenGuide");
            return next && next->Id() != guide;
        },
        15.0));
    double reloaded = Game().Now();
    Game().Advance(4.0);
    EXPECT_TRUE(Played(instruction, reloaded).empty());
    EXPECT_TRUE(Played(a.instruction(*this), reloaded).empty());
    if (std::string(a.scene) == "Guess_DB") {
        EXPECT_TRUE(HeardSince(GuessPrompt(*this), reloaded));
    }
}

// Left alone, the screen says its question (or its instruction) again 8 s after it last spoke, three times in
// a row at most; a touch starts the count again.
TEST_P(SpokenHelpTest, QuietChildHearsThePromptAgainEveryEightSecondsThreeTimesAtMost) {
    const Activity& a = GetParam();
    OpenActivity(true);
    Game().Advance(5.0);
    const std::string prompt = GetParam().prompt(*this);
    size_t opening = Played(prompt).size();
    Game().Advance(60.0);
    std::vector<Heard> again = Played(prompt, 5.0);
    ASSERT_EQ(again.size(), 3u) << prompt;
    for (const Heard& h : again)
        EXPECT_NEAR(h.time - LastSoundEnd(h.time), 8.0, 0.05) << prompt << " at " << h.time;
    EXPECT_GE(opening + again.size(), 3u);

    // A touch on empty sky starts the count again.
    Game().Tap(Game().ScreenOf(glm::vec3(-7.5f, -4.6f, 0.0f)), 1);
    double touched = Game().Now();
    Game().Advance(8.5);
    EXPECT_EQ(Played(prompt, touched).size(), 1u);
    (void)a;
}

// With spoken help off the activity plays as it is: no instruction, and nothing said again after a wait.
TEST_P(SpokenHelpTest, SpokenHelpOffLeavesTheActivityItsOwnSounds) {
    const Activity& a = GetParam();
    OpenActivity(false);
    EXPECT_EQ(Game().Find("SpokenGuide"), nullptr);
    Game().Advance(5.0);
    const std::string prompt = GetParam().prompt(*this);
    size_t before = Played(prompt).size();
    Game().Advance(30.0);
    EXPECT_TRUE(Played(a.instruction(*this)).empty());
    EXPECT_EQ(Played(prompt).size(), before);
    EXPECT_TRUE(Played("sfx/chime").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Activities, SpokenHelpTest,
    ::testing::Values(
        Activity{"Guess_DB", GuessInstruction, GuessPrompt, GuessAnswer},
        Activity{"VoiceSort", Instruction("instructions/voicesort"), VoiceSortPrompt, VoiceSortAnswer},
        Activity{"LetterDrop", Instruction("instructions/letterdrop"), LetterDropPrompt, LetterDropAnswer},
        Activity{"ShelfSorting_1", Instruction("instructions/shelf"), Instruction("instructions/shelf"),
                 ShelfAnswer},
        Activity{"MatchingStraightLine", Instruction("instructions/matching_straight"),
                 Instruction("instructions/matching_straight"), MatchingAnswer},
        Activity{"MatchingFreeLine", Instruction("instructions/matching_free"),
                 Instruction("instructions/matching_free"), MatchingAnswer}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace lg

namespace lg {
namespace {

// A miss on one question, and what must then show the way: a wrong answer given, and the right target.
struct MissCase {
    const char* scene;
    std::function<void(GameTest&)> miss;
    std::function<GameObject*(GameTest&)> right;
};

class MissHelpTest : public GameTest, public ::testing::WithParamInterface<MissCase> {
  public:
    using GameTest::Game;
};

// The largest scale the object reaches over a while.
float PeakScale(HeadlessGame& game, GameObject* object, double seconds) {
    float peak = object->localScale.x;
    for (double end = game.Now() + seconds; game.Now() < end;) {
        game.Step();
        peak = std::max(peak, object->localScale.x);
    }
    return peak;
}

// One miss leaves the answer as it is; the second on the same question makes it pulse gently, once, and it
// comes back to its own size. Without spoken help nothing pulses.
TEST_P(MissHelpTest, SecondMissOnAQuestionMakesTheAnswerPulse) {
    for (bool help : {true, false}) {
        SCOPED_TRACE(help ? "spoken help" : "no spoken help");
        Launch();
        DataFeed::spokenHelp = help;
        Game().Open(GetParam().scene);
        Game().Advance(2.5);
        GameObject* right = GetParam().right(*this);
        ASSERT_NE(right, nullptr);
        const float rest = right->localScale.x;
        GetParam().miss(*this);
        EXPECT_NEAR(PeakScale(Game(), right, 2.0), rest, 1e-4f) << "one miss";
        GetParam().miss(*this);
        float peak = PeakScale(Game(), right, 2.0);
        if (help) {
            EXPECT_GT(peak, rest * 1.1f);
            EXPECT_LT(peak, rest * 1.2f);
        } else {
            EXPECT_NEAR(peak, rest, 1e-4f);
        }
        EXPECT_NEAR(right->localScale.x, rest, 1e-4f);
    }
}

GameObject* WrongGuessBoard(GameTest& t) {
    for (GameObject* o : static_cast<MissHelpTest&>(t).Game().GetWorld().Traverse(true))
        if (o->name.rfind("Board", 0) == 0 && o->FindChild("option") && o->localScale.x > 0.1f) return o;
    return nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Activities, MissHelpTest,
    ::testing::Values(
        MissCase{"Guess_DB",
                 [](GameTest& t) {
                     auto& game = static_cast<MissHelpTest&>(t).Game();
                     game.Tap(WrongGuessBoard(t));
                 },
                 [](GameTest& t) { return static_cast<MissHelpTest&>(t).Game().Find("correct"); }},
        MissCase{"ShelfSorting_1",
                 [](GameTest& t) {
                     auto& game = static_cast<MissHelpTest&>(t).Game();
                     auto* controller = OnCamera<SortingController>();
                     GameObject* picture = controller->targetObjetcs[0];
                     for (Text* label : controller->phonics)
                         if (Lower(label->text[0]) != Lower(SpriteOf(picture)[0])) {
                             game.Drag(game.ScreenOf(picture), game.ScreenOf(label->gameObject->Parent()),
                                       10);
                             break;
                         }
                 },
                 [](GameTest&) -> GameObject* {
                     auto* controller = OnCamera<SortingController>();
                     std::string word = SpriteOf(controller->targetObjetcs[0]);
                     for (Text* label : controller->phonics)
                         if (Lower(label->text[0]) == Lower(word[0])) return label->gameObject->Parent();
                     return nullptr;
                 }},
        MissCase{
            "VoiceSort",
            [](GameTest& t) {
                auto& game = static_cast<MissHelpTest&>(t).Game();
                auto* controller = OnCamera<VoiceSortingController>();
                for (GameObject* picture : controller->phonicObjects)
                    if (picture->ActiveSelf() && picture->name.rfind(controller->currentQuestion, 0) != 0) {
                        game.Tap(picture);
                        break;
                    }
            },
            [](GameTest&) -> GameObject* {
                auto* controller = OnCamera<VoiceSortingController>();
                for (GameObject* picture : controller->phonicObjects)
                    if (picture->ActiveSelf() && picture->name.rfind(controller->currentQuestion, 0) == 0)
                        return picture;
                return nullptr;
            }},
        MissCase{"LetterDrop",
                 [](GameTest& t) {
                     auto& game = static_cast<MissHelpTest&>(t).Game();
                     auto* controller = game.Find("PlayPhonics")->GetComponent<PlayPhonicsController>();
                     for (SpriteRenderer* image : controller->optionImages)
                         if (Lower(image->SpriteName()[0]) != Lower(controller->draggable->text[0])) {
                             game.Drag(game.ScreenOf(controller->draggable->gameObject),
                                       game.ScreenOf(image->gameObject), 12);
                             break;
                         }
                 },
                 [](GameTest& t) -> GameObject* {
                     auto& game = static_cast<MissHelpTest&>(t).Game();
                     auto* controller = game.Find("PlayPhonics")->GetComponent<PlayPhonicsController>();
                     for (SpriteRenderer* image : controller->optionImages)
                         if (Lower(image->SpriteName()[0]) == Lower(controller->draggable->text[0]))
                             return image->gameObject;
                     return nullptr;
                 }},
        MissCase{"MatchingStraightLine",
                 [](GameTest& t) {
                     auto& game = static_cast<MissHelpTest&>(t).Game();
                     auto* controller = OnCamera<MatchingControllerBase>();
                     GameObject* letter = controller->leftObjects[0];
                     for (GameObject* picture : controller->rightObjects)
                         if (!SameFirstLetter(SpriteNameOf(picture), SpriteNameOf(letter))) {
                             game.Drag(game.ScreenOf(letter), game.ScreenOf(picture), 12);
                             break;
                         }
                 },
                 [](GameTest&) -> GameObject* {
                     auto* controller = OnCamera<MatchingControllerBase>();
                     for (GameObject* picture : controller->rightObjects)
                         if (SameFirstLetter(SpriteNameOf(picture), SpriteNameOf(controller->leftObjects[0])))
                             return picture;
                     return nullptr;
                 }}),
    [](const auto& info) { return std::string(info.param.scene); });

// Voice sorting with spoken help shows the asked letter large beside the speaker, in the letter case chosen,
// and follows each new question.
TEST_F(GameTest, VoiceSortShowsTheAskedLetterLarge) {
    for (bool upper : {false, true}) {
        Launch();
        DataFeed::isUpperCase = upper;
        Game().Open("VoiceSort");
        Game().Advance(1.5);
        auto* controller = OnCamera<VoiceSortingController>();
        GameObject* letter = Game().Find("QuestionLetter");
        ASSERT_NE(letter, nullptr);
        auto* text = letter->GetComponent<Text>();
        std::string asked = controller->currentQuestion;
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(text->text, std::string(1, upper ? static_cast<char>(std::toupper(asked[0])) : asked[0]));
        // Small letters stand over 60 pixels tall at 720 lines: the game's font draws an "r" 0.43 of the font
        // size tall (56 pixels at size 130).
        EXPECT_GE(text->fontSize * 0.43f, 60.0f);
        EXPECT_TRUE(Game().Find("QuestionLetterTile")->ActiveInHierarchy());
        // The next question shows its own letter.
        for (GameObject* picture : controller->phonicObjects)
            if (picture->ActiveSelf() && picture->name.rfind(asked, 0) == 0) {
                Game().Advance(1.0);
                Game().Tap(picture);
                break;
            }
        ASSERT_TRUE(Game().AdvanceUntil([&] { return controller->currentQuestion != asked; }, 3.0));
        Game().Step();
        EXPECT_EQ(std::tolower(static_cast<unsigned char>(text->text[0])), controller->currentQuestion[0]);
    }
}

}  // namespace
}  // namespace lg

namespace lg {
namespace {

// Learn says its instruction once its letter and words have been presented, on the first letter of a visit
// only, and asks nothing, so nothing is said again; back on the menu, the next visit hears it again.
TEST_F(GameTest, LearnSaysItsInstructionAfterThePresentationOncePerVisit) {
    Launch();
    std::vector<Heard> trace;
    GetWorld().AddListener([&](const std::string& kind, const std::string& text) {
        if (kind == "play") trace.push_back({Game().Now(), text});
    });
    auto count = [&](const std::string& clip) {
        return std::count_if(trace.begin(), trace.end(), [&](const Heard& h) { return h.clip == clip; });
    };
    Game().Open("Learn_DB");
    Game().Advance(30.0);
    ASSERT_EQ(count("instructions/learn"), 1);
    auto said = std::find_if(trace.begin(), trace.end(),
                             [](const Heard& h) { return h.clip == "instructions/learn"; });
    for (auto h = trace.begin(); h != said; ++h) {
        if (h->clip.rfind("music/", 0) == 0) continue;
        EXPECT_LE(h->time + Resources::LoadClip(h->clip)->length, said->time) << h->clip;
    }
    // The next letter is the same visit.
    DataFeed::enableFading = false;
    Game().Open("Learn_DB");
    Game().Advance(10.0);
    EXPECT_EQ(count("instructions/learn"), 1);
    Game().Open("MainMenu");
    Game().Open("Learn_DB");
    Game().Advance(10.0);
    EXPECT_EQ(count("instructions/learn"), 2);
}

}  // namespace
}  // namespace lg

namespace lg {
namespace {

// While the quit dialog lies over an activity nothing is said, neither the opening nor a prompt; the wait
// starts again once the dialog has gone.
TEST_F(GameTest, SpokenHelpKeepsQuietWhileTheQuitDialogShows) {
    Launch();
    Game().Open("ShelfSorting_1");
    Game().Find("OptionsBar")->GetComponent<InGameOptions>()->ShowQuitDialog();
    double opened = Game().Now();
    Game().Advance(20.0);
    std::vector<std::string> during = Game().PlayedSince(opened);
    EXPECT_EQ(std::count(during.begin(), during.end(), "instructions/shelf"), 0);
    Game().Find("OptionsBar")->GetComponent<InGameOptions>()->HideQuitDialog();
    double closed = Game().Now();
    Game().Advance(4.0);
    std::vector<std::string> heard = Game().PlayedSince(closed);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "instructions/shelf"), 1);
}

}  // namespace
}  // namespace lg

namespace lg {
namespace {

// A child holding a picture for a long while is playing: nothing is said again until the finger has let go
// and 8 s have passed.
TEST_F(GameTest, NothingIsSaidAgainWhileAFingerHoldsAPicture) {
    Launch();
    Game().Open("ShelfSorting_1");
    Game().Advance(4.0);
    auto* controller = OnCamera<SortingController>();
    glm::vec2 from = Game().ScreenOf(controller->targetObjetcs[0]);
    glm::vec2 held = Game().ScreenOf(glm::vec3(7.0f, -1.5f, 0.0f));
    Game().Down(from, 1);
    for (int i = 1; i <= 10; ++i) {
        Game().Move(from + (held - from) * (static_cast<float>(i) / 10.0f), 1);
        Game().Step();
    }
    double holding = Game().Now();
    Game().Advance(20.0);
    std::vector<std::string> during = Game().PlayedSince(holding);
    EXPECT_EQ(std::count(during.begin(), during.end(), "instructions/shelf"), 0);
    Game().Up(held, 1);
    Game().Step();
    double lifted = Game().Now();
    Game().Advance(7.5);
    std::vector<std::string> after = Game().PlayedSince(lifted);
    EXPECT_EQ(std::count(after.begin(), after.end(), "instructions/shelf"), 0);
    Game().Advance(1.0);
    after = Game().PlayedSince(lifted);
    EXPECT_EQ(std::count(after.begin(), after.end(), "instructions/shelf"), 1);
}

}  // namespace
}  // namespace lg
