#include <array>
#include <string>

#include "activities/sorting/ShelfDropVoice.h"
#include "activities/sorting/SortingController.h"
#include "activities/sorting/drag_me.h"
#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "scenes/GuidanceKit.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "shell/SpokenGuide.h"

namespace lg {
namespace {

// A picture is 2.5 units across in the row below the shelves and half that once sorted.
constexpr float kPictureSize = 2.5f;
constexpr float kRowY = -3.6f;
// The waiting pictures stand off the right edge, out of sight even on the widest screens.
constexpr float kWaitingX = 14.5f;

// The letters of the three shelves each have a colour of their own.
const std::array<glm::vec4, 3> kLabelColors = {glm::vec4(0.90f, 0.26f, 0.20f, 1.0f),
                                               glm::vec4(0.15f, 0.46f, 0.85f, 1.0f),
                                               glm::vec4(0.50f, 0.30f, 0.78f, 1.0f)};

// One shelf: a plank under its three places (x of -3, -1 and 1 at the height y) and, in the fourth place
// on the right, a tile with its letter. The hit area covers the plank, the places and the tile.
Text* AddShelf(World& world, const std::string& name, float y, const glm::vec4& letterColor) {
    GameObject* shelf = world.Create(name);
    shelf->localPosition = glm::vec3(0.0f, y, 0.0f);
    auto* hits = shelf->AddComponent<BoxCollider>();
    hits->center = glm::vec3(-0.1f, -0.15f, 0.0f);
    hits->size = glm::vec3(8.4f, 1.7f, 1.0f);
    // The plank's top edge lies where the bottoms of the sorted pictures come to rest.
    AddSprite(world, "Plank", "art/shelf", glm::vec3(0.0f, -0.83f, 0.0f), shelf, 0, glm::vec2(8.4f, 0.7f));
    // The tile holds a small letter's ascender and descender (b, f, g, j, p, q, y) whole; small letters sit a
    // little higher in it than capitals, whose line has no descenders.
    AddSprite(world, "Tile", "art/slot", glm::vec3(3.1f, 0.05f, 0.0f), shelf, 1, glm::vec2(1.45f));
    float labelY = DataFeed::isUpperCase ? 0.08f : 0.2f;
    GameObject* label =
        AddText(world, "Label", "", glm::vec3(3.1f, labelY, 0.0f), 90.0f, glm::vec2(1.45f), shelf, 2);
    auto* text = label->GetComponent<Text>();
    text->color = letterColor;
    return text;
}

// Shelf sorting with its shelves at three heights: the places the controller fills must be those drawn here.
void BuildShelfSortingScene(World& world, const std::array<float, 3>& heights) {
    GameObject* camera = AddCamera(world);
    auto* controller = camera->AddComponent<SortingController>();
    controller->celebration = AddTurnCelebration(world);
    AddBackground(world, "art/bg_shelf", kShelfOverscan);

    const std::array<const char*, 3> shelves = {"top", "middle", "bottom"};
    for (size_t i = 0; i < shelves.size(); ++i)
        controller->phonics[i] = AddShelf(world, shelves[i], heights[i], kLabelColors[i]);

    // Five pictures stand in a row on the floor and four wait to come in. Their names are single digits,
    // so that a drop never takes one picture for a shelf.
    ClipRef pop = world.GetResources().Clip("sfx/pop");
    for (int i = 0; i < 9; ++i) {
        float x = i < 5 ? -5.1f + 2.55f * static_cast<float>(i) : kWaitingX;
        GameObject* picture = world.Create(std::to_string(i + 1));
        picture->localPosition = glm::vec3(x, kRowY, 0.0f);
        auto* sprite = picture->AddComponent<SpriteRenderer>(nullptr, glm::vec2(kPictureSize));
        sprite->order = 1;
        picture->AddComponent<BoxCollider>()->size = glm::vec3(kPictureSize, kPictureSize, 1.0f);
        auto* drag = picture->AddComponent<drag_me>();
        drag->pickSource = camera->GetComponent<AudioSource>();
        drag->pickClip = pop;
        controller->targetObjetcs[static_cast<size_t>(i)] = picture;
    }

    AddOptionsBar(world);

    // Spoken help: the instruction on the first turn of a visit and again after a quiet while, every right
    // drop's word over a chime, and the right shelf's pulse after two misses.
    if (SpokenGuide* guide = AddSpokenGuide(world, "shelf", "instructions/shelf")) {
        guide->questionKey = [controller] { return std::to_string(controller->objectsSnapped); };
        guide->rightTarget = [controller](GameObject* missed) -> GameObject* {
            auto* sprite = missed ? missed->GetComponent<SpriteRenderer>() : nullptr;
            std::string word = sprite ? sprite->SpriteName() : std::string();
            if (word.empty()) return nullptr;
            for (Text* label : controller->phonics)
                if (label && !label->text.empty() &&
                    std::tolower(static_cast<unsigned char>(label->text[0])) ==
                        std::tolower(static_cast<unsigned char>(word[0])))
                    return label->gameObject->Parent();
            return nullptr;
        };
        auto* voice = camera->AddComponent<ShelfDropVoice>();
        voice->controller = controller;
        voice->audioSource = camera->GetComponent<AudioSource>();
        voice->chime = world.GetResources().Clip("sfx/chime");
    }
}

}  // namespace

void BuildShelfSorting1Scene(World& world) {
    BuildShelfSortingScene(world, {3.7f, 1.8f, 0.1f});
}

void BuildShelfSorting2Scene(World& world) {
    BuildShelfSortingScene(world, {3.9f, 1.9f, 0.05f});
}

}  // namespace lg
