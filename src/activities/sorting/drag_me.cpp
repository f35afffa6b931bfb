#include "activities/sorting/drag_me.h"

#include <string>
#include <vector>

#include "activities/sorting/SortingController.h"
#include "data/LetterCase.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "shell/AudioObjectScript.h"

namespace lg {
namespace {

// The letter a shelf is labelled with, or null for an object that carries no label.
const Text* LabelOf(const GameObject* shelf) {
    return shelf ? shelf->GetComponentInChildren<Text>() : nullptr;
}

// The first letter of the word a picture shows, in the case the shelves are written in.
std::string FirstLetterOf(const GameObject* picture) {
    auto* sprite = picture->GetComponent<SpriteRenderer>();
    std::string word = sprite ? sprite->SpriteName() : std::string();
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

void drag_me::OnPointerDown(const PointerEvent&) {
    clicked = true;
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
    glm::vec2 screen;
    if (isTouchDevice) {
        // No finger on the glass this frame: the picture stays where it is.
        if (Input::TouchCount() == 0) return;
        screen = Input::GetTouch(0).position;
    } else {
        screen = Input::MousePosition();
    }
    gameObject->SetPosition(camera->ScreenToWorld(screen, gameObject->Position().z));
}

GameObject* drag_me::FindAt(const glm::vec3& position) const {
    GameObject* nearest = nullptr;
    float best = 0.0f;
    for (BoxCollider* hit : Physics::OverlapSphere(position, 2.0f)) {
        GameObject* candidate = hit->gameObject;
        // The pictures have one-character names, so neither the held picture nor the others count.
        if (candidate->name.size() < 2 || candidate->name == gameObject->name) continue;
        glm::vec3 d = candidate->Position() - position;
        float distance = glm::dot(d, d);
        if (!nearest || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

void drag_me::OnPointerUp(const PointerEvent&) {
    clicked = false;
    GameObject* shelf = FindAt(gameObject->Position());
    const Text* label = LabelOf(shelf);
    // A button of the options bar within reach is no shelf: the picture just goes back.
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
