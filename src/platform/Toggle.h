#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace lg {

class Toggle;

// Toggles of one group: exactly one of them is on.
class ToggleGroup : public Component {
  public:
    std::vector<Toggle*> toggles;
};

// An on/off choice that a tap switches. In a group, tapping a toggle turns it on and the others off.
class Toggle : public Component {
  public:
    ToggleGroup* group = nullptr;
    // The object shown while the toggle is on (a tick or a glow).
    GameObject* checkmark = nullptr;

    bool IsOn() const { return isOn; }
    // Sets the state, updating the group and the checkmark, and tells the listeners when it changed.
    void SetIsOn(bool on);
    // Adds a listener told of every change.
    void AddListener(std::function<void(bool)> listener) { listeners.push_back(std::move(listener)); }

    void Start() override;
    void OnPointerClick(const PointerEvent&) override;

  private:
    bool isOn = false;
    std::vector<std::function<void(bool)>> listeners;
};

}  // namespace lg
