#include <string>

#include "activities/letterdrop/DragMe.h"
#include "activities/letterdrop/DropMe.h"
#include "activities/letterdrop/PlayPhonicsController.h"
#include "activities/letterdrop/PressTrigger.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Canvas.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "scenes/GuidanceKit.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "shell/ScreenEdgeAnchor.h"
#include "shell/SpokenGuide.h"
#include "shell/TurnCelebration.h"

namespace lg {
namespace {
// The four hangers fill x from -5.1 to 5.1, clear of the options bar even on a 4:3 screen, and their
// pictures' drop areas are still 2.2 units wide.
constexpr float kHangerScale = 0.86f;
}  // namespace

// Letter drop: four pictures hang from the top of the garden on swinging hangers, and the large letter waits
// below them on its round backing. Everything the child touches sits within x of -6.4 to 6.4.
void BuildLetterDropScene(World& world) {
    AddCamera(world);
    AddBackground(world, "art/bg_letterdrop");

    GameObject* canvas = world.Create("Canvas");
    canvas->AddComponent<Canvas>();

    auto* controller = world.Create("PlayPhonics")->AddComponent<PlayPhonicsController>();

    // The large letter comes before the hangers on the canvas, so that a swinging picture draws over it and
    // every drag copy, the canvas's last child, draws over both.
    GameObject* backing = AddSprite(world, "LetterBacking", "art/question_bg", glm::vec3(0.0f, -2.55f, 0.0f),
                                    canvas, 0, glm::vec2(3.4f));
    // The emptied coin pops away in the end-of-turn sparkles rather than standing blank until the reload.
    TurnCelebration* celebration = AddTurnCelebration(world);
    celebration->popOut = {backing};
    controller->celebration = celebration;
    GameObject* letter =
        AddText(world, "Letter", "", glm::vec3(0.0f, -2.55f, 0.0f), 340.0f, glm::vec2(3.4f), canvas);
    auto* letterText = letter->GetComponent<Text>();
    letterText->bestFit = true;
    letterText->maxSize = 340.0f;
    letter->AddComponent<BoxCollider>()->FitToGraphic();
    auto* dragMe = letter->AddComponent<DragMe>();
    dragMe->audioSource = letter->AddComponent<AudioSource>();
    letter->AddComponent<PressTrigger>()->AddListener([dragMe] { dragMe->PlaySound(); });
    controller->draggable = letterText;

    // Each hanger turns about the top of its rope; the picture sits in the hanger's frame and the matched
    // letter is written across the picture's lower right corner.
    for (int k = 0; k < 4; ++k) {
        std::string number = std::to_string(k + 1);
        GameObject* hanger = world.Create("Hanger" + number, canvas);
        hanger->localPosition = glm::vec3(-3.975f + 2.65f * static_cast<float>(k), 5.0f, 0.0f);
        hanger->localScale = glm::vec3(kHangerScale);
        AddSprite(world, "Frame" + number, "art/hanger", glm::vec3(0.0f, -1.9f, 0.0f), hanger);

        GameObject* picture = world.Create("Picture" + number, hanger);
        picture->localPosition = glm::vec3(0.0f, -2.42f, 0.0f);
        auto* image = picture->AddComponent<SpriteRenderer>(nullptr, glm::vec2(2.1f));
        // The drop area is the whole frame, a little larger than the picture.
        picture->AddComponent<BoxCollider>()->size = glm::vec3(2.56f, 2.56f, 1.0f);

        GameObject* mark = AddText(world, "Receiving" + number, "", glm::vec3(0.0f, -1.95f, 0.0f), 140.0f,
                                   glm::vec2(1.6f), picture);
        auto* receiving = mark->GetComponent<Text>();

        auto* dropMe = picture->AddComponent<DropMe>();
        dropMe->container = hanger;
        dropMe->optionImage = image;
        dropMe->receivingText = receiving;
        dropMe->draggable = letterText;
        dropMe->controllerScript = controller;
        picture->AddComponent<PressTrigger>()->AddListener([dropMe] { dropMe->PlayOptionSound(); });

        controller->optionImages[static_cast<size_t>(k)] = image;
        controller->receivingImages[static_cast<size_t>(k)] = receiving;
    }

    // Every word of the screen is said on the logo's source.
    // The logo keeps to the bottom-right corner, so that it shows whole at every screen shape.
    GameObject* logoCorner = world.Create("LogoCorner");
    auto* logoAnchor = logoCorner->AddComponent<ScreenEdgeAnchor>();
    logoAnchor->corner = ScreenEdgeAnchor::Corner::BottomRight;
    logoAnchor->inset = glm::vec2(1.25f, 0.6f);
    GameObject* logo =
        AddSprite(world, "BrambloLogo", "art/title", glm::vec3(0.0f), logoCorner, 0, glm::vec2(2.0f, 0.9f));
    logo->AddComponent<AudioSource>();

    controller->fadeObj = AddFade(world);
    AddOptionsBar(world);

    // Spoken help: the instruction and the letter's sound on the first turn of a visit, the sound again with
    // the letter's pulse after a quiet while, and the letter's picture pulsing after two misses.
    if (SpokenGuide* guide = AddSpokenGuide(world, "letterdrop", "instructions/letterdrop")) {
        guide->listenTo.push_back(logo->GetComponent<AudioSource>());
        guide->listenTo.push_back(dragMe->audioSource);
        guide->askQuestion = [dragMe, guide, letter] {
            dragMe->PlaySound();
            guide->Pulse(letter);
        };
        guide->questionKey = [letterText] { return letterText->text; };
        guide->rightTarget = [controller, letterText](GameObject*) -> GameObject* {
            for (SpriteRenderer* image : controller->optionImages) {
                std::string word = image ? image->SpriteName() : std::string();
                if (!word.empty() && !letterText->text.empty() &&
                    std::tolower(static_cast<unsigned char>(word[0])) ==
                        std::tolower(static_cast<unsigned char>(letterText->text[0])))
                    return image->gameObject;
            }
            return nullptr;
        };
    }
}

}  // namespace lg
