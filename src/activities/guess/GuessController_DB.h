#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Text.h"
#include "platform/table/DataRow.h"

namespace lg {

class TurnCelebration;

class AudioObjectScript;

// The Guess activity: one question per scene load, a letter or a picture, and three to five hanging boards
// that carry the options. A wrong board shakes and falls by itself; the right one comes off its ropes, joins
// the question, says the sound and the word, the other boards fall, the child is praised and the scene
// reloads for the next turn. The number of boards grows with the turns played since the program started.
class GuessController_DB : public Component {
  public:
    // Wired by the scene.
    std::vector<GameObject*> learn3Objects;  // the boards of each layout, in slot order
    std::vector<GameObject*> learn4Objects;
    std::vector<GameObject*> learn5Objects;
    GameObject* question = nullptr;               // the question picture
    GameObject* questionBg = nullptr;             // its backing, shown behind a letter only
    GameObject* dummyAnswerPosition = nullptr;    // where the right board ends up
    GameObject* dummyQuestionPosition = nullptr;  // where the question ends up
    SpriteRef boardWithNoHangings;                // the board face without its ropes
    AudioSource* audioSource = nullptr;
    ClipRef dropSound;
    Text* titleText = nullptr;  // the instruction line, for the grown-up beside the child
    GameObject* fadeObj = nullptr;

    // This turn, rebuilt by every reload.
    bool questionIsLetter = false;
    std::string questionString = "a";
    std::vector<std::optional<DataRow>> rows;  // slot 0 is the question word
    std::vector<std::string> optionsArray;     // the letter of each row, empty until filled
    std::vector<GameObject*> learnObjects;     // the boards of this turn's layout
    ClipRef questionClip;
    ClipRef phonicSound;
    ClipRef ObjectSound;
    AudioObjectScript* audioScript = nullptr;
    // The sparkles round the answer at the end of a turn (may be null).
    TurnCelebration* celebration = nullptr;

    void Awake() override;
    void Start() override;

    // The right board was touched: it joins the question, the sounds play and the next turn follows.
    void GameComplete(GameObject* answerObject);
    // Says the question again, unless something is already playing.
    void PlayQuestionSound();
    // The thud of the other boards falling.
    void PlayDropSound();
    // Praises and starts the next turn (the next button), unless the turn is already ending.
    void ReloadLevel();
    // Tells the progress store how a touch of a board answered this turn's question.
    void RecordAnswer(bool right) const;
    // True from the right touch or the next button on; every later touch of a board is ignored.
    bool TurnOver() const { return turnOver; }

    // Puts the board count back to where a fresh run of the program starts.
    static void ResetProgression();

  private:
    void LoadScene();
    void SelectQuestion();
    void GetQuestion();
    void GetOptions();
    void SetPhonicAndObjectSound();
    std::vector<std::optional<DataRow>> RandomizeRows(std::vector<std::optional<DataRow>> given);
    Routine PlayPhonicAndObjectSound();
    Routine ReloadRoutine();

    // A second touch of the right board, or the next button during the ending, would start a second
    // reload and skip a turn.
    bool turnOver = false;

    // The board count lives for the whole run: it survives reloads and leaving the activity.
    static inline int level = 3;
    static inline int gameInLevel = 1;
};

}  // namespace lg
