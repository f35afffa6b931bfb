#include <string>

#include "activities/matching/MatchingController.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"

namespace lg {
namespace {
// Three rows; a press between two rows is within reach of both and goes to the upper one.
constexpr float kRows[3] = {2.8f, 0.0f, -2.8f};
// The columns keep clear of the options bar at the screen's left edge, on 4:3 screens too.
constexpr float kLetterColumn = -4.1f;
constexpr float kPictureColumn = 4.1f;
constexpr float kTileSize = 2.3f;
constexpr float kFaceSize = 2.0f;

// A slot: the letter or picture on a soft tile. The controller fills in the sprite.
GameObject* AddSlot(World& world, const std::string& name, glm::vec3 position, glm::vec4 tileTint) {
    GameObject* slot = world.Create(name);
    slot->localPosition = position;
    auto* face = slot->AddComponent<SpriteRenderer>();
    face->size = glm::vec2(kFaceSize);
    face->order = 10;
    GameObject* tile = AddSprite(world, "Tile", "art/slot", glm::vec3(0.0f), slot, 5, glm::vec2(kTileSize));
    tile->GetComponent<SpriteRenderer>()->color = tileTint;
    return slot;
}

GameObject* MakeLine() {
    GameObject* line = World::Current().Create("Line");
    auto* drawer = line->AddComponent<LineRenderer>();
    drawer->startWidth = drawer->endWidth = 0.24f;
    // Under the tiles: a line runs from tile edge to tile edge.
    drawer->order = 3;
    return line;
}

GameObject* MakeSparkle() {
    GameObject* sparkle = World::Current().Create("Sparkle");
    auto* particles = sparkle->AddComponent<ParticleSystem>();
    particles->sprite = Resources::LoadSprite("art/sparkle");
    particles->rate = 80.0f;
    particles->startSize = 0.5f;
    // Golden sparks turning pink as they fade, bright against the pale sky.
    particles->startColor = glm::vec4(1.0f, 0.82f, 0.2f, 1.0f);
    particles->endColor = glm::vec4(1.0f, 0.4f, 0.7f, 0.0f);
    particles->order = 30;
    return sparkle;
}
}  // namespace

void BuildMatchingStraightLineScene(World& world) {
    GameObject* camera = AddCamera(world);
    AddBackground(world, "art/bg_matching");

    auto* controller = camera->AddComponent<MatchingController>();
    for (int i = 0; i < 3; ++i) {
        controller->leftObjects[i] =
            AddSlot(world, "left" + std::to_string(i + 1), glm::vec3(kLetterColumn, kRows[i], 0.0f),
                    glm::vec4(1.0f, 0.96f, 0.8f, 1.0f));
        controller->rightObjects[i] = AddSlot(world, "right" + std::to_string(i + 1),
                                              glm::vec3(kPictureColumn, kRows[i], 0.0f), glm::vec4(1.0f));
    }
    controller->lineTemplate = MakeLine;
    controller->lineMaterial = world.GetResources().Sprite("art/line");
    controller->sparkleTemplate = MakeSparkle;

    AddOptionsBar(world);
}

}  // namespace lg
