#include "shell/InGameOptions.h"

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace lg {

AudioSource* InGameOptions::Music() {
    GameObject* music = lg::Find("BackgroungMusic");
    AudioSource* source = music ? music->GetComponent<AudioSource>() : nullptr;
    if (!source && !reportedNoMusic) {
        // A screen opened without start-up has no music; the button then only shows the silent face.
        Log::Write("InGameOptions: no BackgroungMusic in this scene");
        reportedNoMusic = true;
    }
    return source;
}

void InGameOptions::ShowFace(const SpriteRef& face) {
    if (musicButton && musicButton->targetGraphic) musicButton->targetGraphic->sprite = face;
}

void InGameOptions::Start() {
    AudioSource* music = Music();
    ShowFace(music && music->IsPlaying() ? soundOn : soundOff);
}

void InGameOptions::Update() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    // The back key first closes what lies on top: the quit dialog, then the screen's own panels; with
    // nothing open it leaves the activity.
    if (quitCanvas && quitCanvas->ActiveSelf()) {
        HideQuitDialog();
        return;
    }
    for (const Panel& open : panels)
        if (open.panel && open.panel->ActiveInHierarchy() && open.close) {
            open.close();
            return;
        }
    if (backKeyToMenu) LoadScene("MainMenu");
}

void InGameOptions::ToggleVolume() {
    AudioSource* music = Music();
    if (!music) return;
    if (music->IsPlaying()) {
        ShowFace(soundOff);
        music->Pause();
    } else {
        ShowFace(soundOn);
        music->UnPause();
    }
}

void InGameOptions::LoadScene(const std::string& sceneName) {
    SceneManager::LoadScene(sceneName);
}

void InGameOptions::ShowQuitDialog() {
    Log::Write("success");
    if (quitCanvas) quitCanvas->SetActive(true);
}

void InGameOptions::HideQuitDialog() {
    if (quitCanvas) quitCanvas->SetActive(false);
}

void InGameOptions::Quit() {
    gameObject->GetWorld().Quit();
}

void InGameOptions::PlayOnClick() {
    AnimateObjectIn();
    if (auto* press = gameObject->GetComponent<AudioSource>(); press && !press->IsPlaying()) press->Play();
    // The spring back starts while the squeeze still has a tenth of a second to run.
    Invoke("AnimateObjectOut", 0.4, [this] { AnimateObjectOut(); });
}

void InGameOptions::AnimateObjectIn() {
    if (learnObject) ScaleTo(learnObject, glm::vec3(0.75f), 0.5).Ease(Ease::InOutQuart);
}

void InGameOptions::AnimateObjectOut() {
    if (learnObject) ScaleTo(learnObject, glm::vec3(1.0f), 0.5).Ease(Ease::Spring);
}

}  // namespace lg
