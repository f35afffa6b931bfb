#include "shell/MenuButtons.h"

#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "shell/SortingRule.h"
#include "shell/StoreLink.h"

namespace lg {
namespace {

// The letter number a button's name stands for (1 to 26), or 0 when it stands for none.
int LetterNumber(const std::string& name) {
    if (name.empty() || name.size() > 2) return 0;
    int n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 26 ? n : 0;
}

}  // namespace

void MenuButtons::Start() {
    // A run that did not pass through start-up has no phonics table yet: start it properly.
    if (!DataFeed::isFromInitialScene) SceneManager::LoadScene(0);
    Invoke("EnableButtons", 1.5, [this] { EnableButtons(); });
    clickClip = Resources::LoadClip("click");
}

void MenuButtons::PlaySound() {
    if (audioSource) audioSource->PlayOneShot(clickClip);
}

void MenuButtons::EnableButtons() {
    for (GameObject* button : buttonObjects) {
        if (!button) {
            Log::Write("No buttons configured with delayed enabling");
            return;
        }
        button->SetActive(true);
    }
}

void MenuButtons::LoadScene(const std::string& sceneName) {
    PlaySound();
    SceneManager::LoadScene(ApplySortingRule(sceneName));
}

void MenuButtons::ShowQuitDialog() {
    PlaySound();
    if (quitCanvas) quitCanvas->SetActive(true);
}

void MenuButtons::HideQuitDialog() {
    PlaySound();
    if (quitCanvas) quitCanvas->SetActive(false);
}

void MenuButtons::Quit() {
    PlaySound();
    gameObject->GetWorld().Quit();
}

void MenuButtons::LoadPlayStore() {
    // A browser takes a moment to come up, and the button is pressed again meanwhile: one page, not one for
    // each press.
    World& world = gameObject->GetWorld();
    if (storeOpenedAt && world.NowTicks() - *storeOpenedAt < SecondsToTicks(storePressPause)) return;
    storeOpenedAt = world.NowTicks();
    world.OpenURL(StoreLink::Address(StoreLink::Host(), StoreLink::packageId));
}

void MenuButtons::ShowAllLetters() {
    PlaySound();
    if (Camera* camera = Camera::Main())
        if (auto* narration = camera->gameObject->GetComponent<AudioSource>()) narration->SetVolume(0.0f);
    if (!lettersScreen) return;
    lettersScreen->SetActive(true);
    lettersScreen->SetSiblingIndex(17);
}

void MenuButtons::SetPhonicLetterIndex(GameObject* go) {
    int n = go ? LetterNumber(go->name) : 0;
    if (n == 0) {
        // Only the chooser's own buttons call this; another name is a wiring fault, so nothing changes.
        Log::Write("SetPhonicLetterIndex: \"" + (go ? go->name : std::string("(none)")) +
                   "\" is not a letter number from 1 to 26");
        return;
    }
    DataFeed::phonicLetterIndex = n - 1;
    ReloadScene();
}

void MenuButtons::ReloadScene() {
    gameObject->GetWorld().Scenes().Reload();
}

}  // namespace lg
