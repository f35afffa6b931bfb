#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;
class Text;
class TurnCelebration;

// Voice sorting: five pictures of five different letters pop up, a cart drives in and a phonic sound is
// spoken while the question line types itself out. The right picture says its word and flies into the cart;
// a wrong one buzzes and shakes. After the fifth the child is praised, the cart drives off with its load and
// the scene reloads with a new set. The speaker repeats the sound. Sits on the main camera, whose sound
// source plays every clip of the screen.
class VoiceSortingController : public Component {
  public:
    // Wired by the scene.
    std::vector<GameObject*> phonicObjects;  // the picture holders; 0 to 4 are used, made active when filled
    GameObject* basket = nullptr;            // the cart; answered pictures ride in it
    GameObject* SpeakerGo = nullptr;         // the speaker picture that pulses when the sound repeats
    Text* questionText = nullptr;            // the question line, with colour and size markup
    std::vector<ClipRef> appreciations;      // this screen's own praise
    ClipRef wrongClip;                       // a wrong answer
    ClipRef clickClip;                       // a picture popping up
    ClipRef cartClip;                        // the cart driving off
    TurnCelebration* celebration = nullptr;  // the sparkles over the full cart (may be null)

    // The set and the question; written only by the controller.
    std::vector<int> phonicIndexList;            // letter indices the set is drawn from
    std::vector<std::string> currentPhonicList;  // letters shown and not asked yet, in order of appearance
    std::string currentQuestion;                 // the letter asked now, lower case
    ClipRef currentQuestionClip;                 // its phonic sound
    std::string questionString;
    bool loadTheCart = false;  // true once the cart has driven in
    bool skipKandC = false;    // true once c or k is in the set: they sound the same
    glm::vec3 SpeakerScale{1.0f};

    void Start() override;

    // Fills the letter pool with every letter index, 0 to 25.
    void LoadPhonicsList();
    // Asks the next letter: its sound plays and the question line types itself out.
    void LoadQuestion();
    // The speaker was touched: the sound repeats, unless something is still playing.
    void PlayQuestion();
    // A picture was touched: into the cart when it begins with the asked letter, a shake otherwise.
    void CheckForAnswer(GameObject* go);
    // The end of a set, called with delays: praise, the cart's sound, a new set.
    void PlayAppreciationClip();
    void PlayCartSound();
    void LoadNext();
    // Plays a clip once on the screen's sound source.
    void PlayClip(const ClipRef& clip);

  private:
    // Draws five letters and pops up a word picture for each.
    Routine LoadObjectsRoutine();
    // Types the question one character at a time, then adds the letter in large yellow type.
    Routine FormQuestionString();
    // Pulses the speaker while its sound plays.
    Routine SpeakerAnimation();
    AudioSource* Source() const;

    // Where the cart stands once it has driven in: answered pictures aim there even while it is still coming.
    glm::vec3 cartPlace{0.0f};
};

}  // namespace lg
