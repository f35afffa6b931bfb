#include "activities/sorting/VoiceSortingController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "data/AssetPath.h"
#include "data/Column.h"
#include "data/DAL.h"
#include "data/DataFeed.h"
#include "data/LetterCase.h"
#include "data/LetterSets.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "platform/table/DataRow.h"
#include "shell/Progress.h"
#include "shell/SpokenGuide.h"
#include "shell/TurnCelebration.h"

namespace lg {
namespace {

constexpr int kSetSize = 5;

}  // namespace

void VoiceSortingController::Start() {
    if (SpeakerGo) SpeakerScale = SpeakerGo->localScale;
    LoadPhonicsList();
    StartRoutine(LoadObjectsRoutine());
    Invoke("LoadQuestion", 1.0, [this] { LoadQuestion(); });
}

void VoiceSortingController::LoadPhonicsList() {
    phonicIndexList.clear();
    // One more than a set holds, for the one of c and k that a set leaves out.
    phonicIndexList = LetterSets::ActiveIndexPool(kSetSize + 1);
}

Routine VoiceSortingController::LoadObjectsRoutine() {
    // Five different letters; c and k sound alike, so a set holds at most one of them.
    LoadPhonicsList();
    std::vector<int> set;
    while (static_cast<int>(set.size()) < kSetSize && !phonicIndexList.empty()) {
        int k = Random::Range(0, static_cast<int>(phonicIndexList.size()));
        int index = phonicIndexList[static_cast<size_t>(k)];
        const std::string& letter = DataFeed::PHONIC_LETTERS[static_cast<size_t>(index)];
        if (letter == "c" || letter == "k") {
            if (skipKandC) {
                Log::Write("Skipping C or K");
                continue;
            }
            Log::Write(std::to_string(index));
            Log::Write("Notified C or K");
            skipKandC = true;
        }
        set.push_back(index);
        phonicIndexList.erase(phonicIndexList.begin() + k);
    }

    const std::string& letterIndex = ColumnName(Column::PhonicLetterIndex);
    for (int i = 0; i < static_cast<int>(set.size()) && i < static_cast<int>(phonicObjects.size()); ++i) {
        const std::string n = std::to_string(set[static_cast<size_t>(i)]);
        // Words not shown yet that begin with the letter; zoo, up, under and fire never come.
        std::string whereClause = letterIndex + "=" + n + " AND " + ColumnName(Column::Displayed) +
                                  "=False AND " + ColumnName(Column::Name) +
                                  " not in ('zoo','up','under','fire') AND " +
                                  ColumnName(Column::PhonicLetter) + " = " + ColumnName(Column::StartLetter);
        std::optional<DataRow> row = DAL::getSingleDataRow(whereClause);
        if (!row) {
            // Every word of the letter has had its turn: they all start again.
            Log::Write("All Images Displayed..");
            DAL::ResetMarkedRows(letterIndex + "=" + n);
            row = DAL::getSingleDataRow(whereClause);
        }
        if (!row) continue;
        row->Set(Column::Displayed, true);

        GameObject* picture = phonicObjects[static_cast<size_t>(i)];
        if (picture) {
            if (auto* sprite = picture->GetComponent<SpriteRenderer>())
                sprite->sprite = Resources::LoadSprite(AssetPath::Picture(*row));
            ScaleFrom(picture, glm::vec3(0.0f), 0.5).Ease(Ease::OutExpo);
            picture->SetActive(true);
            picture->name = row->Text(Column::Name);
        }
        currentPhonicList.push_back(row->Text(Column::PhonicLetter));
        PlayClip(clickClip);
        co_await Wait(0.1);
    }

    // The holders' hit areas were made for the scene's pictures: new ones fit the words shown now.
    co_await Wait(1.0);
    for (int i = 0; i < kSetSize && i < static_cast<int>(phonicObjects.size()); ++i) {
        GameObject* picture = phonicObjects[static_cast<size_t>(i)];
        if (!picture) continue;
        if (auto* old = picture->GetComponent<BoxCollider>()) Destroy(old);
        picture->AddComponent<BoxCollider>()->FitToGraphic();
    }
}

void VoiceSortingController::LoadQuestion() {
    if (!loadTheCart && basket) {
        loadTheCart = true;
        cartPlace = basket->Position();
        MoveFrom(basket, glm::vec3(8.0f, cartPlace.y, cartPlace.z), 1.0).Ease(Ease::OutBack);
        basket->SetActive(true);
    }
    if (currentPhonicList.empty()) return;
    int k = Random::Range(0, static_cast<int>(currentPhonicList.size()));
    currentQuestion = currentPhonicList[static_cast<size_t>(k)];
    currentPhonicList.erase(currentPhonicList.begin() + k);

    currentQuestionClip = Resources::LoadClip(AssetPath::Spoken(currentQuestion));
    PlayClip(currentQuestionClip);
    questionString = "Touch the object that begins with the sound: ";
    StartRoutine(FormQuestionString());
}

Routine VoiceSortingController::FormQuestionString() {
    if (!questionText) co_return;
    questionText->text.clear();
    const double started = Time::Now();
    size_t shown = 0;
    while (shown < questionString.size()) {
        co_await Wait(0.01);
        // A character every hundredth of a second, however long the frames are.
        auto due = static_cast<size_t>(std::floor((Time::Now() - started) / 0.01 + 1e-6));
        shown = std::min(questionString.size(), std::max(shown + 1, due));
        questionText->text = questionString.substr(0, shown);
    }
    questionText->text =
        questionString + " <color='yellow'><size=50>" + InShownCase(currentQuestion) + "</size></color>";
}

void VoiceSortingController::PlayQuestion() {
    AudioSource* source = Source();
    if (source && source->IsPlaying()) return;
    PlayClip(currentQuestionClip);
    StartRoutine(SpeakerAnimation());
}

Routine VoiceSortingController::SpeakerAnimation() {
    if (!SpeakerGo) co_return;
    ScaleTo(SpeakerGo, SpeakerScale * 1.1f, 0.2).Ease(Ease::InOutSine);
    co_await Wait(0.2);
    ScaleTo(SpeakerGo, SpeakerScale * 0.9f, 0.4).Ease(Ease::InOutSine);
    co_await Wait(0.4);
    ScaleTo(SpeakerGo, SpeakerScale, 0.4).Ease(Ease::OutElastic);
    co_await Wait(0.2);
}

void VoiceSortingController::CheckForAnswer(GameObject* go) {
    if (!go || go->name.empty()) return;
    const std::string first = go->name.substr(0, 1);
    Log::Write(first + " || " + currentQuestion);
    // Nothing is asked before the first question.
    if (currentQuestion.empty()) return;

    // The picture of the asked letter is in the cart already: the next question is still to come, or the
    // set is done and the cart is leaving. A second touch on that picture would count it twice, and a shake
    // of a picture riding off would leave it behind, so both are let be.
    bool answered = false;
    for (GameObject* picture : phonicObjects)
        if (picture && picture->Parent() == basket && picture->name.substr(0, 1) == currentQuestion)
            answered = true;
    if (answered && (go->name.substr(0, 1) == currentQuestion || currentPhonicList.empty())) return;

    Progress::Answer(currentQuestion, go->name, first == currentQuestion);
    if (first != currentQuestion) {
        SpokenGuide::NoteMiss(go);
        PlayClip(wrongClip);
        ShakePosition(go, glm::vec3(0.25f), 0.2);
        return;
    }

    PlayClip(Resources::LoadClip(AssetPath::Spoken(go->name)));
    go->SetParent(basket);
    int c = static_cast<int>(currentPhonicList.size());
    float r = Random::Range(-0.8f, 0.0f);
    // The first answer may come while the cart is still driving in; aiming at its place, not at where it is
    // now, lands the picture in the cart when both arrive.
    glm::vec3 target = cartPlace + glm::vec3(r, static_cast<float>(kSetSize - c) / kSetSize + 0.8f, 0.0f);
    // Each picture lies on top of those that came before.
    if (auto* sprite = go->GetComponent<SpriteRenderer>()) sprite->order = 10 - c;
    ScaleTo(go, glm::vec3(0.6f), 1.0).Ease(Ease::OutExpo);
    MoveTo(go, target, 1.0).Ease(Ease::OutExpo);
    float angle = Random::Range(0, 10) >= 6 ? 15.0f : -15.0f;
    RotateTo(go, angle, 0.2).Delay(0.7).Ease(Ease::OutExpo);

    if (c > 0) {
        Invoke("LoadQuestion", 1.0, [this] { LoadQuestion(); });
        return;
    }
    Invoke("PlayAppreciationClip", 1.0, [this] { PlayAppreciationClip(); });
    Invoke("PlayCartSound", 2.0, [this] { PlayCartSound(); });
    if (basket) MoveBy(basket, glm::vec3(-18.0f, 0.0f, 0.0f), 3.0).Delay(1.5).Ease(Ease::InBack);
    Invoke("LoadNext", 5.0, [this] { LoadNext(); });
}

void VoiceSortingController::PlayAppreciationClip() {
    // The set is done: sparkles over the full cart as it sets off.
    if (celebration) celebration->Celebrate(cartPlace + glm::vec3(0.0f, 1.5f, 0.0f));
    if (appreciations.empty()) return;
    PlayClip(appreciations[static_cast<size_t>(Random::Range(0, static_cast<int>(appreciations.size())))]);
}

void VoiceSortingController::PlayCartSound() {
    PlayClip(cartClip);
}

void VoiceSortingController::LoadNext() {
    SceneManager::LoadScene(SceneManager::ActiveSceneIndex());
}

void VoiceSortingController::PlayClip(const ClipRef& clip) {
    if (AudioSource* source = Source(); source && clip) source->PlayOneShot(clip);
}

AudioSource* VoiceSortingController::Source() const {
    return gameObject->GetComponent<AudioSource>();
}

}  // namespace lg
