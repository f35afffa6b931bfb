/*
 * A press turns the object's sprite name or its text into a clip path, logs and loads it, and
 * plays it on the source that Start took from the main camera; without that source nothing is
 * heard.
 */
#include "activities/learn/objectClicked.h"

#include "data/AssetPath.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

namespace lg {

void objectClicked::Start() {
    if (Camera* camera = Camera::Main()) audioSource = camera->gameObject->GetComponent<AudioSource>();
}

void objectClicked::OnPointerDown(const PointerEvent&) {
    std::string word;
    // The length of the name alone decides: a one-letter object without a sprite does not fall
    // back to its text, and word stays empty.
    if (gameObject->name.size() == 1) {
        if (auto* picture = gameObject->GetComponent<SpriteRenderer>()) word = picture->SpriteName();
    } else if (auto* text = gameObject->GetComponentInChildren<Text>()) {
        word = text->text;
    }
    std::string path = AssetPath::Spoken(word);
    Log::Write(gameObject->name + "; " + path);

    ClipRef clip = Resources::LoadClip(path);
    if (audioSource && !audioSource->IsPlaying()) audioSource->PlayOneShot(clip);
}

}  // namespace lg
