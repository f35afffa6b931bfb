#include "platform/Button.h"

namespace lg {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A listener may add listeners; call the ones there were at the tap.
    auto calls = listeners;
    for (auto& call : calls) call();
}

}  // namespace lg
