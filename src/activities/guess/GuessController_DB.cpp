/*
 * Builds one Guess turn each time the scene loads and runs its ending. Start calls LoadScene,
 * which settles the board count, picks a letter, fetches the question word into slot 0 of rows and
 * one row for each other board, then deals the rows out in random order. These steps read what
 * earlier ones stored, so their order matters. The matching board is renamed "correct", and that
 * name decides both how a touch is judged and which boards fall. The right touch or the next
 * button sets turnOver, and routines then lead to a reload of the same scene.
 */
#include "activities/guess/GuessController_DB.h"

#include <cctype>

#include "activities/guess/ObjectEffects_Guess.h"
#include "data/AssetPath.h"
#include "data/Column.h"
#include "data/DAL.h"
#include "data/DataFeed.h"
#include "data/LetterSets.h"
#include "data/SoundAlike.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "shell/AudioObjectScript.h"
#include "shell/Fading.h"
#include "shell/Progress.h"
#include "shell/TurnCelebration.h"

namespace lg {
namespace {

// One of the letter colours red, orange and pink; never the last one, white.
glm::vec4 RandomLetterColor() {
    // Range leaves out its upper bound, so with four colours this draws 0, 1 or 2.
    int count = static_cast<int>(DataFeed::colors.size());
    return DataFeed::colors[static_cast<size_t>(Random::Range(0, count - 1))];
}

// The cast is needed because tolower is undefined for negative char values. Empty text gives a
// null character, which equals no letter.
char LowerFirst(const std::string& text) {
    return text.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
}

}  // namespace

void GuessController_DB::Awake() {
    if (fadeObj)
        if (auto* fading = fadeObj->GetComponent<Fading>()) fading->SetEnabled(DataFeed::enableFading);
    audioScript = AudioObjectScript::Find();
}

void GuessController_DB::Start() {
    LoadScene();
}

void GuessController_DB::ResetProgression() {
    level = 3;
    gameInLevel = 1;
}

void GuessController_DB::LoadScene() {
    // Range gives 0 to 9, so letter and picture questions are equally likely.
    questionIsLetter = Random::Range(0, 10) < 5;

    // Three boards for the first five turns of the run, four for the next seven, then five.
    if (gameInLevel >= 6 && level <= 4) {
        // The counter starts at 1 and reaches 6 on the fifth turn, so the sixth turn raises level
        // to 4 and sets the counter to 0. Six more turns bring it back to 6, and the thirteenth
        // raises level to 5, where it stays.
        ++level;
        gameInLevel = 0;
    } else {
        ++gameInLevel;
    }

    // Both arrays get their full size first, since the steps below write by index and GetOptions
    // reads every slot, filled or not.
    optionsArray.assign(static_cast<size_t>(level), std::string());
    rows.assign(static_cast<size_t>(level), std::nullopt);

    SelectQuestion();
    GetQuestion();
    GetOptions();
    SetPhonicAndObjectSound();

    learnObjects = level == 3 ? learn3Objects : level == 4 ? learn4Objects : learn5Objects;

    const DataRow& word = *rows[0];
    auto* questionPicture = question->GetComponent<SpriteRenderer>();
    std::string spritePath;
    if (questionIsLetter) {
        DataFeed::questionScale = 0.9f;
        questionBg->GetComponent<SpriteRenderer>()->SetEnabled(true);
        spritePath = AssetPath::LetterPicture(word.Text(Column::PhonicLetter));
        titleText->text = "TOUCH THE OBJECT THAT BEGINS WITH THE SOUND";
        questionPicture->color = RandomLetterColor();
    } else {
        DataFeed::questionScale = 1.2f;
        questionBg->GetComponent<SpriteRenderer>()->SetEnabled(false);
        spritePath = AssetPath::Picture(word);
        titleText->text = "TOUCH THE LETTER WITH MATCHING PHONIC SOUND";
    }

    // A letter picture is named after its letter, so this is the phonic sound for a letter and the spoken
    // word for a picture.
    questionPicture->sprite = Resources::LoadSprite(spritePath);
    // The name is read back from the renderer, so the sprite has to be assigned first.
    questionClip = Resources::LoadClip(AssetPath::Spoken(questionPicture->SpriteName()));

    // ScaleFrom grows the picture from nothing up to the scale set here, so this line has to come
    // first.
    question->localScale = glm::vec3(DataFeed::questionScale);
    ScaleFrom(question, glm::vec3(0.0f), 0.8).Ease(Ease::Spring);
    question->SetActive(true);

    // RandomizeRows works on a copy, so rows keeps the question word in slot 0, where RecordAnswer
    // looks for it.
    std::vector<std::optional<DataRow>> shuffled = RandomizeRows(rows);
    char questionFirst = LowerFirst(questionPicture->SpriteName());
    for (int i = 0; i < level; ++i) {
        const DataRow& row = *shuffled[static_cast<size_t>(i)];
        GameObject* board = learnObjects[static_cast<size_t>(i)];
        auto* option = board->FindChild("option")->GetComponent<SpriteRenderer>();
        if (questionIsLetter) {
            option->sprite = Resources::LoadSprite(AssetPath::Picture(row));
            option->color = glm::vec4(1.0f);
        } else {
            option->sprite = Resources::LoadSprite(AssetPath::LetterPicture(row.Text(Column::PhonicLetter)));
            option->color = RandomLetterColor();
        }
        // Every option has its own letter and the question word begins with its letter, so exactly one
        // board matches.
        if (questionFirst == LowerFirst(row.Text(Column::PhonicLetter))) board->name = "correct";
        board->SetActive(true);
    }
}

void GuessController_DB::SelectQuestion() {
    // Every letter is asked once before any is asked again, over the whole run.
    if (DataFeed::guessList.empty()) DataFeed::guessList = LetterSets::ActivePool(1);
    // The index is below the list's size. The erase then takes the letter out of the shared list,
    // which outlives the reload.
    int index = Random::Range(0, static_cast<int>(DataFeed::guessList.size()));
    questionString = DataFeed::guessList[static_cast<size_t>(index)];
    DataFeed::guessList.erase(DataFeed::guessList.begin() + index);
}

// Asks for a word whose phonic letter is also its first letter. LoadScene finds the right board by
// comparing first letters, so a word such as "box", taught for x, would leave the x board
// unmarked.
void GuessController_DB::GetQuestion() {
    const std::string& phonicLetter = ColumnName(Column::PhonicLetter);
    std::string filter = phonicLetter + "='" + questionString + "' AND " + phonicLetter + " = " +
                         ColumnName(Column::StartLetter);
    rows[0] = DAL::getSingleDataRow(filter);
    optionsArray[0] = questionString;
}

void GuessController_DB::GetOptions() {
    const std::string& phonicLetter = ColumnName(Column::PhonicLetter);
    // The other boards show letters being practised too (filled up to the board count).
    const std::vector<std::string> outside =
        LetterSets::Outside(LetterSets::ActivePool(static_cast<size_t>(level)));
    for (int i = 1; i < level; ++i) {
        // No option repeats a letter, and none sounds like one already on the boards (c and k).
        std::string list = "('";
        // Slots not yet filled go in as empty strings. With three boards, "c" asked and "k" as its
        // partner, the first pass begins the list with ('c','k','','' and then adds the outside
        // letters.
        for (size_t k = 0; k < optionsArray.size(); ++k) {
            list += (k ? "','" : "") + optionsArray[k];
            if (std::string partner = SoundAlikePartner(optionsArray[k]); !partner.empty())
                list += "','" + partner;
        }
        for (const std::string& letter : outside) list += "','" + letter;
        list += "')";
        std::string filter = phonicLetter + " NOT IN " + list + " AND " + phonicLetter + " = " +
                             ColumnName(Column::StartLetter);
        rows[static_cast<size_t>(i)] = DAL::getSingleDataRow(filter);
        // Storing the letter here makes the next pass exclude it and its partner.
        optionsArray[static_cast<size_t>(i)] = rows[static_cast<size_t>(i)]->Text(Column::PhonicLetter);
    }
}

// Reads the letter and the word from slot 0, so GetQuestion must have run.
void GuessController_DB::SetPhonicAndObjectSound() {
    phonicSound = Resources::LoadClip(AssetPath::Spoken(rows[0]->Text(Column::PhonicLetter)));
    ObjectSound = Resources::LoadClip(AssetPath::Spoken(rows[0]->Text(Column::Name)));
}

// Draws a row at random and removes it from the copy, so no row lands on two boards. It draws
// level times, so given must hold at least that many rows.
std::vector<std::optional<DataRow>> GuessController_DB::RandomizeRows(
    std::vector<std::optional<DataRow>> given) {
    std::vector<std::optional<DataRow>> result;
    for (int i = 0; i < level; ++i) {
        int index = Random::Range(0, static_cast<int>(given.size()));
        result.push_back(given[static_cast<size_t>(index)]);
        given.erase(given.begin() + index);
    }
    return result;
}

// Each judged touch is passed on, so one turn can record wrong answers before the right one. The
// word is empty text when slot 0 holds no row.
void GuessController_DB::RecordAnswer(bool right) const {
    Progress::Answer(questionString, !rows.empty() && rows[0] ? rows[0]->Text(Column::Name) : "", right);
}

void GuessController_DB::GameComplete(GameObject* answerObject) {
    if (turnOver) return;
    turnOver = true;
    answerObject->GetComponent<SpriteRenderer>()->sprite = boardWithNoHangings;
    MoveTo(answerObject, dummyAnswerPosition->Position(), 1.0).Ease(Ease::OutExpo);
    MoveTo(question, dummyQuestionPosition->Position(), 1.0).Ease(Ease::OutExpo);
    // The backing is disabled for a picture question, so it only has to travel with a letter.
    if (questionIsLetter) MoveTo(questionBg, dummyQuestionPosition->Position(), 1.0).Ease(Ease::OutExpo);
    StartRoutine(PlayPhonicAndObjectSound());
}

// The phonic clip is given its full length, but the word gets a fixed second before the other
// boards fall, whatever its own length.
Routine GuessController_DB::PlayPhonicAndObjectSound() {
    audioSource->clip = phonicSound;
    audioSource->Play();
    co_await Wait(phonicSound->length);
    audioSource->clip = ObjectSound;
    audioSource->Play();
    co_await Wait(1.0);
    for (GameObject* board : learnObjects)
        if (board->name != "correct") board->GetComponent<ObjectEffects_Guess>()->Drop();
    PlayDropSound();
    if (celebration) celebration->Celebrate(dummyAnswerPosition->Position());
    StartRoutine(ReloadRoutine());
}

// The wait lets the one-second fall of the boards finish before the scene is replaced. The static
// board count carries over to the next turn.
Routine GuessController_DB::ReloadRoutine() {
    if (audioScript) audioScript->PlayAppreciateSound();
    co_await Wait(1.0);
    // The next turn starts without the entry fade.
    DataFeed::enableFading = false;
    SceneManager::LoadScene(SceneManager::ActiveSceneIndex());
}

void GuessController_DB::PlayQuestionSound() {
    if (!audioSource->IsPlaying()) audioSource->PlayOneShot(questionClip);
}

void GuessController_DB::PlayDropSound() {
    audioSource->PlayOneShot(dropSound);
}

// Shares turnOver with GameComplete, so whichever comes first starts the only reload. Skipping a
// turn this way records no answer.
void GuessController_DB::ReloadLevel() {
    if (turnOver) return;
    turnOver = true;
    StartRoutine(ReloadRoutine());
}

}  // namespace lg
