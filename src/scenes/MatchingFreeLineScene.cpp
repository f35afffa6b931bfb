#include <string>

#include "activities/matching/MatchingControllerFreeLine.h"
#include "activities/matching/MatchingObjectScript.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"

namespace lg {
namespace {
constexpr float kRows[3] = {2.8f, 0.0f, -2.8f};
// The columns keep clear of the options bar at the screen's left edge, on 4:3 screens too.
constexpr float kLetterColumn = -4.1f;
constexpr float kPictureColumn = 4.1f;
// At the end the pictures stand at x = 0 beside their letters at x = -2: tiles of 2 just touch.
constexpr float kTileSize = 2.0f;
constexpr float kFaceSize = 1.8f;
// The hit area fits inside the reach of a press (1.5 from the centre), so every slot that speaks also starts
// a line.
constexpr float kHitSize = 2.1f;

// A slot that speaks when pressed: the letter or picture on a soft tile.
GameObject* AddSlot(World& world, const std::string& name, glm::vec3 position, glm::vec4 tileTint) {
    GameObject* slot = world.Create(name);
    slot->localPosition = position;
    auto* face = slot->AddComponent<SpriteRenderer>();
    face->size = glm::vec2(kFaceSize);
    face->order = 10;
    GameObject* tile = AddSprite(world, "Tile", "art/slot", glm::vec3(0.0f), slot, 5, glm::vec2(kTileSize));
    tile->GetComponent<SpriteRenderer>()->color = tileTint;
    slot->AddComponent<BoxCollider>()->size = glm::vec3(kHitSize, kHitSize, 1.0f);
    slot->AddComponent<MatchingObjectScript>();
    return slot;
}

// The free-hand line keeps its own look: a warm orange running into pink.
GameObject* MakeLine() {
    GameObject* line = World::Current().Create("Line");
    auto* drawer = line->AddComponent<LineRenderer>();
    drawer->startWidth = drawer->endWidth = 0.22f;
    drawer->startColor = glm::vec4(1.0f, 0.55f, 0.1f, 1.0f);
    drawer->endColor = glm::vec4(0.95f, 0.25f, 0.6f, 1.0f);
    drawer->material = Resources::LoadSprite("art/line");
    drawer->order = 3;
    return line;
}

// Sparkles that fizz: the sound of the first one is heard as they set off.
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
    sparkle->AddComponent<AudioSource>();
    return sparkle;
}
}  // namespace

void BuildMatchingFreeLineScene(World& world) {
    GameObject* camera = AddCamera(world);
    AddBackground(world, "art/bg_matching");

    auto* controller = camera->AddComponent<MatchingControllerFreeLine>();
    for (int i = 0; i < 3; ++i) {
        controller->leftObjects[i] =
            AddSlot(world, "left" + std::to_string(i + 1), glm::vec3(kLetterColumn, kRows[i], 0.0f),
                    glm::vec4(1.0f, 0.96f, 0.8f, 1.0f));
        controller->rightObjects[i] = AddSlot(world, "right" + std::to_string(i + 1),
                                              glm::vec3(kPictureColumn, kRows[i], 0.0f), glm::vec4(1.0f));
    }
    controller->lineTemplate = MakeLine;
    controller->sparkleTemplate = MakeSparkle;
    controller->sparklerAudioClip = world.GetResources().Clip("sfx/sparkle");
    for (const char* intro : {"matching/intro_01", "matching/intro_02", "matching/intro_03"})
        controller->gameSounds.push_back(world.GetResources().Clip(intro));

    // The next button starts a new board at once; the final animation shows it, low down between the joined
    // pairs and the pictures still waiting for their turn.
    Button* next = AddButton(world, "NextButton", "art/btn_next", glm::vec3(2.1f, -4.0f, 0.0f),
                             glm::vec2(1.5f), nullptr, 20);
    next->AddListener([] { SceneManager::LoadScene(SceneManager::ActiveSceneIndex()); });
    next->gameObject->SetActive(false);
    controller->nextButton = next->gameObject;

    AddOptionsBar(world);
}

}  // namespace lg
