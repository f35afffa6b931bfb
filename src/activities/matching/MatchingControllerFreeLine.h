#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/World.h"
#include "platform/table/DataRow.h"

namespace lg {

class AudioObjectScript;
class AudioSource;
class LineRenderer;
class ParticleSystem;

// Free-line matching: the same board as straight-line matching, but the letters follow the letter-case
// setting in three colours and slide in, the child draws the line free-hand along the finger, and every slot
// speaks. The end adds a sparkle sound, praise and a next button, and presents the pairs one by one with
// their sounds before the scene reloads. Sits on the main camera, whose sound source is the activity's voice.
class MatchingControllerFreeLine : public Component {
  public:
    // Wired by the scene.
    std::array<GameObject*, 3> leftObjects{};   // letter slots, named "left1" to "left3"
    std::array<GameObject*, 3> rightObjects{};  // picture slots, named "right1" to "right3"
    GameObject* nextButton = nullptr;           // shown by the final animation; hidden at first
    Template lineTemplate;            // one line object (a LineRenderer with its own look) per attempt
    Template sparkleTemplate;         // a ParticleSystem with an AudioSource
    ClipRef sparklerAudioClip;        // played once as the sparkles start
    std::vector<ClipRef> gameSounds;  // one is played when the scene opens

    // The board and the line being drawn; written only by the controller.
    std::array<std::string, 3> phonics;
    std::vector<DataRow> objectDataRows;
    std::vector<GameObject*> objectList;
    std::vector<GameObject*> finalLeftList;
    std::vector<GameObject*> finalRightList;
    std::vector<LineRenderer*> lines;
    GameObject* sourceObject = nullptr;
    int sourceIndex = -1;
    GameObject* destinationObject = nullptr;
    int destinationIndex = -1;
    GameObject* lineObject = nullptr;
    LineRenderer* lineRenderer = nullptr;
    bool isMousePressed = false;
    bool isTouchDevice = false;
    glm::vec3 pos1{0.0f};
    glm::vec3 pos2{0.0f};
    std::array<ParticleSystem*, 3> sparklesPs{};
    glm::vec3 currentTouchPos{0.0f};           // the finger in world units, z = 5
    std::vector<glm::vec3> pointsList;         // the free-hand path of the current line
    std::array<ClipRef, 3> alphabetClips;      // letter name of each letter slot
    std::array<ClipRef, 3> phonicClips;        // phonic sound of each letter slot
    std::array<ClipRef, 3> objectClips;        // word of each picture slot
    AudioObjectScript* audioScript = nullptr;  // praise and encouragement; none without "AudioObject"
    AudioSource* audioSource = nullptr;        // the audio player: the main camera's sound source
    // True once the third pair is booked: no more lines, and the slots stay quiet.
    bool gameEnded = false;

    // Says the letter name of letter slot index (1 to 3), cutting off whatever the player was saying.
    void PlayAlphabetClip(int index);
    // Says the word of picture slot index (1 to 3).
    void PlayObjectClip(int index);
    // Says the phonic sound of letter slot index (1 to 3).
    void PlayPhonicClip(int index);

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void PopulateLeftObjects();
    void PopulateRightObjects();
    void PlayGameSound();
    glm::vec3 GetTouchPosition() const;
    bool TouchBegan() const;
    bool TouchEnded() const;
    bool TouchedTheSourcePoint(const glm::vec3& touchedPos);
    bool TouchedTheDestinationPpoint(const glm::vec3& touchedPos);
    void CleanUp();
    Routine FinalAnimationRoutine();
    Routine BurnLines();
    glm::vec3 TouchWorldPosition() const;
    void PlaySlotClip(const std::array<ClipRef, 3>& clips, int index);
    Routine WaitUntilSilent();
};

}  // namespace lg
