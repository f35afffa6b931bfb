/*
 * Plays the Guess screen through taps and simulated time, then checks what it shows, says and
 * loads. A test opens the scene, settles it, reads the question and boards, taps, advances the
 * clock and compares play records, positions and scene loads. The letter pool in DataFeed and the
 * turn count outlive a scene, so expected sizes follow from how often the scene was opened,
 * answered or not. A reload replaces the controller and boards, so their pointers are good for one
 * turn only and are fetched again after it. Questions are drawn at random, hence the loops that
 * run until both kinds have come.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "activities/guess/GuessTestSupport.h"
#include "data/Column.h"
#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "shell/Fading.h"
#include "shell/TurnCelebration.h"

namespace lg {
namespace {

// The letter an option shows: the folder of a word picture ("b/ball"), the name of a letter picture
// ("lower/b").
std::string OptionLetter(const std::string& path, bool letterQuestion) {
    // Without a slash both branches give the whole path, since npos + 1 wraps to 0; the empty path
    // of a missing picture thus comes out as an empty letter.
    size_t slash = path.find('/');
    return letterQuestion ? path.substr(0, slash) : path.substr(slash + 1);
}

std::string SpritePath(const GameObject* object) {
    auto* picture = object->GetComponent<SpriteRenderer>();
    // A missing renderer or sprite gives an empty path, so the caller's comparison fails instead
    // of the test crashing.
    return picture && picture->sprite ? picture->sprite->path : std::string();
}

bool IsLetterColor(const glm::vec4& c) {
    // The comparison is exact: a tint passes only as one of the first three feed colors unchanged,
    // not as a blend or a faded copy.
    return c == DataFeed::colors[0] || c == DataFeed::colors[1] || c == DataFeed::colors[2];
}

int ExpectedBoards(int turn) {
    // Turns count from 1: turns 1 to 5 have three boards, 6 to 12 four, and 13 onwards five.
    return turn <= 5 ? 3 : turn <= 12 ? 4 : 5;
}

using GuessControllerTest = GuessTest;

TEST_F(GuessControllerTest, BoardCountGrowsFromThreeToFiveAsTurnsArePlayed) {
    OpenFromMenu("Guess_DB");
    Settle();
    // Fifteen turns cross both steps, at turn 6 and turn 13, and see the largest size three times.
    for (int turn = 1; turn <= 15; ++turn) {
        std::vector<GameObject*> boards = ShownBoards();
        ASSERT_EQ(boards.size(), static_cast<size_t>(ExpectedBoards(turn))) << "turn " << turn;
        // All from the one layout of that size.
        std::string layout = "Board" + std::to_string(boards.size()) + "_";
        for (GameObject* board : boards)
            if (board->name != "correct") {
                // rfind from position 0 can match only at the start, so a result of 0 means the
                // name has the prefix. The answer is left out because it is named "correct"
                // whatever its layout.
                EXPECT_EQ(board->name.rfind(layout, 0), 0u) << board->name;
            }
        ASSERT_TRUE(AnswerAndWaitForNextTurn()) << "turn " << turn;
    }
}

TEST_F(GuessControllerTest, BoardCountSurvivesLeavingForTheMenuAndCountsAbandonedTurns) {
    OpenFromMenu("Guess_DB");
    Settle();
    // Opening was turn 1 and the reload after this answer sets up turn 2, so the first entry in
    // the loop is turn 3.
    ASSERT_TRUE(AnswerAndWaitForNextTurn());
    // Turns 3 to 7: each entry from the menu is a turn, even one left unanswered.
    for (int turn = 3; turn <= 7; ++turn) {
        Game().Open("MainMenu");
        Game().Open("Guess_DB");
        Settle();
        // The range crosses the step at turn 6. A count that began again at the menu, or passed
        // over unanswered turns, would still show three boards there instead of four.
        EXPECT_EQ(ShownBoards().size(), static_cast<size_t>(ExpectedBoards(turn))) << "turn " << turn;
    }
}

TEST_F(GuessControllerTest, EveryLetterIsAskedOnceIn26TurnsThenThePoolRefills) {
    OpenFromMenu("Guess_DB");
    Settle();
    std::set<std::string> asked;
    for (int turn = 1; turn <= 26; ++turn) {
        asked.insert(Controller()->questionString);
        // The letter being asked has already left the pool when the turn is set up: 25 remain on
        // turn 1 and none on turn 26.
        EXPECT_EQ(DataFeed::guessList.size(), static_cast<size_t>(26 - turn));
        ASSERT_TRUE(AnswerAndWaitForNextTurn()) << "turn " << turn;
    }
    // A set drops repeats, so 26 entries after 26 turns mean that no letter came twice. The last
    // answer in the loop has already set up turn 27.
    EXPECT_EQ(asked.size(), 26u);
    // Turn 27 draws from all 26 letters again.
    EXPECT_EQ(DataFeed::guessList.size(), 25u);
    // Every letter's pictures and sounds were found.
    for (const std::string& line : Log::Lines()) EXPECT_EQ(line.find("Missing "), std::string::npos) << line;
}

// c and k make one sound: a child who follows the sound cannot tell them apart, so no turn shows both, the
// question included, over many runs and every board count.
class GuessSoundAlikeTest : public GuessTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(GuessSoundAlikeTest, NoTurnOffersBothCAndK) {
    // Seeded before the scene opens, so that the first turn already draws from this seed's
    // sequence.
    Random::Seed(GetParam());
    OpenFromMenu("Guess_DB");
    Settle();
    int turnsWithCOrK = 0;
    for (int turn = 1; turn <= 40; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        GuessController_DB* controller = Controller();
        ASSERT_NE(controller, nullptr);
        std::set<std::string> letters;
        for (GameObject* board : ShownBoards())
            letters.insert(OptionLetter(OptionPath(board), controller->questionIsLetter));
        letters.insert(controller->questionString);
        // Fewer than three letters would mean that options repeat or that their paths could not be
        // read, and the check for c and k would then prove little.
        ASSERT_GE(letters.size(), 3u);
        EXPECT_FALSE(letters.count("c") && letters.count("k"));
        turnsWithCOrK += letters.count("c") || letters.count("k") ? 1 : 0;
        // Reopening starts a new turn without an answer, so the 40 rounds pass through three, four
        // and five boards without waiting for the answer sequence.
        Game().Open("Guess_DB");
        Settle();
    }
    // c and k still come: each of them is only kept away from the other.
    EXPECT_GT(turnsWithCOrK, 0);
}

// Range leaves out its end: seeds 170 to 189, which makes 20 runs of 40 turns.
INSTANTIATE_TEST_SUITE_P(Seeds, GuessSoundAlikeTest, ::testing::Range<uint64_t>(170, 190));

TEST_F(GuessControllerTest, ExactlyOneBoardIsCorrectAndItShowsTheAnswer) {
    Launch();
    // Holds both true and false once each kind of question has come. The size checked at the end
    // keeps the letter-only branch from being skipped unnoticed.
    std::set<bool> kinds;
    for (int turn = 0; turn < 40; ++turn) {
        Game().Open("Guess_DB");
        Settle();
        GuessController_DB* controller = Controller();
        bool letter = controller->questionIsLetter;
        kinds.insert(letter);
        std::string questionLetter = controller->questionString;
        std::string word = controller->rows[0]->Text(Column::Name);
        // The question word begins with its letter.
        ASSERT_EQ(word.substr(0, 1), questionLetter);

        int correct = 0;
        std::set<std::string> letters;
        for (GameObject* board : ShownBoards()) {
            std::string shown = OptionLetter(OptionPath(board), letter);
            letters.insert(shown);
            // A wrong board adds only its letter. Since the answer shows the question's letter and
            // all letters must differ, the size check after the loop also proves that no wrong
            // board would be a right answer.
            if (board->name != "correct") continue;
            ++correct;
            EXPECT_EQ(shown, questionLetter);
            // Only a letter question has word pictures as options, so only there can the answer be
            // held to the very word of the first row, as in "b/ball".
            if (letter) {
                EXPECT_EQ(OptionPath(board), questionLetter + "/" + word);
            }
        }
        EXPECT_EQ(correct, 1) << "turn " << turn;
        EXPECT_EQ(letters.size(), ShownBoards().size()) << "every option has its own letter";
    }
    EXPECT_EQ(kinds.size(), 2u) << "both kinds of question were asked";
}

class GuessLetterCaseTest : public GuessTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GuessLetterCaseTest, LetterPicturesComeFromTheFolderOfTheLetterCase) {
    Launch();
    // The case must be set before the scene opens, because the pictures are chosen while the turn
    // is set up.
    DataFeed::isUpperCase = GetParam();
    const std::string folder = GetParam() ? "alphabets/" : "lower/";
    std::set<bool> kinds;
    for (int turn = 0; turn < 20; ++turn) {
        Game().Open("Guess_DB");
        Settle();
        GuessController_DB* controller = Controller();
        kinds.insert(controller->questionIsLetter);
        const std::string letter = controller->rows[0]->Text(Column::PhonicLetter);
        const std::string word = controller->rows[0]->Text(Column::Name);
        GameObject* question = Game().Find("question");
        std::string questionPath = SpritePath(question);
        // The question springs up to its size: a letter a little smaller than a picture.
        Game().Advance(0.85);
        EXPECT_NEAR(question->localScale.x, controller->questionIsLetter ? 0.9f : 1.2f, 1e-4f);
        if (controller->questionIsLetter) {
            // For the letter b in small letters this is "lower/b" with the clip "words/b". Its
            // options look like "b/ball", so their slash stands at index 1.
            EXPECT_EQ(questionPath, folder + letter);
            EXPECT_EQ(controller->questionClip->path, "words/" + letter);
            // The options are word pictures, each in its letter's folder.
            for (GameObject* board : ShownBoards()) EXPECT_EQ(OptionPath(board).find('/'), 1u);
        } else {
            // A picture question turns this round: it shows "b/ball" and says "words/ball", and
            // the folder of the letter case is looked for on the options instead.
            EXPECT_EQ(questionPath, letter + "/" + word);
            EXPECT_EQ(controller->questionClip->path, "words/" + word);
            for (GameObject* board : ShownBoards()) EXPECT_EQ(OptionPath(board).rfind(folder, 0), 0u);
        }
    }
    EXPECT_EQ(kinds.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Case, GuessLetterCaseTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Capitals" : "SmallLetters"; });

TEST_F(GuessControllerTest, LettersAreTintedRedOrangeOrPinkAndPicturesStayWhite) {
    Launch();
    std::set<bool> kinds;
    for (int turn = 0; turn < 30; ++turn) {
        Game().Open("Guess_DB");
        Settle();
        bool letter = Controller()->questionIsLetter;
        kinds.insert(letter);
        glm::vec4 questionTint = Game().Find("question")->GetComponent<SpriteRenderer>()->color;
        bool backing = Game().Find("questionBg")->GetComponent<SpriteRenderer>()->Enabled();
        EXPECT_EQ(backing, letter) << "the backing shows behind a letter only";
        if (letter)
            EXPECT_TRUE(IsLetterColor(questionTint));
        else
            EXPECT_EQ(questionTint, glm::vec4(1.0f));
        // The tint goes with the letters and so changes sides: the options are white pictures
        // under a letter question and colored letters under a picture question.
        for (GameObject* board : ShownBoards()) {
            glm::vec4 tint = board->FindChild("option")->GetComponent<SpriteRenderer>()->color;
            if (letter)
                EXPECT_EQ(tint, glm::vec4(1.0f));
            else
                EXPECT_TRUE(IsLetterColor(tint));
        }
    }
    EXPECT_EQ(kinds.size(), 2u);
}

class GuessAnswerTest : public GuessTest {
  protected:
    // Reopens the scene until a letter question comes up, and gives false after 30 tries so that
    // the caller's assertion stops the test. Fading is switched on before each opening because the
    // caller expects the fade of an entry from the menu.
    bool OpenLetterQuestion() {
        for (int i = 0; i < 30; ++i) {
            DataFeed::enableFading = true;
            Game().Open("Guess_DB");
            Settle();
            if (Controller()->questionIsLetter) return true;
        }
        return false;
    }
    // Gives the start of the first matching record at or after the given time, or -1 when there is
    // none, which no real start time can be. The small slack keeps a clip started at exactly that
    // time from being lost to rounding.
    double TimeOf(const std::string& path, double since) {
        for (const PlayRecord& r : Game().Plays())
            if (r.path == path && r.time >= since - 1e-9) return r.time;
        return -1.0;
    }
};

TEST_F(GuessAnswerTest, RightBoardJoinsTheQuestionSaysSoundAndWordThenPraisesAndReloadsWithoutFade) {
    Launch();
    ASSERT_TRUE(OpenLetterQuestion());
    ASSERT_TRUE(Game().Find("Fade")->GetComponent<Fading>()->Enabled()) << "entered from the menu: fade";
    // What the checks after the reload need is copied out here, since the reload replaces the
    // controller that holds it.
    GuessController_DB* controller = Controller();
    const std::string letter = controller->rows[0]->Text(Column::PhonicLetter);
    const std::string word = controller->rows[0]->Text(Column::Name);
    const double phonicLength = controller->phonicSound->length;
    GameObject* answer = Game().Find("correct");
    // The next turn's controller has the same name, so only a changed id shows that the reload has
    // happened.
    const ObjectId sceneController = Game().Find("GuessController")->Id();
    const glm::vec3 answerEnd = Game().Find("dummyAnswerPosition")->Position();
    const glm::vec3 questionEnd = Game().Find("dummyQuestionPosition")->Position();

    const double touched = Game().Now();
    Game().Tap(answer);
    EXPECT_EQ(answer->GetComponent<SpriteRenderer>()->SpriteName(), "board_plain") << "off its ropes";
    ASSERT_EQ(PlayedBy("GuessController", touched), std::vector<std::string>{"words/" + letter});

    Game().Advance(1.05);
    EXPECT_LT(glm::distance(answer->Position(), answerEnd), 0.01f);
    EXPECT_LT(glm::distance(Game().Find("question")->Position(), questionEnd), 0.01f);
    EXPECT_LT(glm::distance(Game().Find("questionBg")->Position(), questionEnd), 0.01f);

    // The reload is due phonicLength + 2 s after the touch: the sound, a second for the word, a
    // second for the fall. With 1.05 s already gone, the limit leaves about 3 s to spare.
    ASSERT_TRUE(Game().AdvanceUntil([&] { return Game().Find("GuessController")->Id() != sceneController; },
                                    phonicLength + 4.0));
    // One frame at 60 per second plus a little for rounding, since a wait can end only on a frame.
    const double frame = 1.0 / 60.0 + 1e-6;
    double phonic = TimeOf("words/" + letter, touched);
    double spoken = TimeOf("words/" + word, touched);
    double drop = TimeOf("sfx/drop", touched);
    EXPECT_NEAR(spoken - phonic, phonicLength, frame);
    EXPECT_NEAR(drop - spoken, 1.0, frame);
    EXPECT_NEAR(Game().Now() - drop, 1.0, frame) << "the reload follows the drop by a second";

    // Praise is told by its source, AudioObject, and must be a single clip; the controller's own
    // sounds are not counted.
    std::vector<std::string> praise;
    for (const PlayRecord& r : Game().Plays())
        if (r.source == "AudioObject" && r.time >= touched) praise.push_back(r.path);
    ASSERT_EQ(praise.size(), 1u);
    EXPECT_EQ(praise[0].rfind("praise/", 0), 0u);
    for (const PlayRecord& r : Game().Plays()) EXPECT_NE(r.path, "wrong");

    Settle();
    EXPECT_FALSE(DataFeed::enableFading);
    EXPECT_FALSE(Game().Find("Fade")->GetComponent<Fading>()->Enabled()) << "a new turn starts without fade";
}

// The end of a turn shows: as the other boards fall, sparkles burst from the answer in its place beside the
// question, and only then.
TEST_F(GuessAnswerTest, TurnEndsInSparklesFromTheAnswer) {
    Launch();
    Game().Open("Guess_DB");
    Settle();
    auto* celebration = Game().FindAny("Celebration")->GetComponent<TurnCelebration>();
    const glm::vec3 answerEnd = Game().Find("dummyAnswerPosition")->Position();
    const double touched = Game().Now();
    Game().Tap(Game().Find("correct"));
    Game().Advance(1.05);
    // By now the answer lies in its place, but the burst has to wait for the fall of the other
    // boards, a second after the word begins.
    EXPECT_FALSE(celebration->HasCelebrated());
    ASSERT_TRUE(Game().AdvanceUntil([&] { return celebration->HasCelebrated(); }, 4.0));
    std::vector<std::string> since = Game().PlayedSince(touched);
    EXPECT_NE(std::find(since.begin(), since.end(), "sfx/drop"), since.end())
        << "the other boards fall with the burst";
    // Still within the half second in which TurnCelebration lets new sparkles come.
    Game().Advance(0.3);
    EXPECT_GT(celebration->sparkles->ParticleCount(), 20);
    glm::vec3 at = celebration->sparkles->gameObject->Position();
    // Only x and y are compared, because Celebrate keeps the sparkles' own depth.
    EXPECT_LT(glm::distance(glm::vec2(at), glm::vec2(answerEnd)), 0.01f);
}

TEST_F(GuessAnswerTest, OtherBoardsFallWhenTheSpokenWordHasPlayed) {
    Launch();
    Game().Open("Guess_DB");
    Settle();
    std::vector<GameObject*> wrong = WrongBoards();
    GameObject* answer = Game().Find("correct");
    const double touched = Game().Now();
    Game().Tap(answer);
    // TimeOf stays at -1 until the clip has started, so the wait ends with the drop.
    ASSERT_TRUE(Game().AdvanceUntil([&] { return TimeOf("sfx/drop", touched) >= 0.0; }, 5.0));
    // Both looks, at 0.5 s and 0.9 s after the drop, must fall before the reload at 1 s; past it
    // the board pointers would belong to a scene that is gone.
    Game().Advance(0.5);
    for (GameObject* board : wrong) EXPECT_LT(board->localScale.x, 0.6f) << board->name << " is falling";
    // Nearly gone just before the reload, a second after the drop.
    Game().Advance(0.4);
    for (GameObject* board : wrong) EXPECT_LT(board->localScale.x, 0.02f) << board->name;
    EXPECT_GT(answer->localScale.x, 0.5f) << "the answer stays";
    // Dropping is silent: only the controller sounds the fall.
    for (GameObject* board : wrong) EXPECT_TRUE(PlayedBy(board->name, touched).empty()) << board->name;
}

TEST_F(GuessAnswerTest, RightBoardTouchedTwiceCompletesOnceAndLaterTouchesAreIgnored) {
    Launch();
    Game().Open("Guess_DB");
    Settle();
    int loads = 0;
    // Added after the scene was opened, so the count starts with the reload that ends this turn.
    GetWorld().AddListener([&](const std::string& kind, const std::string&) { loads += kind == "scene"; });
    GameObject* answer = Game().Find("correct");
    GameObject* other = WrongBoards().front();
    const std::string phonic = Controller()->phonicSound->path;
    const double touched = Game().Now();
    Game().Tap(answer);
    Game().Advance(0.2);
    Game().Tap(answer);
    Game().Tap(other);
    EXPECT_TRUE(PlayedBy(other->name, touched).empty()) << "a wrong board touched after the answer is quiet";
    EXPECT_FALSE(other->GetComponent<ObjectEffects_Guess>()->dropped);

    // Long enough for a second answer sequence to show itself, had the second touch started one:
    // the sound or the load would then be counted twice.
    Game().Advance(6.0);
    Settle();
    int phonicPlays = 0;
    for (const PlayRecord& r : Game().Plays()) {
        phonicPlays += r.path == phonic && r.source == "GuessController";
        EXPECT_NE(r.path, "wrong");
    }
    EXPECT_EQ(phonicPlays, 1);
    EXPECT_EQ(loads, 1);
    // The pool of 26 loses a letter for each of the two turns set up; a further reload would leave
    // 23.
    EXPECT_EQ(DataFeed::guessList.size(), 24u) << "the next turn is the second";
}

TEST_F(GuessAnswerTest, NextButtonClicksPraisesAndMovesOnOnceEvenWhenTappedAgain) {
    Launch();
    // Without spoken help, which would ask the next turn's question.
    DataFeed::spokenHelp = false;
    Game().Open("Guess_DB");
    Settle();
    int loads = 0;
    GetWorld().AddListener([&](const std::string& kind, const std::string&) { loads += kind == "scene"; });
    const double touched = Game().Now();
    Game().Tap(Game().Find("Next"));
    EXPECT_EQ(PlayedBy("GuessController", touched), std::vector<std::string>{"click"});
    // The first tap has ended the turn, so neither a second tap nor the right board may add
    // anything; a further load, praise or word clip would show in the counts below.
    Game().Tap(Game().Find("Next"));
    Game().Tap(Game().Find("correct"));
    Game().Advance(3.0);
    Settle();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(DataFeed::enableFading);
    EXPECT_EQ(DataFeed::guessList.size(), 24u) << "one turn skipped, the second set up";
    int praise = 0;
    for (const PlayRecord& r : Game().Plays()) {
        praise += r.source == "AudioObject" && r.path.rfind("praise/", 0) == 0;
        EXPECT_NE(r.path.rfind("words/", 0), 0u) << "no answer sequence after the next button";
    }
    EXPECT_EQ(praise, 1);
}

TEST_F(GuessAnswerTest, TurnCompletesAndReloadsWithoutAudioObject) {
    // Opened without start-up: the table is built but there is no shared voice.
    DataFeed::DataGen();
    Game().Open("Guess_DB");
    Settle();
    ASSERT_EQ(Game().FindAny("AudioObject"), nullptr);
    // Without a voice the turn has to get past its praise and still reach the reload.
    EXPECT_EQ(Controller()->audioScript, nullptr);
    ASSERT_TRUE(AnswerAndWaitForNextTurn());
    EXPECT_EQ(ShownBoards().size(), 3u);
    for (const PlayRecord& r : Game().Plays()) EXPECT_EQ(r.path.rfind("praise/", 0), std::string::npos);
}

TEST_F(GuessAnswerTest, SpeakerAndQuestionSayTheQuestionAgainButNeverOverAnotherClip) {
    Launch();
    Game().Open("Guess_DB");
    Settle();
    GuessController_DB* controller = Controller();
    const std::string clip = controller->questionClip->path;
    const double length = controller->questionClip->length;

    double start = Game().Now();
    Game().Tap(Game().Find("Speaker"));
    EXPECT_EQ(PlayedBy("GuessController", start), std::vector<std::string>{clip});
    // A clip of 0.1 s or less might be over before the second tap, so the overlap is tested only
    // with longer ones.
    if (length > 0.1) {
        Game().Tap(Game().Find("question"));
        EXPECT_EQ(PlayedBy("GuessController", start).size(), 1u) << "the clip was still playing";
    }
    Game().Advance(length + 0.1);
    // Moving the start on leaves the speaker's play out, so exactly one new play is expected.
    start = Game().Now();
    Game().Tap(Game().Find("question"));
    EXPECT_EQ(PlayedBy("GuessController", start), std::vector<std::string>{clip});
    // Gives a mistaken answer sequence time to show before the turn is checked to be still open.
    Game().Advance(3.0);
    EXPECT_FALSE(controller->TurnOver()) << "the question is not an answer";
    for (const PlayRecord& r : Game().Plays()) EXPECT_NE(r.path, "wrong");
}

}  // namespace
}  // namespace lg
