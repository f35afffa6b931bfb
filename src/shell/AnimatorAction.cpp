#include "shell/AnimatorAction.h"

#include "platform/Graphic.h"
#include "platform/Time.h"
#include "shell/IdleAnimation.h"

namespace lg {

void AnimatorAction::Start() {
    if (auto* animation = gameObject->GetComponent<IdleAnimation>()) animation->SetEnabled(false);
    element = gameObject->GetComponentInChildren<Graphic>();
    if (element) element->SetAlpha(0.0f);
    StartRoutine(FadeTo(1.0f, 1.0f));
    Invoke("Animate", 10.0, [this] { Animate(); });
}

void AnimatorAction::Display() {
    StartRoutine(FadeTo(1.0f, 1.0f));
}

Routine AnimatorAction::FadeTo(float aValue, float aTime) {
    if (!element) co_return;
    float alpha = element->color.a;
    float t = 0.0f;
    do {
        // The opacity rises by an even share each frame; it is not clamped.
        alpha += aValue * (Time::DeltaTime() / aTime);
        element->SetAlpha(alpha);
        co_await NextFrame();
        t += Time::DeltaTime() / aTime;
    } while (t < 1.0f);
}

void AnimatorAction::Animate() {
    if (auto* animation = gameObject->GetComponent<IdleAnimation>()) animation->SetEnabled(true);
}

}  // namespace lg
