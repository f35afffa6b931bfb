#include "activities/matching/MatchingController.h"

#include "activities/matching/MatchingBoard.h"
#include "data/AssetPath.h"
#include "platform/Input.h"
#include "platform/LineRenderer.h"
#include "platform/Random.h"
#include "platform/Scenes.h"

namespace lg {
namespace {
// Lines and sparkles of this activity stand at these depths.
constexpr float kLineDepth = 1.0f;
constexpr float kSparkleDepth = -2.0f;
}  // namespace

void MatchingController::Awake() {
    ChooseInput();
    colorsList.assign(colors.begin(), colors.end());
    PopulateLeftObjects();
    PopulateRightObjects();
}

void MatchingController::Start() {
    ListUnpairedSlots();
}

void MatchingController::PopulateLeftObjects() {
    RefillMatchingListIfLow();
    for (size_t i = 0; i < phonics.size(); ++i) {
        phonics[i] = TakeMatchingLetter();
        // Always the capitals here, whatever the letter-case setting.
        ShowSprite(leftObjects[i], AssetPath::LetterPicture(phonics[i], true));
    }
}

void MatchingController::PopulateRightObjects() {
    std::vector<DataRow> shuffled = ChoosePictureRows();
    for (size_t j = 0; j < shuffled.size() && j < rightObjects.size(); ++j)
        ShowSprite(rightObjects[j], AssetPath::Picture(shuffled[j]));
}

glm::vec3 MatchingController::GetTouchPosition() const {
    return ScreenInputPosition();
}

bool MatchingController::TouchBegan() {
    return InputPressed();
}

bool MatchingController::TouchEnded() const {
    return InputReleased();
}

bool MatchingController::TouchedTheSourcePoint(const glm::vec3& touchedPos) {
    return FindSourceSlot(touchedPos);
}

bool MatchingController::TouchedTheDestinationPpoint(const glm::vec3& touchedPos) {
    return FindPartnerSlot(touchedPos);
}

void MatchingController::Update() {
    if (std::optional<glm::vec2> finger = FingerOnLine()) {
        pos2 = glm::vec3(*finger, kLineDepth);
        lineRenderer->SetPosition(0, pos1);
        lineRenderer->SetPosition(1, pos2);
    }

    if (TouchBegan() && TouchedTheSourcePoint(WorldInputPosition())) {
        StartLine(kLineDepth);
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
    } else if (!isMousePressed) {
        return;
    }

    if (!TouchEnded()) return;
    isMousePressed = false;
    if (TouchedTheDestinationPpoint(WorldInputPosition())) {
        FixLine(kLineDepth);
        CleanUp();
        if (objectList.empty()) StartRoutine(FinalAnimationRoutine());
    } else {
        // A miss only takes the line away; its colour stays free and nothing is booked.
        NoteMissedLine();
        DropLine();
    }
}

void MatchingController::CleanUp() {
    BookPair();
    colorsList.erase(colorsList.begin() + colorIndex);
}

Routine MatchingController::FinalAnimationRoutine() {
    LaunchSparkles(kSparkleDepth);
    StartRoutine(BurnLines());
    co_await Wait(2.2);

    EndSparkles();
    // The three pairs slide together at once.
    for (size_t i = 0; i < finalLeftList.size(); ++i) SlidePairTogether(i, 2.0f, Ease::Linear);
    co_await Wait(3.0);
    SceneManager::LoadScene(SceneManager::ActiveSceneIndex());
}

Routine MatchingController::BurnLines() {
    // Each line's start rides on its sparkle, so the line burns away behind it; the reload ends this.
    while (true) {
        co_await EndOfFrame();
        MoveLineStartsOntoSparkles(kLineDepth);
    }
}

}  // namespace lg
