#include "activities/matching/MatchingControllerFreeLine.h"

#include "activities/matching/MatchingBoard.h"
#include "data/AssetPath.h"
#include "data/Column.h"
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
}  // namespace

void MatchingControllerFreeLine::Awake() {
    Camera* camera = Camera::Main();
    audioSource = camera ? camera->gameObject->GetComponent<AudioSource>() : nullptr;
    ChooseInput();
    pointsList.clear();
    PopulateLeftObjects();
    PopulateRightObjects();
}

void MatchingControllerFreeLine::Start() {
    PlayGameSound();
    ListUnpairedSlots();
    audioScript = AudioObjectScript::Find();
}

void MatchingControllerFreeLine::PopulateLeftObjects() {
    std::vector<glm::vec4> colours(DataFeed::colors.begin(), DataFeed::colors.end());
    RefillMatchingListIfLow();
    for (size_t i = 0; i < phonics.size(); ++i) {
        phonics[i] = TakeMatchingLetter();
        GameObject* slot = leftObjects[i];
        SpriteRenderer* sprite = ShowSprite(slot, AssetPath::LetterPicture(phonics[i]));
        alphabetClips[i] = Resources::LoadClip(AssetPath::LetterName(phonics[i]));
        phonicClips[i] = Resources::LoadClip(AssetPath::Spoken(phonics[i]));
        // Each letter takes a colour of its own out of the four.
        int k = Random::Range(0, static_cast<int>(colours.size()));
        if (sprite) sprite->color = colours[static_cast<size_t>(k)];
        colours.erase(colours.begin() + k);
        if (slot) MoveFrom(slot, slot->Position() - glm::vec3(5.0f, 0.0f, 0.0f), 0.5).Ease(Ease::Spring);
    }
}

void MatchingControllerFreeLine::PopulateRightObjects() {
    std::vector<DataRow> shuffled = ChoosePictureRows();
    for (size_t j = 0; j < shuffled.size() && j < rightObjects.size(); ++j) {
        GameObject* slot = rightObjects[j];
        if (!slot) continue;
        ShowSprite(slot, AssetPath::Picture(shuffled[j]));
        objectClips[j] = Resources::LoadClip(AssetPath::Spoken(shuffled[j].Text(Column::Name)));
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
    return ScreenInputPosition();
}

bool MatchingControllerFreeLine::TouchBegan() {
    return InputPressed();
}

bool MatchingControllerFreeLine::TouchEnded() const {
    return InputReleased();
}

bool MatchingControllerFreeLine::TouchedTheSourcePoint(const glm::vec3& touchedPos) {
    return FindSourceSlot(touchedPos);
}

bool MatchingControllerFreeLine::TouchedTheDestinationPpoint(const glm::vec3& touchedPos) {
    if (!FindPartnerSlot(touchedPos)) return false;
    // The partner speaks: a line that ends on a letter says its name, one on a picture its word.
    const std::string& name = destinationObject->name;
    int k = SlotNumberOf(name);
    if (name.find("left") != std::string::npos)
        PlayAlphabetClip(k);
    else
        PlayObjectClip(k);
    return true;
}

void MatchingControllerFreeLine::Update() {
    if (std::optional<glm::vec2> finger = FingerOnLine()) {
        currentTouchPos = glm::vec3(*finger, kLineDepth);
        if (pointsList.size() < 2 || glm::distance(pointsList.back(), currentTouchPos) > kPointSpacing) {
            pointsList.push_back(currentTouchPos);
            lineRenderer->SetPositionCount(static_cast<int>(pointsList.size()));
            lineRenderer->SetPosition(lineRenderer->PositionCount() - 1, currentTouchPos);
        }
    }

    if (!gameEnded && TouchBegan() && TouchedTheSourcePoint(WorldInputPosition())) {
        StartLine(kLineDepth);
        // The path starts empty: it begins where the finger is first seen after the press.
        if (lineRenderer) lineRenderer->SetPositionCount(0);
        pointsList.clear();
    } else if (!isMousePressed) {
        return;
    }

    if (!TouchEnded()) return;
    isMousePressed = false;
    if (TouchedTheDestinationPpoint(WorldInputPosition())) {
        // The free-hand path gives way to a straight line between the two centres.
        FixLine(kLineDepth);
        CleanUp();
        if (objectList.empty()) {
            gameEnded = true;
            StartRoutine(FinalAnimationRoutine());
        }
    } else {
        // A real try that missed is encouraged; a tap or a very short stroke stays quiet.
        if (pointsList.size() > kEncourageAfterPoints && audioScript) audioScript->PlayEncourageSound();
        NoteMissedLine();
        DropLine();
    }
}

void MatchingControllerFreeLine::CleanUp() {
    BookPair();
}

Routine MatchingControllerFreeLine::WaitUntilSilent() {
    while (audioSource && audioSource->IsPlaying()) co_await EndOfFrame();
}

Routine MatchingControllerFreeLine::FinalAnimationRoutine() {
    LaunchSparkles(kSparkleDepth);
    if (sparklesPs[0])
        if (auto* fizz = sparklesPs[0]->gameObject->GetComponentInChildren<AudioSource>())
            fizz->PlayOneShot(sparklerAudioClip);
    StartRoutine(BurnLines());
    co_await Wait(0.5);
    if (audioScript) audioScript->PlayAppreciateSound();
    co_await Wait(1.7);

    EndSparkles();
    if (nextButton) nextButton->SetActive(true);

    // The pairs come together one by one, each saying its sound and then its word.
    for (size_t i = 0; i < finalLeftList.size(); ++i) {
        int left = SlotNumberOf(finalLeftList[i]->name);
        int right = SlotNumberOf(finalRightList[i]->name);
        if (audioSource && audioSource->IsPlaying()) audioSource->Stop();
        PlayPhonicClip(left);
        SlidePairTogether(i, 0.0f, Ease::Spring);
        co_await WaitUntilSilent();
        PlayObjectClip(right);
        co_await WaitUntilSilent();
    }
    SceneManager::LoadScene(SceneManager::ActiveSceneIndex());
}

Routine MatchingControllerFreeLine::BurnLines() {
    while (true) {
        co_await EndOfFrame();
        MoveLineStartsOntoSparkles(kLineDepth);
    }
}

}  // namespace lg
