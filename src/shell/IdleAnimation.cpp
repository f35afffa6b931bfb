#include "shell/IdleAnimation.h"

#include <cmath>

#include "platform/Time.h"

namespace lg {

void IdleAnimation::OnEnable() {
    restPosition = gameObject->localPosition;
    restScale = gameObject->localScale;
    startTime = Time::Now();
    // The bob is decoration: the window may show it at a lower frame rate while nothing else moves.
    gameObject->SetAmbientMotion(true);
}

void IdleAnimation::OnDisable() {
    gameObject->SetAmbientMotion(false);
    gameObject->localPosition = restPosition;
    gameObject->localScale = restScale;
}

void IdleAnimation::Update() {
    float phase = static_cast<float>((Time::Now() - startTime) / period) * 6.2831853f;
    gameObject->localPosition = restPosition + glm::vec3(0.0f, bob * std::sin(phase), 0.0f);
    gameObject->localScale = restScale * (1.0f + breathe * std::sin(phase * 2.0f));
}

}  // namespace lg
