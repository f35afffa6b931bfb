#include "shell/AnimatorAction.h"

#include "platform/Graphic.h"
#include "platform/Time.h"
#include "platform/World.h"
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
    World& world = gameObject->GetWorld();
    float alpha = element->color.a;
    // The time gone is counted in whole ticks, so that a second at 60 frames a second is exactly 60 steps.
    const Ticks span = SecondsToTicks(aTime);
    Ticks gone = 0;
    do {
        // The opacity rises by an even share each frame; it is not clamped.
        alpha += aValue * static_cast<float>(TicksToSeconds(world.DeltaTicks()) / aTime);
        element->SetAlpha(alpha);
        co_await NextFrame();
        gone += world.DeltaTicks();
    } while (gone < span);
}

void AnimatorAction::Animate() {
    if (auto* animation = gameObject->GetComponent<IdleAnimation>()) animation->SetEnabled(true);
}

}  // namespace lg
