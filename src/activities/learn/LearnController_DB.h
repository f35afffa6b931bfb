#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/DataFeed.h"
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Text.h"

namespace lg {

// The Learn screen: one letter, shown large in a colour, says its sound and then brings in three of its
// picture words one a second, each flying out of the letter with its caption and its spoken word. Once they
// are in, a tap on a picture zooms it over a dark overlay with the letter and the caption, bounces it, plays
// one of five little animations while the sound and the word are said, and puts everything back; a tap on the
// letter says its name and makes it pulse. While any of this runs, further taps are refused.
class LearnController_DB : public Component {
  public:
    // Wired by the scene.
    std::array<GameObject*, 3> learnObjects{};  // the three pictures, each a button
    std::array<Text*, 3> learnObjectsText{};    // their captions, index for index
    GameObject* learnObject = nullptr;          // the large letter (a text element)
    GameObject* nextButton = nullptr;
    GameObject* prevButton = nullptr;
    GameObject* fadeObj = nullptr;      // carries the entry fade
    GameObject* fadeImage = nullptr;    // the dark overlay behind a zoomed picture
    GameObject* dummyObject = nullptr;  // where a zoomed picture goes
    GameObject* dummyPhonic = nullptr;  // where the letter goes while a picture is zoomed
    Text* objectName = nullptr;         // where a zoomed caption goes; never drawn

    void Awake() override;
    void Start() override;

    // A tap on picture j (0, 1 or 2).
    void PlayOnClick(int j);
    // A tap on the large letter.
    void PlayPhonicName();

    // True while taps on the pictures and the letter are refused.
    bool IsAnimating() const { return isAnimating; }

  private:
    void LoadScene();
    void RandomizeObjects(std::vector<std::string>& objects);
    void EnableButtons();
    Routine EnableColorObjectsRoutine();

    void ObjectRandomAnimation();
    void ZoomOut();
    void ZoomIn();
    void ObjectRotate(float rotateDir);
    void ObjectShake();
    void EnableIsAnimating();
    Routine ZoomInActions();
    Routine PlayPhonicAndObjectSound();
    Routine DisableFadingScreenRoutine();
    Routine ObjectAnimate();
    Routine ObjectZoom();
    Routine PhonicLetterZoom();

    // A length on the screen's canvas (its units are pixels of a 720-pixel-high screen) in world units.
    glm::vec3 CanvasLength(glm::vec3 amount) const;

    glm::vec3 dummyObjectZoomPosition{0.0f};
    glm::vec3 dummyPhonicPosition{0.0f};
    glm::vec3 currenObjectPosition{0.0f};
    glm::vec3 currenTextPosition{0.0f};
    glm::vec3 currenObjectScale{0.0f};
    std::vector<std::string> phonicImages;
    glm::vec3 learnObjScale{1.0f};
    glm::vec3 colorObjPos{0.0f};
    AudioSource* audioSource = nullptr;  // the narration: the main camera's sound source
    std::array<ClipRef, 3> objectSounds{};
    ClipRef phonicSound;
    ClipRef alphabet;
    int objId = 0;
    bool isAnimating = true;
    glm::vec3 alphabetScale{1.0f};
    glm::vec3 alphabetPosition{0.0f};
    glm::vec4 currentColor = DataFeed::colors[0];

    // The letter in lower case, as stored.
    std::string letter;
    // Where each picture and caption rests. The last picture is still landing when taps are first accepted,
    // so a zoom sends it back here rather than to where the tap caught it.
    std::array<glm::vec3, 3> restingPicturePositions{};
    std::array<glm::vec3, 3> restingTextPositions{};
};

}  // namespace lg
