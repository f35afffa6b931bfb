#include "activities/sorting/SortingController.h"

#include <string>

#include "activities/sorting/drag_me.h"
#include "data/AssetPath.h"
#include "data/Column.h"
#include "data/DAL.h"
#include "data/DataFeed.h"
#include "data/LetterCase.h"
#include "data/LetterSets.h"
#include "platform/BoxCollider.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "shell/AudioObjectScript.h"
#include "shell/TurnCelebration.h"

namespace lg {
namespace {

std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Three places from left to right at one height.
std::vector<glm::vec3> ShelfRow(float y) {
    return {glm::vec3(-3.0f, y, 0.0f), glm::vec3(-1.0f, y, 0.0f), glm::vec3(1.0f, y, 0.0f)};
}

}  // namespace

void SortingController::Awake() {
    // Small letters look smaller than capitals at one size, so they get a size of their own.
    if (!DataFeed::isUpperCase)
        for (Text* label : phonics)
            if (label) label->fontSize = 80.0f;
    // The two shelf scenes differ only in the heights of their shelves.
    bool firstSet = SceneManager::ActiveSceneName().find('1') != std::string::npos;
    topPositions = ShelfRow(firstSet ? 3.7f : 3.9f);
    middlePositions = ShelfRow(firstSet ? 1.8f : 1.9f);
    bottomPositions = ShelfRow(firstSet ? 0.1f : 0.05f);
    // The letters and pictures are chosen as the scene is built, with the same draws as on its first
    // frame, so that the pictures in view are made while that frame waits for its beat.
    PopulatePhonics();
    PopulateObjects();
    for (GameObject* picture : targetObjetcs)
        if (auto* sprite = picture ? picture->GetComponent<SpriteRenderer>() : nullptr) sprite->MakeAhead();
}

void SortingController::Start() {
    totalTargets = targetCount;
    audioScript = AudioObjectScript::Find();
}

void SortingController::Update() {
    if (targetCount != 0) return;
    // Set back at once so that the end of the turn starts only once.
    targetCount = 9;
    StartRoutine(ReloadLevel());
}

void SortingController::PopulatePhonics() {
    auto& pool = DataFeed::sortingList;
    if (pool.size() <= 2) pool = LetterSets::ActivePool(phonics.size());
    for (Text* label : phonics) {
        int k = Random::Range(0, static_cast<int>(pool.size()));
        const std::string letter = pool[static_cast<size_t>(k)];
        if (label) label->text = InShownCase(letter);
        pool.erase(pool.begin() + k);
    }
}

void SortingController::PopulateObjects() {
    const std::string& phonicLetter = ColumnName(Column::PhonicLetter);
    objectDataRows.clear();
    for (Text* label : phonics) {
        // The table compares letters without regard to case, so the capital finds the stored small letter.
        std::string letter = ToUpper(label ? label->text : std::string());
        std::string whereClause =
            phonicLetter + "='" + letter + "' AND " + phonicLetter + "=" + ColumnName(Column::StartLetter);
        for (const DataRow& row : DAL::getFixedRandomRows(whereClause, 3)) objectDataRows.push_back(row);
    }
    // Nine words, or eight when x is on a shelf: only two of its words begin with it.
    targetCount = static_cast<int>(objectDataRows.size());

    std::vector<DataRow> working = objectDataRows;
    for (int i = 0; i < targetCount && i < static_cast<int>(targetObjetcs.size()); ++i) {
        int k = Random::Range(0, static_cast<int>(working.size()));
        const DataRow row = working[static_cast<size_t>(k)];
        working.erase(working.begin() + k);
        GameObject* picture = targetObjetcs[static_cast<size_t>(i)];
        if (!picture) continue;
        if (auto* sprite = picture->GetComponent<SpriteRenderer>())
            sprite->sprite = Resources::LoadSprite(AssetPath::Picture(row));
    }
}

std::vector<glm::vec3>* SortingController::PlacesOf(const std::string& shelf) {
    if (shelf == "top") return &topPositions;
    if (shelf == "middle") return &middlePositions;
    if (shelf == "bottom") return &bottomPositions;
    return nullptr;
}

void SortingController::MoveNextTargetObject() {
    // The first four right drops call in the four waiting pictures (three with eight pictures).
    int n = objectsSnapped;
    if (n > 4 || n + 4 >= totalTargets) return;
    GameObject* next = targetObjetcs[static_cast<size_t>(n + 4)];
    if (!next) return;
    if (auto* drag = next->GetComponent<drag_me>()) drag->initialPos = currentVacantPos;
    MoveTo(next, currentVacantPos, 0.5);
}

Routine SortingController::ReloadLevel() {
    co_await Wait(0.5);
    if (audioScript) audioScript->PlayAppreciateSound();
    if (celebration) celebration->Celebrate(glm::vec3(-1.0f, topPositions[0].y - 1.6f, 0.0f));
    for (GameObject* picture : targetObjetcs)
        if (picture)
            if (auto* hits = picture->GetComponent<BoxCollider>()) hits->SetEnabled(true);
    // The camera carries this controller: shaking it shakes the whole view.
    ShakePosition(gameObject, glm::vec3(0.5f, 0.5f, 0.0f), 0.5);
    co_await Wait(0.5);

    for (GameObject* picture : targetObjetcs)
        if (picture) ScaleBy(picture, glm::vec3(0.2f), 0.2).Ease(Ease::OutExpo);
    co_await Wait(0.2);
    for (GameObject* picture : targetObjetcs)
        if (picture) ScaleBy(picture, glm::vec3(-0.2f), 0.2).Ease(Ease::InExpo);
    co_await Wait(1.0);

    SceneManager::LoadScene("ShelfSorting_" + std::to_string(Random::Range(1, 3)));
}

}  // namespace lg
