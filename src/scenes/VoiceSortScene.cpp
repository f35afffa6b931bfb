#include <array>
#include <string>

#include "activities/sorting/QuestionLetter.h"
#include "activities/sorting/VoiceObjectClick.h"
#include "activities/sorting/VoiceSortingController.h"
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

// The five pictures stand in an arch over the cart's road; the two ends sit low, clear of the options bar
// that moves in on narrower screens.
constexpr float kPictureSize = 2.2f;
const std::array<glm::vec3, 5> kPicturePlaces = {glm::vec3(-5.0f, -0.5f, 0.0f), glm::vec3(-2.5f, 0.8f, 0.0f),
                                                 glm::vec3(0.0f, 1.3f, 0.0f), glm::vec3(2.5f, 0.8f, 0.0f),
                                                 glm::vec3(5.0f, -0.5f, 0.0f)};

}  // namespace

// Voice sorting: the question line along the top with the speaker at its end, the pictures in an arch, and
// the cart on the road below, where it drives in from the right and leaves to the left.
void BuildVoiceSortScene(World& world) {
    Resources& res = world.GetResources();
    GameObject* camera = AddCamera(world);
    auto* controller = camera->AddComponent<VoiceSortingController>();
    controller->celebration = AddTurnCelebration(world);
    AddBackground(world, "art/bg_voicesort");

    // A soft band behind the question line keeps the white words and the yellow letter readable on the sky.
    GameObject* band = AddSprite(world, "QuestionBand", "art/fade", glm::vec3(-0.1f, 3.95f, 0.0f), nullptr, 0,
                                 glm::vec2(10.0f, 1.1f));
    auto* bandSprite = band->GetComponent<SpriteRenderer>();
    bandSprite->preserveAspect = false;
    bandSprite->color = glm::vec4(0.20f, 0.42f, 0.78f, 0.92f);
    GameObject* question = AddText(world, "QuestionText", "", glm::vec3(-0.1f, 4.03f, 0.0f), 28.0f,
                                   glm::vec2(9.7f, 1.05f), nullptr, 1);
    controller->questionText = question->GetComponent<Text>();
    // One line always: on a narrow screen the words shrink rather than wrap.
    controller->questionText->bestFit = true;

    GameObject* speaker = AddSprite(world, "speaker", "art/speaker", glm::vec3(5.65f, 3.95f, 0.0f), nullptr,
                                    1, glm::vec2(1.4f));
    speaker->AddComponent<BoxCollider>()->FitToGraphic();
    speaker->AddComponent<VoiceObjectClick>();
    controller->SpeakerGo = speaker;

    for (size_t i = 0; i < kPicturePlaces.size(); ++i) {
        GameObject* picture = world.Create("Picture" + std::to_string(i + 1));
        picture->localPosition = kPicturePlaces[i];
        auto* sprite = picture->AddComponent<SpriteRenderer>(nullptr, glm::vec2(kPictureSize));
        sprite->order = 1;
        picture->AddComponent<BoxCollider>()->FitToGraphic();
        picture->AddComponent<VoiceObjectClick>();
        picture->SetActive(false);
        controller->phonicObjects.push_back(picture);
    }

    // The cart draws over its load, so the pictures look as if they sat inside it.
    GameObject* cart = AddSprite(world, "Cart", "art/cart", glm::vec3(0.3f, -2.85f, 0.0f), nullptr, 20);
    cart->SetActive(false);
    controller->basket = cart;

    for (int i = 1; i <= 5; ++i)
        controller->appreciations.push_back(res.Clip("voicesort/praise_0" + std::to_string(i)));
    controller->wrongClip = res.Clip("wrong");
    controller->clickClip = res.Clip("sfx/pop");
    controller->cartClip = res.Clip("sfx/cart");

    AddOptionsBar(world);

    // Spoken help: once the first sound has been asked, the instruction and the sound again; the sound again
    // after a quiet while; the right picture's pulse after two misses; and the asked letter large by the
    // speaker, where a child who cannot read the line still sees it.
    if (SpokenGuide* guide = AddSpokenGuide(world, "voicesort", "instructions/voicesort")) {
        guide->ready = [controller] { return !controller->currentQuestion.empty(); };
        guide->askQuestion = [controller] { controller->PlayQuestion(); };
        guide->questionKey = [controller] { return controller->currentQuestion; };
        guide->rightTarget = [controller](GameObject*) -> GameObject* {
            for (GameObject* picture : controller->phonicObjects)
                if (picture && picture->ActiveSelf() && picture->Parent() != controller->basket &&
                    !controller->currentQuestion.empty() &&
                    picture->name.rfind(controller->currentQuestion, 0) == 0)
                    return picture;
            return nullptr;
        };
        GameObject* card = AddSprite(world, "QuestionLetterTile", "art/letter_tile",
                                     glm::vec3(5.55f, 2.1f, 0.0f), nullptr, 1, glm::vec2(2.0f));
        GameObject* letter = AddText(world, "QuestionLetter", "", glm::vec3(0.0f, 0.1f, 0.0f),
                                     kQuestionLetterSize, glm::vec2(1.9f), card, 2);
        letter->GetComponent<Text>()->color = glm::vec4(0.98f, 0.78f, 0.05f, 1.0f);
        auto* shown = world.Create("QuestionLetterWatch")->AddComponent<QuestionLetter>();
        shown->controller = controller;
        shown->letter = letter->GetComponent<Text>();
        card->SetActive(false);
        shown->card = card;
    }
}

}  // namespace lg
