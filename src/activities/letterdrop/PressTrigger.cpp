#include "activities/letterdrop/PressTrigger.h"

namespace lg {

void PressTrigger::OnPointerDown(const PointerEvent&) {
    // A listener may add listeners; call the ones there were at the press.
    auto calls = listeners;
    for (auto& call : calls) call();
}

}  // namespace lg
