#include <string>

#include "activities/learn/LearnController_DB.h"
#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"

namespace lg {
namespace {

// The screen is laid out on a canvas whose unit is one pixel of a 720-pixel-high screen: the camera's ten
// units of height are 720 canvas units, and 16:9 is 1280 wide. The bounce and the shake of a zoomed picture
// are measured in these units.
constexpr float kCanvasScale = 10.0f / 720.0f;

// A text's font size is in pixels at world scale, so under the canvas it is given in canvas pixels and
// divided by the canvas's scale.
float CanvasFont(float pixels) {
    return pixels / kCanvasScale;
}

// The letter stands at the top, its previous and next buttons at its sides; the three pictures sit on their
// tiles below it with their captions under them.
constexpr glm::vec3 kLetterAt{0.0f, 178.0f, 0.0f};
constexpr float kButtonX = 395.0f;
constexpr float kPictureY = -62.0f;
constexpr float kPictureSpacing = 300.0f;
constexpr float kCaptionY = -228.0f;
// A picture rests at 0.78 of its 256 pixels and zooms to 1.7 times that.
constexpr float kPictureScale = 0.78f;
// While a picture is zoomed: the letter on the left, the picture on the right, its caption under it.
constexpr glm::vec3 kZoomLetterAt{-300.0f, 30.0f, 0.0f};
constexpr glm::vec3 kZoomPictureAt{175.0f, 40.0f, 0.0f};
constexpr glm::vec3 kZoomCaptionAt{175.0f, -218.0f, 0.0f};
// The caption text: a warm dark brown that reads well on the pale sky; the red letter stands out from it.
constexpr glm::vec4 kCaptionColor{0.30f, 0.18f, 0.10f, 1.0f};
// The overlay behind a zoomed picture: a calm night blue.
constexpr glm::vec4 kOverlayColor{0.10f, 0.13f, 0.30f, 0.0f};

GameObject* AddAnchor(World& world, const std::string& name, glm::vec3 position, GameObject* canvas) {
    GameObject* anchor = world.Create(name, canvas);
    anchor->localPosition = position;
    return anchor;
}

// An empty picture button that the presentation fills with a word's picture. Its hit area is the whole
// square, whatever the shape of the drawing.
GameObject* AddPicture(World& world, const std::string& name, glm::vec3 position, GameObject* canvas) {
    GameObject* picture = world.Create(name, canvas);
    picture->localPosition = position;
    picture->localScale = glm::vec3(kPictureScale, kPictureScale, 1.0f);
    auto* image = picture->AddComponent<SpriteRenderer>(nullptr, glm::vec2(256.0f));
    picture->AddComponent<BoxCollider>()->size = glm::vec3(256.0f, 256.0f, 1.0f);
    picture->AddComponent<Button>()->targetGraphic = image;
    return picture;
}

Text* AddCaption(World& world, const std::string& name, glm::vec3 position, GameObject* canvas) {
    GameObject* caption =
        AddText(world, name, "", position, CanvasFont(100.0f), glm::vec2(560.0f, 130.0f), canvas);
    auto* text = caption->GetComponent<Text>();
    text->color = kCaptionColor;
    text->bestFit = true;
    return text;
}

// A round arrow button; the step is +1 for next and -1 for previous.
GameObject* AddStepButton(World& world, const std::string& name, const std::string& sprite,
                          glm::vec3 position, GameObject* canvas, int step) {
    Button* button = AddButton(world, name, sprite, position, glm::vec2(130.0f), canvas);
    button->AddListener([step] {
        if (Camera* camera = Camera::Main())
            if (auto* source = camera->gameObject->GetComponent<AudioSource>())
                source->PlayOneShot(Resources::LoadClip("click"));
        // The next letter opens without the entry fade, with wrap-around from z to a and back.
        DataFeed::enableFading = false;
        DataFeed::phonicLetterIndex = (DataFeed::phonicLetterIndex + step + 26) % 26;
        SceneManager::LoadScene(SceneManager::ActiveSceneIndex());
    });
    return button->gameObject;
}

}  // namespace

// Learn: the letter large at the top, its three pictures on tiles below with their captions, the previous and
// next letter beside it, and the dark overlay a tapped picture zooms in front of.
void BuildLearnScene(World& world) {
    AddCamera(world);
    AddBackground(world, "art/bg_learn");

    GameObject* canvas = world.Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->localScale = glm::vec3(kCanvasScale, kCanvasScale, 1.0f);

    auto* controller = world.Create("LearnController")->AddComponent<LearnController_DB>();

    // The children of the canvas are the screen's own list of elements, drawn in order: the zoom lifts the
    // overlay, the picture, the letter and the caption to its positions 14 to 17, so it holds no more
    // than 18.
    controller->dummyObject = AddAnchor(world, "dummyObject", kZoomPictureAt, canvas);
    controller->dummyPhonic = AddAnchor(world, "dummyPhonic", kZoomLetterAt, canvas);
    controller->objectName = AddCaption(world, "objectName", kZoomCaptionAt, canvas);

    for (int i = 0; i < 3; ++i) {
        float x = kPictureSpacing * static_cast<float>(i - 1);
        AddSprite(world, "Tile" + std::to_string(i + 1), "art/slot", glm::vec3(x, kPictureY, 0.0f), canvas, 0,
                  glm::vec2(232.0f));
    }

    controller->prevButton =
        AddStepButton(world, "Prev", "art/btn_prev", glm::vec3(-kButtonX, kLetterAt.y, 0.0f), canvas, -1);
    controller->nextButton =
        AddStepButton(world, "Next", "art/btn_next", glm::vec3(kButtonX, kLetterAt.y, 0.0f), canvas, 1);

    GameObject* letter =
        AddText(world, "ColorObject", "", kLetterAt, CanvasFont(420.0f), glm::vec2(900.0f, 470.0f), canvas);
    letter->AddComponent<BoxCollider>()->FitToGraphic();
    letter->AddComponent<Button>()->AddListener([controller] { controller->PlayPhonicName(); });
    letter->SetActive(false);
    controller->learnObject = letter;

    for (int i = 0; i < 3; ++i) {
        float x = kPictureSpacing * static_cast<float>(i - 1);
        std::string number = std::to_string(i + 1);
        GameObject* picture = AddPicture(world, "Picture" + number, glm::vec3(x, kPictureY, 0.0f), canvas);
        picture->GetComponent<Button>()->AddListener([controller, i] { controller->PlayOnClick(i); });
        controller->learnObjects[static_cast<size_t>(i)] = picture;
        controller->learnObjectsText[static_cast<size_t>(i)] =
            AddCaption(world, "Caption" + number, glm::vec3(x, kCaptionY, 0.0f), canvas);
    }

    // Wide enough for any screen shape; it takes taps too, so nothing behind it answers while it shows.
    GameObject* overlay =
        AddSprite(world, "fadeImage", "art/fade", glm::vec3(0.0f), canvas, 0, glm::vec2(2600.0f, 900.0f));
    auto* overlayImage = overlay->GetComponent<SpriteRenderer>();
    overlayImage->preserveAspect = false;
    overlayImage->color = kOverlayColor;
    overlay->AddComponent<BoxCollider>()->size = glm::vec3(2600.0f, 900.0f, 1.0f);
    overlay->SetActive(false);
    controller->fadeImage = overlay;

    AddOptionsBar(world);
    controller->fadeObj = AddFade(world);
}

}  // namespace lg
