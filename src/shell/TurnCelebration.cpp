#include "shell/TurnCelebration.h"

#include "platform/AudioSource.h"
#include "platform/ParticleSystem.h"
#include "platform/Tween.h"

namespace lg {

namespace {

// How long the sparkles keep coming; those out already fade over their own lifetime.
constexpr double kBurstSeconds = 0.5;

}  // namespace

void TurnCelebration::Celebrate(glm::vec3 at) {
    celebrated = true;
    for (GameObject* gone : popOut)
        if (gone) ScaleTo(gone, glm::vec3(0.0f, 0.0f, 1.0f), 0.3).Ease(Ease::InBack);
    if (!sparkles) return;
    GameObject* burst = sparkles->gameObject;
    burst->SetPosition(glm::vec3(at.x, at.y, burst->Position().z));
    burst->SetActive(true);
    sparkles->Play();
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    StartRoutine(Burst());
}

Routine TurnCelebration::Burst() {
    co_await Wait(kBurstSeconds);
    if (sparkles) sparkles->Stop();
}

}  // namespace lg
