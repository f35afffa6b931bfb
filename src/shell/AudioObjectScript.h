#pragma once
#include <vector>

#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace lg {

// The game's one praise and encouragement voice, on the persistent object "AudioObject". Activities look it
// up by name when their scene starts and skip praise and encouragement when it is missing.
class AudioObjectScript : public Component {
  public:
    std::vector<ClipRef> appreciate;  // 22 praise clips
    std::vector<ClipRef> encourage;   // 4 encouragement clips

    void Start() override;
    // Starts the praise routine on this persistent object, so it outlives a scene reload.
    void PlayAppreciateSound();
    // Waits until the voice is quiet, then says one praise clip.
    Routine AppreciateRoutine();
    // Says one encouragement clip at once, only when nothing plays; otherwise the request is dropped.
    void PlayEncourageSound();
    // Makes the main camera's sound source the voice instead of this object's own.
    void AttachAudio();

    // The object's voice, or null when it has none.
    AudioSource* Source() const { return audioSource; }
    // The voice on the scene object "AudioObject", or null when there is none.
    static AudioObjectScript* Find();

  private:
    AudioSource* audioSource = nullptr;
};

}  // namespace lg
