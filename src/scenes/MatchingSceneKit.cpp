/*
 * Builds the parts a matching board is made of: two facing columns of three slots, a line, a
 * sparkle and the spoken help. The slots go straight into the controller's leftObjects and
 * rightObjects, while the guide reads the controller's objectList later, through closures it
 * keeps. The line and sparkle makers take no World and create in World::Current(), so a controller
 * can hold them as templates and call them during play.
 */
#include "scenes/MatchingSceneKit.h"

#include <string>

#include "activities/matching/MatchingBoard.h"
#include "activities/matching/MatchingControllerBase.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "scenes/GuidanceKit.h"
#include "scenes/SceneKit.h"
#include "shell/SpokenGuide.h"

namespace lg {
namespace {
// Three rows; a press between two rows is within reach of both and goes to the upper one.
constexpr float kRows[3] = {2.8f, 0.0f, -2.8f};
// The columns keep clear of the options bar at the screen's left edge, on 4:3 screens too.
constexpr float kLetterColumn = -4.1f;
// Mirrors the letter column about x = 0; with tiles 2.3 wide the inner edges lie at -2.95 and
// 2.95, which leaves 5.9 units between them for the lines.
constexpr float kPictureColumn = 4.1f;
// Letters sit on cream tiles, pictures on white ones.
const glm::vec4 kLetterTile(1.0f, 0.96f, 0.8f, 1.0f);
const glm::vec4 kPictureTile(1.0f);

// The face is drawn by the slot object itself and starts with no sprite, so code that reads or
// sets a slot's picture works on the slot and not on a child.
GameObject* AddSlot(World& world, const std::string& name, glm::vec3 position, glm::vec4 tileTint,
                    float tileSize, float faceSize, const std::function<void(GameObject*)>& finish) {
    GameObject* slot = world.Create(name);
    slot->localPosition = position;
    auto* face = slot->AddComponent<SpriteRenderer>();
    face->size = glm::vec2(faceSize);
    face->order = 10;
    // The tile is a child, so it follows the slot when that moves. Its order 5 lies between the
    // face at 10 and the line at 3.
    GameObject* tile = AddSprite(world, "Tile", "art/slot", glm::vec3(0.0f), slot, 5, glm::vec2(tileSize));
    tile->GetComponent<SpriteRenderer>()->color = tileTint;
    // Runs last, so finish finds face and tile in place; the test is needed because calling an
    // empty std::function throws.
    if (finish) finish(slot);
    return slot;
}
}  // namespace

void AddMatchingSlots(World& world, MatchingControllerBase& controller, float tileSize, float faceSize,
                      const std::function<void(GameObject*)>& finish) {
    for (int i = 0; i < 3; ++i) {
        controller.leftObjects[i] =
            AddSlot(world, "left" + std::to_string(i + 1), glm::vec3(kLetterColumn, kRows[i], 0.0f),
                    kLetterTile, tileSize, faceSize, finish);
        controller.rightObjects[i] =
            AddSlot(world, "right" + std::to_string(i + 1), glm::vec3(kPictureColumn, kRows[i], 0.0f),
                    kPictureTile, tileSize, faceSize, finish);
    }
}

LineRenderer* MakeMatchingLine(float width) {
    GameObject* line = World::Current().Create("Line");
    auto* drawer = line->AddComponent<LineRenderer>();
    drawer->startWidth = drawer->endWidth = width;
    drawer->order = 3;
    return drawer;
}

SpokenGuide* AddMatchingGuide(World& world, MatchingControllerBase& controller, const std::string& activity,
                              const std::string& instructionPath) {
    SpokenGuide* guide = AddSpokenGuide(world, activity, instructionPath);
    if (!guide) return nullptr;
    MatchingControllerBase* board = &controller;
    // The key is the number of entries in objectList as text, so it changes when that number does,
    // but not when the same number of slots shows other pictures.
    guide->questionKey = [board] { return std::to_string(board->objectList.size()); };
    // Returns the first other slot whose sprite name shares the missed one's first letter, or null
    // when there is none. The missed slot must be skipped, as it would match itself.
    guide->rightTarget = [board](GameObject* missed) -> GameObject* {
        if (!missed) return nullptr;
        std::string name = SpriteNameOf(missed);
        for (GameObject* slot : board->objectList)
            if (slot != missed && SameFirstLetter(SpriteNameOf(slot), name)) return slot;
        return nullptr;
    };
    return guide;
}

GameObject* MakeMatchingSparkle() {
    GameObject* sparkle = World::Current().Create("Sparkle");
    auto* particles = sparkle->AddComponent<ParticleSystem>();
    particles->sprite = Resources::LoadSprite("art/sparkle");
    particles->rate = 80.0f;
    particles->startSize = 0.5f;
    particles->startColor = glm::vec4(1.0f, 0.82f, 0.2f, 1.0f);
    particles->endColor = glm::vec4(1.0f, 0.4f, 0.7f, 0.0f);
    particles->order = 30;
    return sparkle;
}

}  // namespace lg
