#include "scenes/SceneKit.h"

#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "shell/BackGroundResize.h"
#include "shell/Fading.h"

namespace lg {

GameObject* AddCamera(World& world) {
    GameObject* camera = world.Create("Main Camera");
    camera->AddComponent<Camera>();
    camera->AddComponent<AudioSource>();
    return camera;
}

GameObject* AddSprite(World& world, const std::string& name, const std::string& spritePath,
                      glm::vec3 position, GameObject* parent, int order, glm::vec2 size) {
    GameObject* object = world.Create(name, parent);
    object->localPosition = position;
    auto* sprite = object->AddComponent<SpriteRenderer>(world.GetResources().Sprite(spritePath), size);
    sprite->order = order;
    return object;
}

GameObject* AddText(World& world, const std::string& name, const std::string& text, glm::vec3 position,
                    float fontSize, glm::vec2 rectSize, GameObject* parent, int order) {
    GameObject* object = world.Create(name, parent);
    object->localPosition = position;
    auto* label = object->AddComponent<Text>(text, fontSize);
    label->rectSize = rectSize;
    label->order = order;
    return object;
}

Button* AddButton(World& world, const std::string& name, const std::string& spritePath, glm::vec3 position,
                  glm::vec2 size, GameObject* parent, int order) {
    GameObject* object = AddSprite(world, name, spritePath, position, parent, order, size);
    object->AddComponent<BoxCollider>()->FitToGraphic();
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = object->GetComponent<SpriteRenderer>();
    return button;
}

GameObject* AddBackground(World& world, const std::string& spritePath) {
    GameObject* background = AddSprite(world, "Background", spritePath, glm::vec3(0.0f), nullptr, -100);
    background->AddComponent<BackGroundResize>()->background = background;
    return background;
}

GameObject* AddFade(World& world) {
    GameObject* fade = world.Create("Fade");
    auto* fading = fade->AddComponent<Fading>();
    fading->fadeOutTexture = world.GetResources().Sprite("art/fade");
    fading->SetEnabled(false);
    return fade;
}

GameObject* AddOptionsBar(World& world) {
    GameObject* bar = world.Create("OptionsBar");
    Button* home =
        AddButton(world, "Home", "art/btn_home", glm::vec3(-7.9f, 4.1f, 0.0f), glm::vec2(1.3f), bar, 50);
    home->AddListener([] { SceneManager::LoadScene("MainMenu"); });
    return bar;
}

}  // namespace lg
