#include "platform/Toggle.h"

namespace lg {

void Toggle::SetIsOn(bool on) {
    bool changed = on != isOn;
    isOn = on;
    if (checkmark) checkmark->SetActive(on);
    if (on && group)
        for (Toggle* other : group->toggles)
            if (other != this && other->isOn) other->SetIsOn(false);
    if (changed)
        for (auto& call : listeners) call(on);
}

void Toggle::Start() {
    if (checkmark) checkmark->SetActive(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // A toggle of a group cannot be switched off by itself: one of the group stays chosen.
    if (group)
        SetIsOn(true);
    else
        SetIsOn(!isOn);
}

}  // namespace lg
