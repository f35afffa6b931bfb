#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "activities/matching/MatchingControllerBase.h"
#include "platform/Assets.h"

namespace lg {

class AudioObjectScript;
class AudioSource;

// Free-line matching: the same board as straight-line matching, but the letters follow the letter-case
// setting in three colours and slide in, the child draws the line free-hand along the finger, and every slot
// speaks. The end adds a sparkle sound, praise and a next button, and presents the pairs one by one with
// their sounds before the scene reloads. Sits on the main camera, whose sound source is the activity's voice.
class MatchingControllerFreeLine : public MatchingControllerBase {
  public:
    // Wired by the scene, with the slots and templates of MatchingControllerBase; here the line template
    // brings its own look and the sparkle template a sound source.
    GameObject* nextButton = nullptr;  // shown by the final animation; hidden at first
    ClipRef sparklerAudioClip;         // played once as the sparkles start
    std::vector<ClipRef> gameSounds;   // one is played when the scene opens

    // Written only by the controller.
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
    // The activity's steps; where they are the same as straight-line matching's they call the shared ones.
    void PopulateLeftObjects();
    void PopulateRightObjects();
    void PlayGameSound();
    glm::vec3 GetTouchPosition() const;
    bool TouchBegan();
    bool TouchEnded() const;
    bool TouchedTheSourcePoint(const glm::vec3& touchedPos);
    bool TouchedTheDestinationPpoint(const glm::vec3& touchedPos);
    void CleanUp();
    Routine FinalAnimationRoutine();
    Routine BurnLines();
    void PlaySlotClip(const std::array<ClipRef, 3>& clips, int index);
    Routine WaitUntilSilent();
};

}  // namespace lg
