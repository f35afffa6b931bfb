#include "shell/InitializingScript.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "data/DataFeed.h"
#include "platform/Scenes.h"
#include "shell/Progress.h"
#include "shell/SharedPrefSettings.h"

namespace lg {

void InitializingScript::Start() {
    DataFeed::isFromInitialScene = true;
    std::string scene = SceneManager::ActiveSceneName();
    std::transform(scene.begin(), scene.end(), scene.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scene.find("pre") != std::string::npos) {
        SceneManager::LoadScene("InitializingScene");
    } else {
        if (audioObject) audioObject->KeepAcrossLoads();
        DataFeed::DataGen();
        // With two children or more, the child playing is chosen first.
        SceneManager::LoadScene(Progress::Store().Children().size() >= 2 ? "ChooseChild" : "MainMenu");
    }
    // The requested scene opens after this frame, so every screen is built knowing the letter case.
    SharedPrefSettings::GetSharedPrefs();
}

}  // namespace lg
