#include "activities/sorting/drag_me.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "activities/sorting/SortingController.h"
#include "data/LetterCase.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "shell/AudioObjectScript.h"
#include "shell/Progress.h"
#include "shell/SpokenGuide.h"

namespace lg {
namespace {

// The letter a shelf is labelled with, or null for an object that carries no label.
const Text* LabelOf(const GameObject* shelf) {
    return shelf ? shelf->GetComponentInChildren<Text>() : nullptr;
}

std::string WordOf(const GameObject* picture) {
    auto* sprite = picture->GetComponent<SpriteRenderer>();
    return sprite ? sprite->SpriteName() : std::string();
}

// The first letter of the word a picture shows, in the case the shelves are written in.
std::string FirstLetterOf(const GameObject* picture) {
    std::string word = WordOf(picture);
    if (word.empty()) return {};
    return InShownCase(word.substr(0, 1));
}

}  // namespace

void drag_me::Awake() {
    if (Camera* camera = Camera::Main())
        controllerScript = camera->gameObject->GetComponent<SortingController>();
    isTouchDevice = Input::IsTouchDevice();
}

void drag_me::Start() {
    TakeInitialPos();
}

void drag_me::TakeInitialPos() {
    initialPos = gameObject->Position();
}

void drag_me::OnPointerDown(const PointerEvent& data) {
    // A second finger on a picture already held leaves it to the first.
    if (clicked) return;
    clicked = true;
    dragPointer = data.pointerId;
    if (pickSource && pickClip) pickSource->PlayOneShot(pickClip);
}

void drag_me::Update() {
    if (!clicked) return;
    // A held picture draws above the others, sorted ones included.
    if (auto* sprite = gameObject->GetComponent<SpriteRenderer>()) sprite->order = 3;
    DragMe();
}

void drag_me::DragMe() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    // The holding finger not on the glass this frame: the picture stays where it is.
    std::optional<Touch> finger = Input::FindTouch(dragPointer);
    if (!finger) return;
    gameObject->SetPosition(camera->ScreenToWorld(finger->position, gameObject->Position().z));
}

GameObject* drag_me::FindAt(const glm::vec3& position) const {
    GameObject* nearest = nullptr;
    float best = 0.0f;
    for (BoxCollider* hit : Physics::OverlapSphere(position, 2.0f)) {
        GameObject* candidate = hit->gameObject;
        // Only shelves take pictures: the pictures themselves and the options bar's buttons are no place to
        // drop on, however near.
        if (!controllerScript || !controllerScript->PlacesOf(candidate->name)) continue;
        glm::vec3 d = candidate->Position() - position;
        float distance = glm::dot(d, d);
        if (!nearest || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

bool drag_me::InPictureRow(const glm::vec3& position) const {
    auto* hits = gameObject->GetComponent<BoxCollider>();
    float halfHeight = hits ? hits->size.y * gameObject->LossyScale().y / 2.0f : 0.0f;
    return std::abs(position.y - initialPos.y) < halfHeight;
}

void drag_me::OnPointerUp(const PointerEvent& data) {
    if (!clicked || data.pointerId != dragPointer) return;
    clicked = false;
    dragPointer = -1;
    // A picture lifted a little and let go in its own row was not taken anywhere, and one whose finger was
    // called off was not let go: either goes back in silence.
    if (data.canceled || InPictureRow(gameObject->Position())) {
        GlideBack();
        return;
    }
    GameObject* shelf = FindAt(gameObject->Position());
    const Text* label = LabelOf(shelf);
    // No shelf within reach: the picture just goes back.
    if (!label || !controllerScript) {
        GlideBack();
        return;
    }
    if (label->text == FirstLetterOf(gameObject)) {
        std::vector<glm::vec3>* places = controllerScript->PlacesOf(shelf->name);
        // Once the turn is over the pictures can be picked up again; a full shelf takes nothing more and
        // nothing is counted twice.
        if (places && places->empty()) {
            GlideBack();
            return;
        }
        Progress::Answer(FirstLetterOf(gameObject), WordOf(gameObject), true);
        if (auto* hits = gameObject->GetComponent<BoxCollider>()) hits->SetEnabled(false);
        if (auto* sprite = gameObject->GetComponent<SpriteRenderer>()) sprite->order = 2;
        controllerScript->targetCount -= 1;
        controllerScript->currentVacantPos = initialPos;
        controllerScript->objectsSnapped += 1;
        controllerScript->currentShelf = shelf->name;
        controllerScript->MoveNextTargetObject();
        StartRoutine(MoveObjectToShelf());
        return;
    }
    Progress::Answer(FirstLetterOf(gameObject), WordOf(gameObject), false);
    SpokenGuide::NoteMiss(gameObject);
    if (controllerScript->audioScript) controllerScript->audioScript->PlayEncourageSound();
    GlideBack();
}

void drag_me::GlideBack() {
    MoveTo(gameObject, initialPos, 0.5).Ease(Ease::OutExpo);
}

Routine drag_me::MoveObjectToShelf() {
    std::vector<glm::vec3>* places =
        controllerScript ? controllerScript->PlacesOf(controllerScript->currentShelf) : nullptr;
    if (!places || places->empty()) co_return;
    MoveTo(gameObject, places->front(), 0.5).Ease(Ease::OutExpo);
    places->erase(places->begin());
    ScaleTo(gameObject, glm::vec3(0.5f), 0.5).Ease(Ease::OutExpo);
    co_await Wait(0.5);
    initialPos = gameObject->Position();
}

}  // namespace lg
