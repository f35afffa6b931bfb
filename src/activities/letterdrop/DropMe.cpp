#include "activities/letterdrop/DropMe.h"

#include <cmath>

#include "activities/letterdrop/DragMe.h"
#include "activities/letterdrop/PlayPhonicsController.h"
#include "data/AssetPath.h"
#include "data/DataFeed.h"
#include "data/LetterCase.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/AudioObjectScript.h"
#include "shell/Progress.h"
#include "shell/SpokenGuide.h"
#include "shell/TurnCelebration.h"

namespace lg {

void DropMe::Start() {
    const glm::vec3 towardsViewer(0.0f, 0.0f, 1.0f);
    qStart = glm::angleAxis(glm::radians(angle), towardsViewer);
    qEnd = glm::angleAxis(glm::radians(-angle), towardsViewer);
    brambloLogo = Find("BrambloLogo");
    audioSource = brambloLogo ? brambloLogo->GetComponent<AudioSource>() : nullptr;
}

void DropMe::Update() {
    if (!halt) WaveContainer();
}

std::optional<std::string> DropMe::GetDropSprite(const PointerEvent& data) const {
    GameObject* origin = data.dragObject;
    auto* drag = origin ? origin->GetComponent<DragMe>() : nullptr;
    if (!drag) return std::nullopt;
    // The copy under this finger is what is dropped: the large letter may show another one by now, offered
    // after another finger's right drop.
    auto icon = drag->m_DraggingIcons.find(data.pointerId);
    auto* letter = icon != drag->m_DraggingIcons.end() && icon->second ? icon->second->GetComponent<Text>()
                                                                       : origin->GetComponent<Text>();
    if (!letter || letter->text.empty()) return std::nullopt;
    return letter->text;
}

void DropMe::OnDrop(const PointerEvent& data) {
    std::optional<std::string> dropped = GetDropSprite(data);
    if (!dropped || !optionImage || !controllerScript) return;

    std::string word = InShownCase(optionImage->SpriteName());
    bool right = !word.empty() && word.substr(0, 1) == *dropped;
    Progress::Answer(word.substr(0, 1), optionImage->SpriteName(), right);
    if (!right) {
        SpokenGuide::NoteMiss(gameObject);
        if (controllerScript->audioScript) controllerScript->audioScript->PlayEncourageSound();
        return;
    }

    // The letter lands in the colour it had while it was dragged.
    if (receivingText) {
        receivingText->text = *dropped;
        receivingText->color = controllerScript->currentColor;
        receivingText->SetAlpha(1.0f);
    }
    halt = false;
    Invoke("StopWavingContainer", 3.0, [this] { StopWavingContainer(); });
    audioclip = Resources::LoadClip(AssetPath::Spoken(optionImage->SpriteName()));
    PlaySound();

    if (PlayPhonicsController::optionsIndexList.empty()) {
        // Every letter of the turn is on its picture: the large letter is left blank, so that dropping it
        // again cannot end the turn a second time.
        if (draggable) draggable->text.clear();
        if (TurnCelebration* celebration = controllerScript->celebration)
            celebration->Celebrate(draggable ? draggable->gameObject->Position() : glm::vec3(0.0f));
        StartRoutine(ReloadLevelRoutine());
    } else {
        controllerScript->OfferLetter(draggable);
    }
}

void DropMe::PlayOptionSound() {
    if (!optionImage) return;
    audioclip = Resources::LoadClip(AssetPath::Spoken(optionImage->SpriteName()));
    if (audioSource && !audioSource->IsPlaying()) audioSource->PlayOneShot(audioclip);
}

void DropMe::PlaySound() {
    if (audioSource) audioSource->PlayOneShot(audioclip);
}

void DropMe::WaveContainer() {
    if (!container) return;
    if (!wave) {
        // A stop waits for the hanger to pass upright, so that it never freezes tilted.
        if (std::abs(container->Rotation().z) <= 0.005f) {
            wave = true;
            halt = true;
            return;
        }
    }
    float t = static_cast<float>((std::sin(Time::Now() * speed) + 1.0) * 0.5);
    container->SetRotation(glm::normalize(qStart * (1.0f - t) + qEnd * t));
}

void DropMe::StopWavingContainer() {
    wave = false;
}

Routine DropMe::ReloadLevelRoutine() {
    co_await Wait(1.0);
    // Praise runs on the persistent voice, so it is still heard after the reload.
    if (AudioObjectScript* voice = controllerScript->audioScript)
        voice->StartRoutine(voice->AppreciateRoutine());
    co_await Wait(1.0);
    DataFeed::enableFading = false;
    World::Current().Scenes().Reload();
}

}  // namespace lg
