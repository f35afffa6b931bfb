#include <string>
#include <vector>

#include "data/AssetPath.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "shell/Progress.h"

namespace lg {

// Who is playing? One big animal picture for each child, up to three a row; a touch says the animal's name
// and opens the menu for that child. Start-up shows it only when there are two children or more.
void BuildChooseChild(World& world) {
    AddCamera(world);
    AddBackground(world, "art/bg_menu");
    AudioSource* voice = ClickSource(world);
    std::vector<ChildProfile> children = Progress::Store().Children();
    const int perRow = children.size() > 3 ? 3 : static_cast<int>(children.size());
    const float pitch = 3.3f, size = 2.8f;
    for (size_t i = 0; i < children.size(); ++i) {
        int row = static_cast<int>(i) / 3, column = static_cast<int>(i) % 3;
        int inRow = row == 0 ? perRow : static_cast<int>(children.size()) - 3;
        float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * pitch;
        float y = children.size() > 3 ? 1.6f - static_cast<float>(row) * pitch : 0.3f;
        const ChildProfile child = children[i];
        Button* button = AddButton(world, "Child_" + child.animal, "art/question_bg", glm::vec3(x, y, 0.0f),
                                   glm::vec2(size), nullptr, 10);
        AddSprite(world, "Picture", AssetPath::Picture(child.animal.substr(0, 1), child.animal),
                  glm::vec3(0.0f), button->gameObject, 11, glm::vec2(size * 0.8f));
        ClipRef name = world.GetResources().Clip(AssetPath::Spoken(child.animal));
        button->AddListener([voice, name, child] {
            if (voice) voice->PlayOneShot(name);
            Progress::ChooseChild(child);
            SceneManager::LoadScene("MainMenu");
        });
    }
}

}  // namespace lg
