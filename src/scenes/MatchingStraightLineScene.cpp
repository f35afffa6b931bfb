#include "activities/matching/MatchingController.h"
#include "activities/matching/MatchingLineVoice.h"
#include "platform/AudioSource.h"
#include "platform/LineRenderer.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "scenes/MatchingSceneKit.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"

namespace lg {
namespace {
constexpr float kTileSize = 2.3f;
constexpr float kFaceSize = 2.0f;

// A plain line: the controller gives it its colour and material.
GameObject* MakeLine() {
    return MakeMatchingLine(0.24f)->gameObject;
}
}  // namespace

void BuildMatchingStraightLineScene(World& world) {
    GameObject* camera = AddCamera(world);
    AddBackground(world, "art/bg_matching");

    auto* controller = camera->AddComponent<MatchingController>();
    AddMatchingSlots(world, *controller, kTileSize, kFaceSize);
    controller->lineTemplate = MakeLine;
    controller->lineMaterial = world.GetResources().Sprite("art/line");
    controller->sparkleTemplate = MakeMatchingSparkle;

    AddOptionsBar(world);

    // With spoken help a press says its slot and a joined pair its partner, as on the free-line board.
    if (AddMatchingGuide(world, *controller, "matching_straight", "instructions/matching_straight")) {
        auto* voice = camera->AddComponent<MatchingLineVoice>();
        voice->controller = controller;
        voice->audioSource = camera->GetComponent<AudioSource>();
    }
}

}  // namespace lg
