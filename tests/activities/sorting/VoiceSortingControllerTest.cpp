#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SortingTestSupport.h"
#include "data/Column.h"
#include "data/DAL.h"
#include "platform/AudioSource.h"
#include "platform/Scenes.h"
#include "shell/TurnCelebration.h"

namespace lg {
namespace {

const std::string kSentence = "Touch the object that begins with the sound: ";

// The words of one set, as the pictures show them once they have popped up.
std::vector<std::string> SetWords(const std::vector<GameObject*>& pictures) {
    std::vector<std::string> words;
    for (GameObject* picture : pictures) words.push_back(picture->name);
    return words;
}

// The five pictures pop up a tenth of a second apart with a pop each, growing from nothing; every one shows
// the word it is named after, and they show five different letters.
TEST_F(VoiceSortingTest, FivePicturesPopUpOneAfterAnother) {
    OpenScene("VoiceSort");
    const double opened = Game().Now();
    std::vector<GameObject*> pictures = Pictures();
    Game().Step(2);
    EXPECT_TRUE(pictures[0]->ActiveSelf());
    EXPECT_LT(pictures[0]->localScale.x, 1.0f);
    EXPECT_FALSE(pictures[4]->ActiveSelf());
    Game().Advance(1.0);
    std::set<std::string> letters;
    for (GameObject* picture : pictures) {
        EXPECT_TRUE(picture->ActiveSelf());
        EXPECT_NEAR(picture->localScale.x, 1.0f, 1e-4f);
        auto* sprite = picture->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(sprite->sprite);
        EXPECT_EQ(sprite->SpriteName(), picture->name);
        EXPECT_EQ(sprite->sprite->path, FirstLetter(picture->name) + "/" + picture->name);
        letters.insert(FirstLetter(picture->name));
    }
    EXPECT_EQ(letters.size(), 5u);
    std::vector<double> pops;
    for (const PlayRecord& play : Game().Plays())
        if (play.path == "sfx/pop" && play.time >= opened - 0.02) pops.push_back(play.time);
    ASSERT_EQ(pops.size(), 5u);
    for (size_t i = 1; i < pops.size(); ++i) EXPECT_NEAR(pops[i] - pops[i - 1], 0.1, 0.02);
}

// Many sets in a row: never c and k together (the skipped draws are logged), never zoo, up, under or fire,
// and u always shows its only word that remains, the umbrella.
TEST_F(VoiceSortingTest, SetsNeverHoldBothCAndKNorTheLeftOutWords) {
    Launch();
    int withCOrK = 0;
    for (int set = 0; set < 120; ++set) {
        Game().Open("VoiceSort");
        Game().Advance(0.6);
        std::set<std::string> letters;
        for (const std::string& word : SetWords(Pictures())) {
            letters.insert(FirstLetter(word));
            for (const char* left : {"zoo", "up", "under", "fire"}) EXPECT_NE(word, left);
            if (FirstLetter(word) == "u") {
                EXPECT_EQ(word, "umbrella");
            }
        }
        EXPECT_EQ(letters.size(), 5u);
        EXPECT_FALSE(letters.count("c") && letters.count("k")) << "set " << set;
        withCOrK += letters.count("c") || letters.count("k");
    }
    EXPECT_GT(withCOrK, 0);
    EXPECT_GT(LogCount("Notified C or K"), 0);
    EXPECT_GT(LogCount("Skipping C or K"), 0);
}

// Over the run the words of a letter take turns: each shows once before any shows again, and when all have
// been shown the letter starts again, with a note in the log.
TEST_F(VoiceSortingTest, WordsOfALetterTakeTurnsBeforeAnyRepeats) {
    Launch();
    std::map<std::string, std::vector<std::string>> shown;
    for (int set = 0; set < 80; ++set) {
        Game().Open("VoiceSort");
        Game().Advance(0.6);
        for (const std::string& word : SetWords(Pictures())) shown[FirstLetter(word)].push_back(word);
    }
    int cyclesDone = 0;
    for (const auto& [letter, words] : shown) {
        const auto& all = DataFeed::PHONIC_VALUES[static_cast<size_t>(letter[0] - 'a')];
        size_t cycle = 0;
        for (const std::string& w : all)
            if (FirstLetter(w) == letter && w != "zoo" && w != "up" && w != "under" && w != "fire") ++cycle;
        for (size_t start = 0; start < words.size(); start += cycle) {
            std::set<std::string> round(
                words.begin() + static_cast<long>(start),
                words.begin() + static_cast<long>(std::min(words.size(), start + cycle)));
            EXPECT_EQ(round.size(), std::min(cycle, words.size() - start)) << letter << " from " << start;
        }
        cyclesDone += static_cast<int>((words.size() - 1) / cycle);
    }
    EXPECT_EQ(LogCount("All Images Displayed.."), cyclesDone);
}

// When every word of the letters was shown, each letter is cleared with a note and shows a word again; only
// that word is marked afterwards.
TEST_F(VoiceSortingTest, AllWordsShownClearsTheLetterAndShowsOneAgain) {
    Launch();
    for (int i = 0; i < 26; ++i)
        for (DataRow row :
             DAL::getFixedRandomRows(ColumnName(Column::PhonicLetterIndex) + "=" + std::to_string(i), 10))
            row.Set(Column::Displayed, true);
    Game().Open("VoiceSort");
    Game().Advance(0.6);
    EXPECT_EQ(LogCount("All Images Displayed.."), 5);
    for (GameObject* picture : Pictures()) {
        std::string letter = FirstLetter(picture->name);
        for (DataRow row :
             DAL::getFixedRandomRows(ColumnName(Column::PhonicLetter) + "='" + letter + "'", 10))
            EXPECT_EQ(row.Bool(Column::Displayed), row.Text(Column::Name) == picture->name)
                << row.Text(Column::Name);
    }
}

// The first question comes a second after the start: the cart drives in from the right, the phonic sound of
// one of the shown letters plays on the camera and the question line types itself out.
TEST_F(VoiceSortingTest, FirstQuestionBringsTheCartAndTheSound) {
    OpenScene("VoiceSort");
    const double opened = Game().Now();
    GameObject* cart = Cart();
    const glm::vec3 place = cart->Position();
    EXPECT_FALSE(cart->ActiveSelf());
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Controller()->currentQuestion.empty(); }, 2.0));
    EXPECT_NEAR(Game().Now() - opened, 1.0, 0.03);
    EXPECT_TRUE(Controller()->loadTheCart);
    EXPECT_TRUE(cart->ActiveSelf());
    std::vector<std::string> sounds = Heard("words/", opened);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], "words/" + Controller()->currentQuestion);
    EXPECT_EQ(Game().Plays().back().source, "Main Camera");
    EXPECT_EQ(Controller()->currentPhonicList.size(), 4u);
    Game().Step();
    EXPECT_GT(cart->Position().x, place.x + 3.0f);
    Game().Advance(1.0);
    EXPECT_NEAR(glm::distance(cart->Position(), place), 0.0f, 1e-3f);
}

class QuestionCaseTest : public VoiceSortingTest, public ::testing::WithParamInterface<bool> {};

// The question line types itself out a character every hundredth of a second and then ends with the asked
// letter in large yellow type, in the chosen letter case.
TEST_P(QuestionCaseTest, QuestionLineEndsWithTheYellowLetter) {
    OpenAndWaitForQuestion(GetParam());
    Text* line = Controller()->questionText;
    Game().Advance(0.2);
    EXPECT_GT(line->text.size(), 5u);
    EXPECT_LT(line->text.size(), kSentence.size());
    EXPECT_EQ(kSentence.rfind(line->text, 0), 0u);
    Game().Advance(0.4);
    std::string letter = Controller()->currentQuestion;
    if (GetParam()) letter[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    EXPECT_EQ(line->text, kSentence + " <color='yellow'><size=50>" + letter + "</size></color>");
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestionCaseTest, ::testing::Bool());

// The right picture says its word, rides into the cart to its place above it, shrinks, lies over the earlier
// ones and tilts; a second later the next letter is asked.
TEST_F(VoiceSortingTest, RightPictureSaysItsWordAndRidesIntoTheCart) {
    OpenAndWaitForQuestion();
    for (int answered = 1; answered <= 2; ++answered) {
        GameObject* picture = RightPicture();
        const std::string asked = Controller()->currentQuestion;
        double before = Game().Now();
        Game().Tap(picture);
        EXPECT_EQ(Heard("words/", before), std::vector<std::string>{"words/" + picture->name});
        EXPECT_EQ(picture->Parent(), Cart());
        int c = 5 - answered;
        EXPECT_EQ(picture->GetComponent<SpriteRenderer>()->order, 10 - c);
        Game().Advance(1.0);
        glm::vec3 offset = picture->Position() - Cart()->Position();
        EXPECT_NEAR(offset.y, (5.0f - static_cast<float>(c)) / 5.0f + 0.8f, 1e-3f);
        EXPECT_GE(offset.x, -0.8f - 1e-3f);
        EXPECT_LE(offset.x, 1e-3f);
        EXPECT_NEAR(picture->localScale.x, 0.6f, 1e-3f);
        EXPECT_NEAR(std::abs(picture->AngleZ()), 15.0f, 0.05f);
        Game().Step(2);
        EXPECT_NE(Controller()->currentQuestion, asked);
        EXPECT_EQ(Controller()->currentPhonicList.size(), static_cast<size_t>(c - 1));
    }
}

// A wrong touch buzzes and shakes the picture for a fifth of a second; nothing else changes.
TEST_F(VoiceSortingTest, WrongPictureBuzzesAndShakes) {
    OpenAndWaitForQuestion();
    Game().Advance(0.5);
    GameObject* picture = WrongPicture();
    const glm::vec3 rest = picture->Position();
    const std::string asked = Controller()->currentQuestion;
    double before = Game().Now();
    Game().Tap(picture);
    EXPECT_EQ(Heard("", before), std::vector<std::string>{"wrong"});
    Game().Step();
    EXPECT_GT(glm::distance(picture->Position(), rest), 1e-4f);
    Game().Advance(0.25);
    EXPECT_NEAR(glm::distance(picture->Position(), rest), 0.0f, 1e-5f);
    EXPECT_NE(picture->Parent(), Cart());
    EXPECT_EQ(Controller()->currentQuestion, asked);
    EXPECT_EQ(Controller()->currentPhonicList.size(), 4u);
}

// Once the next letter has been asked, a picture already in the cart is just a wrong answer.
TEST_F(VoiceSortingTest, PictureInTheCartCountsAsWrongOnceTheNextQuestionIsAsked) {
    OpenAndWaitForQuestion();
    GameObject* first = RightPicture();
    AnswerAndWaitForNext();
    const std::string asked = Controller()->currentQuestion;
    ASSERT_NE(FirstLetter(first->name), asked);
    double before = Game().Now();
    Game().Tap(first);
    EXPECT_EQ(Heard("", before), std::vector<std::string>{"wrong"});
    EXPECT_EQ(Controller()->currentQuestion, asked);
    EXPECT_EQ(Controller()->currentPhonicList.size(), 3u);
}

// In the second before the next letter is asked, touching the picture just answered again does nothing: it
// would otherwise skip a letter. After the last answer no touch counts while the cart leaves.
TEST_F(VoiceSortingTest, PictureJustAnsweredIsLetBe) {
    OpenAndWaitForQuestion();
    GameObject* picture = RightPicture();
    Game().Tap(picture);
    Game().Advance(0.3);
    double before = Game().Now();
    Game().Tap(picture);
    EXPECT_TRUE(Heard("", before).empty());
    Game().Advance(1.5);
    EXPECT_EQ(Controller()->currentPhonicList.size(), 3u);

    while (!Controller()->currentPhonicList.empty()) AnswerAndWaitForNext();
    GameObject* last = RightPicture();
    Game().Tap(last);
    Game().Advance(0.5);
    before = Game().Now();
    for (GameObject* inCart : Pictures()) Game().Tap(inCart);
    EXPECT_TRUE(Heard("", before).empty());
}

// Touches before the first question is asked do nothing.
TEST_F(VoiceSortingTest, TouchBeforeTheFirstQuestionDoesNothing) {
    OpenScene("VoiceSort");
    Game().Advance(0.7);
    double before = Game().Now();
    for (GameObject* picture : Pictures()) Game().Tap(picture);
    EXPECT_TRUE(Heard("", before).empty());
    for (GameObject* picture : Pictures()) EXPECT_NE(picture->Parent(), Cart());
}

// After the fifth right answer: praise and sparkles a second later, the cart's sound a second after that, the
// cart drives off to the left with all five pictures, and at five seconds a new set is loaded.
TEST_F(VoiceSortingTest, FullSetPraisesAndSendsTheCartOff) {
    OpenAndWaitForQuestion();
    while (Controller()->currentPhonicList.size() > 0) AnswerAndWaitForNext();
    GameObject* cart = Cart();
    const glm::vec3 place = cart->Position();
    std::vector<GameObject*> pictures = Pictures();
    ObjectId scene = Camera::Main()->gameObject->Id();
    Game().Tap(RightPicture());
    const double done = Game().Now();

    auto* celebration = Game().FindAny("Celebration")->GetComponent<TurnCelebration>();
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Heard("voicesort/praise_", done).empty(); }, 1.5));
    EXPECT_NEAR(Game().Now() - done, 1.0, 0.03);
    EXPECT_TRUE(celebration->HasCelebrated()) << "sparkles over the cart with the praise";
    Game().Advance(0.4);
    EXPECT_NEAR(glm::distance(cart->Position(), place), 0.0f, 1e-4f);
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Heard("sfx/cart", done).empty(); }, 1.0));
    EXPECT_NEAR(Game().Now() - done, 2.0, 0.03);
    Game().Advance(2.6);
    EXPECT_NEAR(cart->Position().x, place.x - 18.0f, 1e-3f);
    for (GameObject* picture : pictures) {
        EXPECT_EQ(picture->Parent(), cart);
        EXPECT_LT(picture->Position().x, -12.0f);
    }
    ASSERT_TRUE(Game().AdvanceUntil([&] { return Camera::Main()->gameObject->Id() != scene; }, 1.0));
    EXPECT_NEAR(Game().Now() - done, 5.0, 0.03);
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), "VoiceSort");
}

// The speaker repeats the question's sound and pulses, but not while a clip of the screen still plays.
TEST_F(VoiceSortingTest, SpeakerIsRefusedWhileAClipPlays) {
    OpenAndWaitForQuestion();
    ClipRef sound = Controller()->currentQuestionClip;
    if (!sound || sound->length <= 0.1) GTEST_SKIP() << "needs the built phonic sounds";
    GameObject* speaker = Speaker();
    const glm::vec3 resting = speaker->localScale;
    const std::string path = "words/" + Controller()->currentQuestion;

    double before = Game().Now();
    Game().Tap(speaker);
    EXPECT_TRUE(Heard(path, before).empty());
    EXPECT_EQ(speaker->localScale, resting);

    AudioSource* source = Camera::Main()->gameObject->GetComponent<AudioSource>();
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !source->IsPlaying(); }, 3.0));
    before = Game().Now();
    Game().Tap(speaker);
    EXPECT_EQ(Heard(path, before).size(), 1u);
    Game().Advance(0.18);
    EXPECT_NEAR(speaker->localScale.x, resting.x * 1.1f, 0.02f);
    Game().Advance(0.4);
    EXPECT_NEAR(speaker->localScale.x, resting.x * 0.9f, 0.02f);
    Game().Advance(0.5);
    EXPECT_NEAR(speaker->localScale.x, resting.x, 0.01f);
}

}  // namespace
}  // namespace lg
