#include <cstdio>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "shell/AudioObjectScript.h"
#include "shell/InitializingScript.h"

namespace lg {
namespace {

// "praise/praise_01" and so on: the numbered clips of a folder.
std::vector<ClipRef> NumberedClips(Resources& res, const std::string& stem, int count) {
    std::vector<ClipRef> clips;
    for (int n = 1; n <= count; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d", n);
        clips.push_back(res.Clip(stem + number));
    }
    return clips;
}

}  // namespace

// Start-up: the shared voice, the garden tune and the source of button sounds, which all live for the whole
// run, and the script that opens the menu. Its one frame shows the menu's garden, so the menu opens without a
// flash. A second pass through start-up keeps the kept objects there are.
void BuildInitializingScene(World& world) {
    Resources& res = world.GetResources();
    AddCamera(world);
    AddBackground(world, "art/bg_menu");

    GameObject* audioObject = world.Find("AudioObject");
    if (!audioObject) {
        audioObject = world.Create("AudioObject");
        audioObject->AddComponent<AudioSource>();
        auto* voice = audioObject->AddComponent<AudioObjectScript>();
        voice->appreciate = NumberedClips(res, "praise/praise_", 22);
        voice->encourage = NumberedClips(res, "encourage/encourage_", 4);
    }

    // The tune plays on from screen to screen, and a pause holds everywhere, because its source never goes.
    if (!world.Find("BackgroungMusic")) {
        GameObject* music = world.Create("BackgroungMusic");
        auto* tune = music->AddComponent<AudioSource>(res.Clip("music/garden"));
        tune->loop = true;
        tune->playOnAwake = true;
        music->KeepAcrossLoads();
    }

    // Clicks of buttons that leave a screen would be cut off with the screen's own sources.
    if (!world.Find("UiSound")) {
        GameObject* ui = world.Create("UiSound");
        ui->AddComponent<AudioSource>();
        ui->KeepAcrossLoads();
    }

    // The game's name over the garden, the first thing a window shows.
    GameObject* name = AddText(world, "GameName", "Letter Garden", glm::vec3(0.0f, 0.6f, 0.0f), 120.0f,
                               glm::vec2(14.0f, 2.4f), nullptr, 20);
    name->GetComponent<Text>()->color = glm::vec4(0.42f, 0.27f, 0.66f, 1.0f);

    GameObject* startUp = world.Create("InitializingScript");
    startUp->AddComponent<InitializingScript>()->audioObject = audioObject;
}

}  // namespace lg
