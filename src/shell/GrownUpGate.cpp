/*
 * Runs its listeners once a single pointer has stayed down on the object for holdSeconds.
 * OnPointerDown opens a hold, Update adds frame time to it until it completes, and OnPointerUp and
 * OnDrag end it early through Cancel, which leaves the picture up for Update to count down.
 * DrawRing works from holding and held, so it has to be called after each change to them.
 */
#include "shell/GrownUpGate.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/AudioSource.h"
#include "platform/LineRenderer.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace lg {
namespace {

constexpr int kRingPoints = 48;  // points of a full ring
constexpr float kPi = 3.14159265f;
constexpr glm::vec4 kRingColor{1.0f, 0.85f, 0.25f, 1.0f};

}  // namespace

float GrownUpGate::Progress() const {
    // Avoids dividing by zero: without a hold time the ring is full as soon as the gate is
    // pressed.
    if (holdSeconds <= 0.0) return holding ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(held / holdSeconds, 0.0, 1.0));
}

GrownUpGate* GrownUpGate::Attach(World& world, GameObject* target, int order, AudioSource* click) {
    auto* gate = target->AddComponent<GrownUpGate>();
    GameObject* ringObject = world.Create("GateRing", target);
    gate->ring = ringObject->AddComponent<LineRenderer>();
    gate->ring->startWidth = gate->ring->endWidth = 0.16f;
    gate->ring->startColor = gate->ring->endColor = kRingColor;
    gate->ring->order = order + 1;
    gate->ring->material = world.GetResources().Sprite("art/line");

    // The hold picture stands above the button, so that the finger holding it does not cover it.
    gate->hint = world.Create("GateHint", target);
    gate->hint->localPosition = glm::vec3(0.0f, 1.7f, 0.0f);
    auto* picture = gate->hint->AddComponent<SpriteRenderer>(world.GetResources().Sprite("art/gate_hold"),
                                                             glm::vec2(1.6f));
    picture->order = order + 2;
    gate->hint->SetActive(false);

    gate->audioSource = click;
    gate->pressClip = world.GetResources().Clip("sfx/press");
    return gate;
}

void GrownUpGate::OnPointerDown(const PointerEvent& event) {
    if (holding) return;  // a second finger does not start the hold again
    holding = true;
    // Remembered so that lifting or dragging another finger does not end this hold.
    pointer = event.pointerId;
    held = 0.0;
    if (hint) hint->SetActive(true);
    if (audioSource) audioSource->PlayOneShot(pressClip);
    DrawRing();
}

void GrownUpGate::OnPointerUp(const PointerEvent& event) {
    if (holding && event.pointerId == pointer) Cancel();
}

void GrownUpGate::OnDrag(const PointerEvent& event) {
    // Sliding off the gate counts as letting go.
    if (holding && event.pointerId == pointer && event.hoverObject != gameObject) Cancel();
}

void GrownUpGate::Update() {
    if (holding) {
        held += Time::DeltaTime();
        DrawRing();
        if (held >= holdSeconds) {
            // The state is cleared before the listeners run, so they find the gate idle and one
            // press cannot complete twice.
            holding = false;
            held = 0.0;
            hintLeft = 0.0;
            if (hint) hint->SetActive(false);
            DrawRing();
            // The loop walks a copy, because a listener may call AddListener and the vector could
            // then move its elements. One added that way is first called at the next completed
            // hold.
            auto calls = listeners;
            for (auto& call : calls) call();
        }
        // The countdown below stands still during a hold, so time left from an earlier tap cannot
        // hide the picture under the finger.
        return;
    }
    if (hintLeft > 0.0) {
        hintLeft -= Time::DeltaTime();
        if (hintLeft <= 0.0 && hint) hint->SetActive(false);
    }
}

void GrownUpGate::OnDisable() {
    // Unlike Cancel, this leaves no picture behind: the hint goes at once and its countdown is
    // cleared.
    holding = false;
    held = 0.0;
    hintLeft = 0.0;
    if (hint) hint->SetActive(false);
    DrawRing();
}

void GrownUpGate::Cancel() {
    holding = false;
    held = 0.0;
    // The picture stays a moment to show a grown-up what to do.
    hintLeft = hintSeconds;
    DrawRing();
}

void GrownUpGate::DrawRing() {
    if (!ring) return;
    float progress = Progress();
    // A line needs two points, and one more point than segments. Half way, ceil(0.5 * 48) + 1
    // gives 25 points; without a hold the count is 0 and the ring is empty.
    int count = holding ? std::max(2, static_cast<int>(std::ceil(progress * kRingPoints)) + 1) : 0;
    ring->SetPositionCount(count);
    glm::vec3 centre = gameObject->Position();
    // Clockwise from the top, as a clock's hand goes.
    for (int i = 0; i < count; ++i) {
        // The loop only runs with count at 2 or more, so the divisor is not zero. The last point
        // lies exactly at the filled end: at half progress, point 24 of 25 is at pi, straight
        // below the centre.
        float angle = progress * 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count - 1);
        ring->SetPosition(i, centre + glm::vec3(std::sin(angle), std::cos(angle), 0.0f) * ringRadius);
    }
}

}  // namespace lg
