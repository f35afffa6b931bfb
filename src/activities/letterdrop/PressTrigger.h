#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace lg {

// Calls its listeners the moment a pointer goes down on its object's hit area, so that a touch is answered at
// once, even when it turns into a drag. The scene binds the screen's spoken sounds to it.
class PressTrigger : public Component {
  public:
    // Adds a listener called on every press.
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }

    void OnPointerDown(const PointerEvent& data) override;

  private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace lg
