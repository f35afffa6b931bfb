/*
 * Awake shrinks the object to nothing so that Start can grow it in. Start also finds the shared
 * sound source and loads the clip named after the object, which each click then replays through
 * PlayOnClick.
 */
#include "activities/learn/ObjectEffects_Learn.h"

#include <sstream>

#include "data/AssetPath.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace lg {

void ObjectEffects_Learn::Awake() {
    gameObject->localScale = glm::vec3(0.0f);
}

void ObjectEffects_Learn::Start() {
    if (GameObject* logo = Find("BrambloLogo")) bramblologo = logo->GetComponent<AudioSource>();

    if (gameObject->name == "ColorObject") {
        std::ostringstream line;
        line << "ColorObject Scale: " << scale;
        Log::Write(line.str());
        ScaleTo(gameObject, glm::vec3(0.45f), 0.45).Ease(Ease::Spring);
    } else {
        ScaleTo(gameObject, glm::vec3(scale), scale).Ease(Ease::Spring);
    }

    if (auto* button = gameObject->GetComponent<Button>()) button->AddListener([this] { PlayOnClick(); });

    colorAudioclip = Resources::LoadClip(AssetPath::Spoken(gameObject->name));
    if (bramblologo) bramblologo->PlayOneShot(colorAudioclip);
}

void ObjectEffects_Learn::PlayOnClick() {
    AnimateObjectIn();
    // The spring back begins 0.1 seconds before the half-second dip would have run its full
    // length.
    Invoke("AnimateObjectOut", 0.4, [this] { AnimateObjectOut(); });
    if (bramblologo) bramblologo->PlayOneShot(colorAudioclip);
}

void ObjectEffects_Learn::AnimateObjectIn() {
    // With the default scale of 0.8 the dip aims for 0.6; a scale of 0.2 or less would aim for
    // zero or a mirrored size.
    ScaleTo(gameObject, glm::vec3(scale - 0.2f), 0.5).Ease(Ease::InOutQuart);
}

void ObjectEffects_Learn::AnimateObjectOut() {
    ScaleTo(gameObject, glm::vec3(scale), 0.5).Ease(Ease::Spring);
}

}  // namespace lg
