#include "activities/matching/MatchingControllerFreeLine.h"
#include "activities/matching/MatchingObjectScript.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/LineRenderer.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "scenes/MatchingSceneKit.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"

namespace lg {
namespace {
// At the end the pictures stand at x = 0 beside their letters at x = -2: tiles of 2 just touch.
constexpr float kTileSize = 2.0f;
constexpr float kFaceSize = 1.8f;
// The hit area fits inside the reach of a press (1.5 from the centre), so every slot that speaks also starts
// a line.
constexpr float kHitSize = 2.1f;

// A slot speaks when pressed.
void MakeSlotSpeak(GameObject* slot) {
    slot->AddComponent<BoxCollider>()->size = glm::vec3(kHitSize, kHitSize, 1.0f);
    slot->AddComponent<MatchingObjectScript>();
}

// The free-hand line keeps its own look: a warm orange running into pink.
GameObject* MakeLine() {
    LineRenderer* drawer = MakeMatchingLine(0.22f);
    drawer->startColor = glm::vec4(1.0f, 0.55f, 0.1f, 1.0f);
    drawer->endColor = glm::vec4(0.95f, 0.25f, 0.6f, 1.0f);
    drawer->material = Resources::LoadSprite("art/line");
    return drawer->gameObject;
}

// Sparkles that fizz: the sound of the first one is heard as they set off.
GameObject* MakeSparkle() {
    GameObject* sparkle = MakeMatchingSparkle();
    sparkle->AddComponent<AudioSource>();
    return sparkle;
}
}  // namespace

void BuildMatchingFreeLineScene(World& world) {
    GameObject* camera = AddCamera(world);
    AddBackground(world, "art/bg_matching");

    auto* controller = camera->AddComponent<MatchingControllerFreeLine>();
    AddMatchingSlots(world, *controller, kTileSize, kFaceSize, MakeSlotSpeak);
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
    AddMatchingGuide(world, *controller, "matching_free", "instructions/matching_free");
}

}  // namespace lg
