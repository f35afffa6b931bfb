#include "shell/AudioObjectScript.h"

#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace lg {

void AudioObjectScript::Start() {
    audioSource = gameObject->GetComponent<AudioSource>();
}

void AudioObjectScript::PlayAppreciateSound() {
    StartRoutine(AppreciateRoutine());
}

Routine AudioObjectScript::AppreciateRoutine() {
    // Praise never cuts into a clip: it follows in the first frame after the voice is quiet.
    while (audioSource && audioSource->IsPlaying()) co_await EndOfFrame();
    if (!audioSource || appreciate.empty()) co_return;
    // Fewer clips than expected is a content fault; draw among those there are.
    int count = static_cast<int>(std::min<size_t>(appreciate.size(), 22));
    audioSource->PlayOneShot(appreciate[static_cast<size_t>(Random::Range(0, count))]);
}

void AudioObjectScript::PlayEncourageSound() {
    if (!audioSource || audioSource->IsPlaying() || encourage.empty()) return;
    int count = static_cast<int>(std::min<size_t>(encourage.size(), 4));
    audioSource->PlayOneShot(encourage[static_cast<size_t>(Random::Range(0, count))]);
}

void AudioObjectScript::AttachAudio() {
    if (Camera* camera = Camera::Main())
        if (auto* source = camera->gameObject->GetComponent<AudioSource>()) audioSource = source;
}

AudioObjectScript* AudioObjectScript::Find() {
    GameObject* object = lg::Find("AudioObject");
    return object ? object->GetComponent<AudioObjectScript>() : nullptr;
}

}  // namespace lg
