/*
 * Handles a screen's navigation: opening a scene by name, or stepping phonicLetterIndex and
 * loading the active scene again. Both steps go through ReloadWithoutFade, which clears
 * enableFading for the coming entry. Start then sets the flag back to true for the entry after
 * that.
 */
#include "shell/LoadSceneScript.h"

#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "shell/SortingRule.h"

namespace lg {

void LoadSceneScript::Start() {
    // Controllers of this scene read the flag when they were made, so only the next entry sees this.
    DataFeed::enableFading = true;
    clickClip = Resources::LoadClip("click");
}

void LoadSceneScript::PlayClick() {
    if (audioSource) audioSource->PlayOneShot(clickClip);
}

void LoadSceneScript::LoadScene(const std::string& sceneName) {
    PlayClick();
    SceneManager::LoadScene(ApplySortingRule(sceneName));
}

void LoadSceneScript::LoadLearnDBScene(int /*id*/) {
    SceneManager::LoadScene("Learn_DB");
}

void LoadSceneScript::ReloadWithoutFade() {
    DataFeed::enableFading = false;
    SceneManager::LoadScene(SceneManager::ActiveSceneIndex());
}

void LoadSceneScript::LoadNextScene() {
    PlayClick();
    // The index stays within 0 to 25 and wraps round: 24 goes to 25, and 25 goes to 0.
    DataFeed::phonicLetterIndex = DataFeed::phonicLetterIndex == 25 ? 0 : DataFeed::phonicLetterIndex + 1;
    ReloadWithoutFade();
}

void LoadSceneScript::LoadPrevScene() {
    PlayClick();
    DataFeed::phonicLetterIndex = DataFeed::phonicLetterIndex == 0 ? 25 : DataFeed::phonicLetterIndex - 1;
    ReloadWithoutFade();
}

}  // namespace lg
