#include "activities/letterdrop/PlayPhonicsController.h"

#include <string>

#include "data/AssetPath.h"
#include "data/Column.h"
#include "data/DAL.h"
#include "data/DataFeed.h"
#include "data/LetterCase.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "shell/AudioObjectScript.h"
#include "shell/Fading.h"

namespace lg {

void PlayPhonicsController::Awake() {
    currentColor = DataFeed::colors[0];
    if (fadeObj)
        if (auto* fading = fadeObj->GetComponent<Fading>()) fading->SetEnabled(DataFeed::enableFading);
    optionsIndexList = DataFeed::getPlayOptionsIndexSet();
    // Without the persistent voice the screen plays on, only without praise and encouragement.
    audioScript = AudioObjectScript::Find();
}

void PlayPhonicsController::Start() {
    for (size_t k = 0; k < optionsIndexList.size() && k < optionImages.size(); ++k) {
        std::optional<DataRow> row = GetPlayRow(optionsIndexList[k]);
        if (!row) {
            Log::Write("No word begins with letter index " + std::to_string(optionsIndexList[k]));
            continue;
        }
        std::string letter = row->Text(Column::PhonicLetter);
        if (optionImages[k]) optionImages[k]->sprite = Resources::LoadSprite(AssetPath::Picture(*row));
        // The letter waits on its picture, written but invisible, until the child brings it.
        if (Text* receiving = receivingImages[k]) {
            receiving->text = InShownCase(letter);
            receiving->SetAlpha(0.0f);
        }
    }
    if (optionsIndexList.empty()) return;
    OfferLetter(draggable);
}

void PlayPhonicsController::OfferLetter(Text* letter) {
    if (optionsIndexList.empty()) return;
    int k = Random::Range(0, static_cast<int>(optionsIndexList.size()));
    // Never white, the last colour: a white letter would hardly show against the sky.
    currentColor = DataFeed::colors[static_cast<size_t>(
        Random::Range(0, static_cast<int>(DataFeed::colors.size()) - 1))];
    if (letter) {
        letter->color = currentColor;
        letter->text = InShownCase(DataFeed::PHONIC_LETTERS[static_cast<size_t>(optionsIndexList[k])]);
    }
    optionsIndexList.erase(optionsIndexList.begin() + k);
}

std::optional<DataRow> PlayPhonicsController::GetPlayRow(int i) {
    // Only words that begin with their own letter: x shows an x-ray, never the box.
    std::string whereClause = ColumnName(Column::PhonicLetterIndex) + "=" + std::to_string(i) + " AND " +
                              ColumnName(Column::PhonicLetter) + " = " + ColumnName(Column::StartLetter);
    return DAL::getSingleDataRow(whereClause);
}

}  // namespace lg
