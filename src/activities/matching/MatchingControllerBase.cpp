#include "activities/matching/MatchingControllerBase.h"

#include <algorithm>

#include "activities/matching/MatchingBoard.h"
#include "data/DAL.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "shell/Progress.h"
#include "shell/SpokenGuide.h"

namespace lg {
namespace {
// An answer for the progress store: the letter of the slot the line started from, and the picture's word.
void RecordMatch(const GameObject* source, const GameObject* other, bool right) {
    std::string from = SpriteNameOf(source), to = SpriteNameOf(other);
    if (from.empty()) return;
    Progress::Answer(from.substr(0, 1), from.size() > 1 ? from : to.size() > 1 ? to : "", right);
}

glm::vec3 ToWorld(const Camera* camera, const glm::vec3& screen) {
    return camera ? camera->ScreenToWorld(glm::vec2(screen)) : glm::vec3(0.0f);
}
}  // namespace

void MatchingControllerBase::ChooseInput() {
    isTouchDevice = Input::IsTouchDevice();
    isMousePressed = false;
}

void MatchingControllerBase::ListUnpairedSlots() {
    objectList.clear();
    objectList.insert(objectList.end(), leftObjects.begin(), leftObjects.end());
    objectList.insert(objectList.end(), rightObjects.begin(), rightObjects.end());
}

std::vector<DataRow> MatchingControllerBase::ChoosePictureRows() {
    objectDataRows.clear();
    for (const std::string& letter : phonics)
        for (const DataRow& row : DAL::getFixedRandomRows(MatchingWordsFilter(letter), 1))
            objectDataRows.push_back(row);
    std::vector<DataRow> working = objectDataRows;
    std::vector<DataRow> shuffled;
    while (!working.empty()) {
        int k = Random::Range(0, static_cast<int>(working.size()));
        shuffled.push_back(working[static_cast<size_t>(k)]);
        working.erase(working.begin() + k);
    }
    return shuffled;
}

glm::vec3 MatchingControllerBase::ScreenInputPosition() const {
    int pointer = isMousePressed ? linePointer : pressPointer;
    std::optional<Touch> touch = Input::FindTouch(pointer);
    return glm::vec3(touch ? touch->position : Input::MousePosition(), 0.0f);
}

bool MatchingControllerBase::InputPressed() {
    // A line's finger that began again (its id taken by a new touch) or was called off is gone.
    std::optional<Touch> drawing = Input::FindTouch(linePointer);
    if (isMousePressed && drawing && drawing->phase != TouchPhase::Began &&
        drawing->phase != TouchPhase::Canceled)
        return false;
    // Of the fingers that went down this frame, one on a slot is the press (a palm landing at the same
    // moment is not); with none on a slot, the first.
    bool pressed = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        if (touch.phase != TouchPhase::Began) continue;
        if (!pressed) pressPointer = touch.fingerId;
        pressed = true;
        glm::vec3 at = ToWorld(Camera::Main(), glm::vec3(touch.position, 0.0f));
        for (GameObject* slot : objectList)
            if (PlanarDistance(slot->Position(), at) < kMatchingHitRadius) {
                pressPointer = touch.fingerId;
                return true;
            }
    }
    return pressed;
}

bool MatchingControllerBase::InputReleased() const {
    std::optional<Touch> touch = Input::FindTouch(linePointer);
    // A mouse click within one frame lifts in the frame it pressed.
    if (touch && touch->phase == TouchPhase::Began) return linePointer == 0 && Input::GetMouseButtonUp(0);
    return touch && touch->phase == TouchPhase::Ended;
}

glm::vec3 MatchingControllerBase::WorldInputPosition() const {
    return ToWorld(Camera::Main(), ScreenInputPosition());
}

std::optional<glm::vec2> MatchingControllerBase::FingerOnLine() const {
    // With no touch on the screen there is no finger to follow; the line waits where it is.
    if (!isMousePressed || !Input::FindTouch(linePointer) || !lineRenderer) return std::nullopt;
    return glm::vec2(ToWorld(gameObject->GetComponent<Camera>(), ScreenInputPosition()));
}

bool MatchingControllerBase::FindSourceSlot(const glm::vec3& touchedPos) {
    for (size_t i = 0; i < objectList.size(); ++i) {
        if (PlanarDistance(objectList[i]->Position(), touchedPos) < kMatchingHitRadius) {
            sourceObject = objectList[i];
            sourceIndex = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool MatchingControllerBase::FindPartnerSlot(const glm::vec3& touchedPos) {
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

void MatchingControllerBase::BookPair() {
    RecordMatch(sourceObject, destinationObject, true);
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
}

void MatchingControllerBase::StartLine(float depth) {
    glm::vec3 source = sourceObject->Position();
    pos1 = glm::vec3(source.x, source.y, depth);
    // A new press while a line is still out (after a cancelled touch) takes over: the old line goes.
    if (lineObject) Destroy(lineObject);
    lineObject = lineTemplate ? Instantiate(lineTemplate) : nullptr;
    lineRenderer = lineObject ? lineObject->GetComponentInChildren<LineRenderer>() : nullptr;
    if (lineObject) lineObject->name = "LineDraw_" + SpriteNameOf(sourceObject).substr(0, 1);
    isMousePressed = true;
    linePointer = pressPointer;
}

void MatchingControllerBase::FixLine(float depth) {
    glm::vec3 destination = destinationObject->Position();
    pos2 = glm::vec3(destination.x, destination.y, depth);
    if (lineRenderer) {
        lineRenderer->SetPositionCount(2);
        lineRenderer->SetPosition(0, pos1);
        lineRenderer->SetPosition(1, pos2);
        lines.push_back(lineRenderer);
    }
    lineObject = nullptr;
    lineRenderer = nullptr;
}

void MatchingControllerBase::NoteMissedLine() {
    if (sourceObject && PlanarDistance(sourceObject->Position(), WorldInputPosition()) >= kMatchingHitRadius)
        SpokenGuide::NoteMiss(sourceObject);
}

void MatchingControllerBase::DropLine() {
    // A line let go on a slot of another letter was a wrong answer; one let go elsewhere was no answer.
    glm::vec3 at = WorldInputPosition();
    for (GameObject* slot : objectList)
        if (slot != sourceObject && PlanarDistance(slot->Position(), at) < kMatchingHitRadius) {
            RecordMatch(sourceObject, slot, false);
            break;
        }
    if (lineObject) Destroy(lineObject);
    lineObject = nullptr;
    lineRenderer = nullptr;
}

void MatchingControllerBase::LaunchSparkles(float depth) {
    for (size_t i = 0; i < lines.size() && i < sparklesPs.size(); ++i) {
        glm::vec3 from = lines[i]->GetPosition(0), to = lines[i]->GetPosition(1);
        GameObject* sparkle = sparkleTemplate ? Instantiate(sparkleTemplate, glm::vec3(from.x, from.y, depth),
                                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
                                              : nullptr;
        sparklesPs[i] = sparkle ? sparkle->GetComponentInChildren<ParticleSystem>() : nullptr;
        if (sparkle) MoveTo(sparkle, glm::vec3(to.x, to.y, depth), 2.0).Ease(Ease::Linear);
    }
}

void MatchingControllerBase::MoveLineStartsOntoSparkles(float depth) {
    for (size_t i = 0; i < lines.size() && i < sparklesPs.size(); ++i) {
        if (!sparklesPs[i]) continue;
        glm::vec3 at = sparklesPs[i]->gameObject->Position();
        lines[i]->SetPosition(0, glm::vec3(at.x, at.y, depth));
    }
}

void MatchingControllerBase::EndSparkles() {
    for (size_t i = 0; i < sparklesPs.size(); ++i) {
        if (sparklesPs[i]) sparklesPs[i]->Stop();
        if (i < lines.size()) lines[i]->gameObject->SetActive(false);
    }
}

void MatchingControllerBase::SlidePairTogether(size_t i, float pictureX, Ease ease) {
    glm::vec3 letter = finalLeftList[i]->Position();
    MoveTo(finalLeftList[i], glm::vec3(-2.0f, letter.y, letter.z), 1.0).Ease(ease);
    MoveTo(finalRightList[i], glm::vec3(pictureX, letter.y, letter.z), 1.0).Ease(ease);
}

}  // namespace lg
