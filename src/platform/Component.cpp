/*
 * Switches components on and off, and hands routines and delayed calls to the world's scheduler
 * with the component as their owner, which is the key StopAllRoutines stops them by.
 */
#include "platform/Component.h"

#include "platform/Scheduler.h"
#include "platform/World.h"

namespace lg {

void Component::SetEnabled(bool on) {
    if (on == enabled) return;
    enabled = on;
    // Before waking, after removal or under an inactive object only the flag changes; no lifecycle
    // step runs.
    if (!awake || removed || !gameObject->ActiveInHierarchy()) return;
    if (on)
        gameObject->GetWorld().EnableComponent(this);
    else
        OnDisable();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !removed && gameObject && gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return gameObject->GetWorld().GetScheduler().Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
    gameObject->GetWorld().GetScheduler().StopOwner(this);
}

void Component::Invoke(std::string operation, double delaySeconds, std::function<void()> call) {
    gameObject->GetWorld().GetScheduler().Invoke(this, std::move(operation), delaySeconds, std::move(call));
}

}  // namespace lg
