#include "activities/matching/MatchingController.h"

#include "activities/matching/MatchingBoard.h"
#include "data/DAL.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"

namespace lg {
namespace {
glm::vec3 ToWorld(const Camera* camera, const glm::vec3& screen) {
    return camera ? camera->ScreenToWorld(glm::vec2(screen)) : glm::vec3(0.0f);
}

void ShowSprite(GameObject* slot, const std::string& path) {
    if (!slot) return;
    if (auto* sprite = slot->GetComponent<SpriteRenderer>()) sprite->sprite = Resources::LoadSprite(path);
}
}  // namespace

void MatchingController::Awake() {
    isTouchDevice = Input::IsTouchDevice();
    isMousePressed = false;
    colorsList.assign(colors.begin(), colors.end());
    PopulateLeftObjects();
    PopulateRightObjects();
}

void MatchingController::Start() {
    objectList.clear();
    objectList.insert(objectList.end(), leftObjects.begin(), leftObjects.end());
    objectList.insert(objectList.end(), rightObjects.begin(), rightObjects.end());
}

void MatchingController::PopulateLeftObjects() {
    RefillMatchingListIfLow();
    for (size_t i = 0; i < phonics.size(); ++i) {
        phonics[i] = TakeMatchingLetter();
        // Always the capitals here, whatever the letter-case setting.
        ShowSprite(leftObjects[i], "alphabets/" + phonics[i]);
    }
}

void MatchingController::PopulateRightObjects() {
    objectDataRows.clear();
    for (const std::string& letter : phonics)
        for (const DataRow& row : DAL::getFixedRandomRows(MatchingWordsFilter(letter), 1))
            objectDataRows.push_back(row);
    // The pictures go into the slots in random order; the letters keep their draw order.
    std::vector<DataRow> working = objectDataRows;
    for (size_t j = 0; j < objectDataRows.size() && j < rightObjects.size(); ++j) {
        int k = Random::Range(0, static_cast<int>(working.size()));
        const DataRow row = working[static_cast<size_t>(k)];
        working.erase(working.begin() + k);
        ShowSprite(rightObjects[j], row.Text(1) + "/" + row.Text(0));
    }
}

glm::vec3 MatchingController::GetTouchPosition() const {
    if (isTouchDevice) return glm::vec3(Input::GetTouch(0).position, 0.0f);
    return glm::vec3(Input::MousePosition(), 0.0f);
}

bool MatchingController::TouchBegan() const {
    if (isTouchDevice) return Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    return Input::GetMouseButtonDown(0);
}

bool MatchingController::TouchEnded() const {
    if (isTouchDevice) return Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended;
    return Input::GetMouseButtonUp(0);
}

glm::vec3 MatchingController::TouchWorldPosition() const {
    return ToWorld(Camera::Main(), GetTouchPosition());
}

bool MatchingController::TouchedTheSourcePoint(const glm::vec3& touchedPos) {
    for (size_t i = 0; i < objectList.size(); ++i) {
        if (PlanarDistance(objectList[i]->Position(), touchedPos) < kMatchingHitRadius) {
            sourceObject = objectList[i];
            sourceIndex = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool MatchingController::TouchedTheDestinationPpoint(const glm::vec3& touchedPos) {
    const std::string sourceName = SpriteNameOf(sourceObject);
    for (size_t i = 0; i < objectList.size(); ++i) {
        if (static_cast<int>(i) == sourceIndex) continue;
        // A near slot of another letter is passed over: the partner may be near as well.
        if (PlanarDistance(objectList[i]->Position(), touchedPos) < kMatchingHitRadius &&
            SameFirstLetter(SpriteNameOf(objectList[i]), sourceName)) {
            destinationObject = objectList[i];
            destinationIndex = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void MatchingController::Update() {
    if (isMousePressed && (!isTouchDevice || Input::TouchCount() > 0) && lineRenderer) {
        glm::vec3 p = ToWorld(gameObject->GetComponent<Camera>(), GetTouchPosition());
        pos2 = glm::vec3(p.x, p.y, 1.0f);
        lineRenderer->SetPosition(0, pos1);
        lineRenderer->SetPosition(1, pos2);
    }

    if (Input::GetKeyDown(Key::Escape)) SceneManager::LoadScene("menu");

    if (TouchBegan() && TouchedTheSourcePoint(TouchWorldPosition())) {
        glm::vec3 source = sourceObject->Position();
        pos1 = glm::vec3(source.x, source.y, 1.0f);
        // A new press while a line is still out (after a cancelled touch) takes over: the old line goes.
        if (lineObject) Destroy(lineObject);
        lineObject = lineTemplate ? Instantiate(lineTemplate) : nullptr;
        lineRenderer = lineObject ? lineObject->GetComponentInChildren<LineRenderer>() : nullptr;
        colorIndex = Random::Range(0, static_cast<int>(colorsList.size()));
        c1 = colorsList[static_cast<size_t>(colorIndex)];
        if (lineRenderer) {
            lineRenderer->material = lineMaterial;
            lineRenderer->SetPositionCount(2);
            // Until the finger moves the line sits on the slot's centre, under its tile.
            lineRenderer->SetPosition(0, pos1);
            lineRenderer->SetPosition(1, pos1);
            lineRenderer->startColor = c1;
            lineRenderer->endColor = c1;
        }
        if (lineObject) lineObject->name = "LineDraw_" + SpriteNameOf(sourceObject).substr(0, 1);
        isMousePressed = true;
    } else if (!isMousePressed) {
        return;
    }

    if (!TouchEnded()) return;
    isMousePressed = false;
    if (TouchedTheDestinationPpoint(TouchWorldPosition())) {
        glm::vec3 destination = destinationObject->Position();
        pos2 = glm::vec3(destination.x, destination.y, 1.0f);
        if (lineRenderer) {
            lineRenderer->SetPosition(0, pos1);
            lineRenderer->SetPosition(1, pos2);
            lines.push_back(lineRenderer);
        }
        lineObject = nullptr;
        lineRenderer = nullptr;
        CleanUp();
        if (objectList.empty()) StartRoutine(FinalAnimationRoutine());
    } else {
        // A miss only takes the line away; its colour stays free and nothing is booked.
        if (lineObject) Destroy(lineObject);
        lineObject = nullptr;
        lineRenderer = nullptr;
    }
}

void MatchingController::CleanUp() {
    // The larger index goes first, so that the smaller one still names the same slot.
    objectList.erase(objectList.begin() + std::max(sourceIndex, destinationIndex));
    objectList.erase(objectList.begin() + std::min(sourceIndex, destinationIndex));
    // A letter's sprite name is its single letter: the pair is booked letter first either way.
    if (SpriteNameOf(sourceObject).size() == 1) {
        finalLeftList.push_back(sourceObject);
        finalRightList.push_back(destinationObject);
    } else {
        finalLeftList.push_back(destinationObject);
        finalRightList.push_back(sourceObject);
    }
    colorsList.erase(colorsList.begin() + colorIndex);
}

Routine MatchingController::FinalAnimationRoutine() {
    for (size_t i = 0; i < lines.size() && i < sparklesPs.size(); ++i) {
        glm::vec3 from = lines[i]->GetPosition(0), to = lines[i]->GetPosition(1);
        GameObject* sparkle = sparkleTemplate ? Instantiate(sparkleTemplate, glm::vec3(from.x, from.y, -2.0f),
                                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
                                              : nullptr;
        sparklesPs[i] = sparkle ? sparkle->GetComponentInChildren<ParticleSystem>() : nullptr;
        if (sparkle) MoveTo(sparkle, glm::vec3(to.x, to.y, -2.0f), 2.0).Ease(Ease::Linear);
    }
    StartRoutine(BurnLines());
    co_await Wait(2.2);

    for (ParticleSystem* sparkle : sparklesPs)
        if (sparkle) sparkle->Stop();
    for (size_t i = 0; i < finalLeftList.size(); ++i) {
        if (i < lines.size()) lines[i]->gameObject->SetActive(false);
        glm::vec3 letter = finalLeftList[i]->Position();
        MoveTo(finalLeftList[i], glm::vec3(-2.0f, letter.y, letter.z), 1.0).Ease(Ease::Linear);
        MoveTo(finalRightList[i], glm::vec3(2.0f, letter.y, letter.z), 1.0).Ease(Ease::Linear);
    }
    co_await Wait(3.0);
    SceneManager::LoadScene(SceneManager::ActiveSceneIndex());
}

Routine MatchingController::BurnLines() {
    // Each line's start rides on its sparkle, so the line burns away behind it; the reload ends this.
    while (true) {
        co_await EndOfFrame();
        for (size_t i = 0; i < lines.size() && i < sparklesPs.size(); ++i) {
            if (!sparklesPs[i]) continue;
            glm::vec3 at = sparklesPs[i]->gameObject->Position();
            lines[i]->SetPosition(0, glm::vec3(at.x, at.y, 1.0f));
        }
    }
}

}  // namespace lg
