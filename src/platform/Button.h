#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace lg {

class SpriteRenderer;

// A tap target: calls its listeners when tapped (press and release on its object's hit area).
class Button : public Component {
  public:
    bool interactable = true;
    // The picture that shows the button's face (may be swapped for another face).
    SpriteRenderer* targetGraphic = nullptr;

    // Adds a listener called on every tap.
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    // Calls the listeners, as a tap does.
    void Click();

    void OnPointerClick(const PointerEvent&) override { Click(); }

  private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace lg
