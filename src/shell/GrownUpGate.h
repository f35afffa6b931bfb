#pragma once
#include <functional>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;
class GameObject;
class LineRenderer;
class World;

// The grown-up gate in front of an action: a child taps, a grown-up presses and holds. The action runs only
// once a press on the gate's object has been held for holdSeconds while a ring around it fills; lifting the
// finger or sliding it off the object first empties the ring, and a tap does nothing but show the hold
// picture (a finger pressing inside a ring) for a moment. Put it in front of any button with Attach.
class GrownUpGate : public Component {
  public:
    double holdSeconds = 2.0;
    // How long the hold picture stays after a touch that let go too soon.
    double hintSeconds = 1.5;
    float ringRadius = 0.8f;  // world units, around the object's position
    LineRenderer* ring = nullptr;
    GameObject* hint = nullptr;  // the hold picture, shown while pressed and just after
    AudioSource* audioSource = nullptr;
    ClipRef pressClip;  // heard when the press starts

    // Adds a listener called each time a hold completes.
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    // True while a press is being held and the ring fills.
    bool IsHolding() const { return holding; }
    // How full the ring is, 0 to 1.
    float Progress() const;

    // Puts a gate on an object with a hit area (a button's, whose own taps then stay without effect for
    // the gated action): a ring drawn at the given order and the hold picture beside it.
    static GrownUpGate* Attach(World& world, GameObject* target, int order, AudioSource* click = nullptr);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void Update() override;
    void OnDisable() override;

  private:
    void Cancel();
    void DrawRing();

    std::vector<std::function<void()>> listeners;
    bool holding = false;
    int pointer = -1;
    double held = 0.0;
    double hintLeft = 0.0;
};

}  // namespace lg
