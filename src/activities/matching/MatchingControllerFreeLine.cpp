#include "activities/matching/MatchingControllerFreeLine.h"

#include "activities/matching/MatchingBoard.h"
#include "data/DAL.h"
#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "shell/AudioObjectScript.h"

namespace lg {
namespace {
// Lines and sparkles of this activity stand at these depths.
constexpr float kLineDepth = 5.0f;
constexpr float kSparkleDepth = 4.0f;
// A free-hand path keeps a finger position only when it is farther than this from the last one kept.
constexpr float kPointSpacing = 0.2f;
// A miss after a longer stroke than this many points is met with encouragement.
constexpr size_t kEncourageAfterPoints = 10;

glm::vec3 ToWorld(const Camera* camera, const glm::vec3& screen) {
    return camera ? camera->ScreenToWorld(glm::vec2(screen)) : glm::vec3(0.0f);
}
}  // namespace

void MatchingControllerFreeLine::Awake() {
    Camera* camera = Camera::Main();
    audioSource = camera ? camera->gameObject->GetComponent<AudioSource>() : nullptr;
    isTouchDevice = Input::IsTouchDevice();
    isMousePressed = false;
    pointsList.clear();
    PopulateLeftObjects();
    PopulateRightObjects();
}

void MatchingControllerFreeLine::Start() {
    PlayGameSound();
    objectList.clear();
    objectList.insert(objectList.end(), leftObjects.begin(), leftObjects.end());
    objectList.insert(objectList.end(), rightObjects.begin(), rightObjects.end());
    audioScript = AudioObjectScript::Find();
}

void MatchingControllerFreeLine::PopulateLeftObjects() {
    std::vector<glm::vec4> colours(DataFeed::colors.begin(), DataFeed::colors.end());
    RefillMatchingListIfLow();
    for (size_t i = 0; i < phonics.size(); ++i) {
        phonics[i] = TakeMatchingLetter();
        GameObject* slot = leftObjects[i];
        auto* sprite = slot ? slot->GetComponent<SpriteRenderer>() : nullptr;
        if (sprite)
            sprite->sprite =
                Resources::LoadSprite((DataFeed::isUpperCase ? "alphabets/" : "lower/") + phonics[i]);
        alphabetClips[i] = Resources::LoadClip("alphabets/" + phonics[i]);
        phonicClips[i] = Resources::LoadClip("words/" + phonics[i]);
        // Each letter takes a colour of its own out of the four.
        int k = Random::Range(0, static_cast<int>(colours.size()));
        if (sprite) sprite->color = colours[static_cast<size_t>(k)];
        colours.erase(colours.begin() + k);
        if (slot) MoveFrom(slot, slot->Position() - glm::vec3(5.0f, 0.0f, 0.0f), 0.5).Ease(Ease::Spring);
    }
}

void MatchingControllerFreeLine::PopulateRightObjects() {
    objectDataRows.clear();
    for (const std::string& letter : phonics)
        for (const DataRow& row : DAL::getFixedRandomRows(MatchingWordsFilter(letter), 1))
            objectDataRows.push_back(row);
    std::vector<DataRow> working = objectDataRows;
    for (size_t j = 0; j < objectDataRows.size() && j < rightObjects.size(); ++j) {
        int k = Random::Range(0, static_cast<int>(working.size()));
        const DataRow row = working[static_cast<size_t>(k)];
        working.erase(working.begin() + k);
        GameObject* slot = rightObjects[j];
        if (!slot) continue;
        if (auto* sprite = slot->GetComponent<SpriteRenderer>())
            sprite->sprite = Resources::LoadSprite(row.Text(1) + "/" + row.Text(0));
        objectClips[j] = Resources::LoadClip("words/" + row.Text(0));
        MoveFrom(slot, slot->Position() + glm::vec3(5.0f, 0.0f, 0.0f), 0.5).Ease(Ease::Spring);
    }
}

void MatchingControllerFreeLine::PlayGameSound() {
    if (!audioSource || gameSounds.empty()) return;
    audioSource->PlayOneShot(
        gameSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(gameSounds.size())))]);
}

void MatchingControllerFreeLine::PlaySlotClip(const std::array<ClipRef, 3>& clips, int index) {
    if (!audioSource) return;
    if (audioSource->IsPlaying()) audioSource->Stop();
    // Slot numbers come from the slots' names; a name outside 1 to 3 is a scene fault and stays quiet.
    if (index < 1 || index > static_cast<int>(clips.size())) return;
    if (const ClipRef& clip = clips[static_cast<size_t>(index - 1)]) audioSource->PlayOneShot(clip);
}

void MatchingControllerFreeLine::PlayAlphabetClip(int index) {
    PlaySlotClip(alphabetClips, index);
}

void MatchingControllerFreeLine::PlayObjectClip(int index) {
    PlaySlotClip(objectClips, index);
}

void MatchingControllerFreeLine::PlayPhonicClip(int index) {
    PlaySlotClip(phonicClips, index);
}

glm::vec3 MatchingControllerFreeLine::GetTouchPosition() const {
    if (isTouchDevice) return glm::vec3(Input::GetTouch(0).position, 0.0f);
    return glm::vec3(Input::MousePosition(), 0.0f);
}

bool MatchingControllerFreeLine::TouchBegan() const {
    if (isTouchDevice) return Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    return Input::GetMouseButtonDown(0);
}

bool MatchingControllerFreeLine::TouchEnded() const {
    if (isTouchDevice) return Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended;
    return Input::GetMouseButtonUp(0);
}

glm::vec3 MatchingControllerFreeLine::TouchWorldPosition() const {
    return ToWorld(Camera::Main(), GetTouchPosition());
}

bool MatchingControllerFreeLine::TouchedTheSourcePoint(const glm::vec3& touchedPos) {
    for (size_t i = 0; i < objectList.size(); ++i) {
        if (PlanarDistance(objectList[i]->Position(), touchedPos) < kMatchingHitRadius) {
            sourceObject = objectList[i];
            sourceIndex = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool MatchingControllerFreeLine::TouchedTheDestinationPpoint(const glm::vec3& touchedPos) {
    const std::string sourceName = SpriteNameOf(sourceObject);
    for (size_t i = 0; i < objectList.size(); ++i) {
        if (static_cast<int>(i) == sourceIndex) continue;
        if (PlanarDistance(objectList[i]->Position(), touchedPos) < kMatchingHitRadius &&
            SameFirstLetter(SpriteNameOf(objectList[i]), sourceName)) {
            destinationObject = objectList[i];
            destinationIndex = static_cast<int>(i);
            // The partner speaks: a line that ends on a letter says its name, one on a picture its word.
            const std::string& name = destinationObject->name;
            int k = SlotNumberOf(name);
            if (name.find("left") != std::string::npos)
                PlayAlphabetClip(k);
            else
                PlayObjectClip(k);
            return true;
        }
    }
    return false;
}

void MatchingControllerFreeLine::Update() {
    if (isMousePressed && (!isTouchDevice || Input::TouchCount() > 0) && lineRenderer) {
        glm::vec3 p = ToWorld(gameObject->GetComponent<Camera>(), GetTouchPosition());
        currentTouchPos = glm::vec3(p.x, p.y, kLineDepth);
        if (pointsList.size() < 2 || glm::distance(pointsList.back(), currentTouchPos) > kPointSpacing) {
            pointsList.push_back(currentTouchPos);
            lineRenderer->SetPositionCount(static_cast<int>(pointsList.size()));
            lineRenderer->SetPosition(lineRenderer->PositionCount() - 1, currentTouchPos);
        }
    }

    if (Input::GetKeyDown(Key::Escape)) SceneManager::LoadScene("menu");

    if (!gameEnded && TouchBegan() && TouchedTheSourcePoint(TouchWorldPosition())) {
        glm::vec3 source = sourceObject->Position();
        pos1 = glm::vec3(source.x, source.y, kLineDepth);
        // A new press while a line is still out (after a cancelled touch) takes over: the old line goes.
        if (lineObject) Destroy(lineObject);
        lineObject = lineTemplate ? Instantiate(lineTemplate) : nullptr;
        lineRenderer = lineObject ? lineObject->GetComponentInChildren<LineRenderer>() : nullptr;
        if (lineRenderer) lineRenderer->SetPositionCount(0);
        pointsList.clear();
        if (lineObject) lineObject->name = "LineDraw_" + SpriteNameOf(sourceObject).substr(0, 1);
        isMousePressed = true;
    } else if (!isMousePressed) {
        return;
    }

    if (!TouchEnded()) return;
    isMousePressed = false;
    if (TouchedTheDestinationPpoint(TouchWorldPosition())) {
        glm::vec3 partner = destinationObject->Position();
        pos2 = glm::vec3(partner.x, partner.y, kLineDepth);
        // The free-hand path gives way to a straight line between the two centres.
        if (lineRenderer) {
            lineRenderer->SetPositionCount(2);
            lineRenderer->SetPosition(0, pos1);
            lineRenderer->SetPosition(1, pos2);
            lines.push_back(lineRenderer);
        }
        lineObject = nullptr;
        lineRenderer = nullptr;
        CleanUp();
        if (objectList.empty()) {
            gameEnded = true;
            StartRoutine(FinalAnimationRoutine());
        }
    } else {
        // A real try that missed is encouraged; a tap or a very short stroke stays quiet.
        if (pointsList.size() > kEncourageAfterPoints && audioScript) audioScript->PlayEncourageSound();
        if (lineObject) Destroy(lineObject);
        lineObject = nullptr;
        lineRenderer = nullptr;
    }
}

void MatchingControllerFreeLine::CleanUp() {
    objectList.erase(objectList.begin() + std::max(sourceIndex, destinationIndex));
    objectList.erase(objectList.begin() + std::min(sourceIndex, destinationIndex));
    if (SpriteNameOf(sourceObject).size() == 1) {
        finalLeftList.push_back(sourceObject);
        finalRightList.push_back(destinationObject);
    } else {
        finalLeftList.push_back(destinationObject);
        finalRightList.push_back(sourceObject);
    }
}

Routine MatchingControllerFreeLine::WaitUntilSilent() {
    while (audioSource && audioSource->IsPlaying()) co_await EndOfFrame();
}

Routine MatchingControllerFreeLine::FinalAnimationRoutine() {
    for (size_t i = 0; i < lines.size() && i < sparklesPs.size(); ++i) {
        glm::vec3 from = lines[i]->GetPosition(0), to = lines[i]->GetPosition(1);
        GameObject* sparkle = sparkleTemplate
                                  ? Instantiate(sparkleTemplate, glm::vec3(from.x, from.y, kSparkleDepth),
                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
                                  : nullptr;
        sparklesPs[i] = sparkle ? sparkle->GetComponentInChildren<ParticleSystem>() : nullptr;
        if (sparkle) MoveTo(sparkle, glm::vec3(to.x, to.y, kSparkleDepth), 2.0).Ease(Ease::Linear);
    }
    if (sparklesPs[0])
        if (auto* fizz = sparklesPs[0]->gameObject->GetComponentInChildren<AudioSource>())
            fizz->PlayOneShot(sparklerAudioClip);
    StartRoutine(BurnLines());
    co_await Wait(0.5);
    if (audioScript) audioScript->PlayAppreciateSound();
    co_await Wait(1.7);

    for (size_t i = 0; i < sparklesPs.size(); ++i) {
        if (sparklesPs[i]) sparklesPs[i]->Stop();
        if (i < lines.size()) lines[i]->gameObject->SetActive(false);
    }
    if (nextButton) nextButton->SetActive(true);

    // The pairs come together one by one, each saying its sound and then its word.
    for (size_t i = 0; i < finalLeftList.size(); ++i) {
        int left = SlotNumberOf(finalLeftList[i]->name);
        int right = SlotNumberOf(finalRightList[i]->name);
        if (audioSource && audioSource->IsPlaying()) audioSource->Stop();
        PlayPhonicClip(left);
        glm::vec3 letter = finalLeftList[i]->Position();
        MoveTo(finalLeftList[i], glm::vec3(-2.0f, letter.y, letter.z), 1.0).Ease(Ease::Spring);
        MoveTo(finalRightList[i], glm::vec3(0.0f, letter.y, letter.z), 1.0).Ease(Ease::Spring);
        co_await WaitUntilSilent();
        PlayObjectClip(right);
        co_await WaitUntilSilent();
    }
    SceneManager::LoadScene(SceneManager::ActiveSceneIndex());
}

Routine MatchingControllerFreeLine::BurnLines() {
    while (true) {
        co_await EndOfFrame();
        for (size_t i = 0; i < lines.size() && i < sparklesPs.size(); ++i) {
            if (!sparklesPs[i]) continue;
            glm::vec3 at = sparklesPs[i]->gameObject->Position();
            lines[i]->SetPosition(0, glm::vec3(at.x, at.y, kLineDepth));
        }
    }
}

}  // namespace lg
