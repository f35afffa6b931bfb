#include "scenes/SceneKit.h"

#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"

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

}  // namespace lg
