/*
 * Compares the controller's pair count and press state with the values kept from the last frame
 * and speaks on a change, so the controller need not call it.
 */
#include "activities/matching/MatchingLineVoice.h"

#include <string>

#include "activities/matching/MatchingBoard.h"
#include "activities/matching/MatchingControllerBase.h"
#include "data/AssetPath.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "shell/AudioObjectScript.h"

namespace lg {

void MatchingLineVoice::Say(const GameObject* slot, bool asPartner) {
    if (!slot || !audioSource) return;
    std::string name = SpriteNameOf(slot);
    if (name.empty()) return;
    // A letter slot's sprite is its one letter; a picture's is its word.
    bool letter = name.size() == 1;
    // Sprite "b" gives its letter name as partner and its spoken clip on a press; "ball" gives the
    // spoken clip both ways.
    std::string clip = letter && asPartner ? AssetPath::LetterName(name) : AssetPath::Spoken(name);
    if (audioSource->IsPlaying()) audioSource->Stop();
    audioSource->PlayOneShot(Resources::LoadClip(clip));
}

void MatchingLineVoice::Update() {
    if (!controller) return;
    if (controller->finalLeftList.size() > pairs) {
        pairs = controller->finalLeftList.size();
        Say(controller->destinationObject, true);
        if (controller->objectList.empty())
            Invoke("Praise", 0.5, [] {
                if (AudioObjectScript* voice = AudioObjectScript::Find()) voice->PlayAppreciateSound();
            });
    }
    if (controller->isMousePressed && !drawing) Say(controller->sourceObject, false);
    // Stored after the test above, so a held press speaks only on its first frame.
    drawing = controller->isMousePressed;
}

}  // namespace lg
