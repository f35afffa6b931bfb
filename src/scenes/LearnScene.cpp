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
#include "scenes/GuidanceKit.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "shell/InGameOptions.h"
#include "shell/LoadSceneScript.h"
#include "shell/SpokenGuide.h"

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

// Every element of the screen draws at one order, so that their order on the canvas decides what is on top.
// It lies above the options bar and the letter chooser's button, so that the overlay of a zoom covers them
// too, and below the chooser's panel and the dialogs.
constexpr int kScreenOrder = 60;

// The letter stands at the top, its previous and next buttons at its sides; below it the three pictures sit
// on cards, each with its caption in the card's lower part.
constexpr glm::vec3 kLetterAt{0.0f, 196.0f, 0.0f};
// Close enough to the letter that a 4:3 screen's options bar and chooser button stay clear of them.
constexpr float kButtonX = 272.0f;
constexpr float kPictureY = -42.0f;
constexpr float kPictureSpacing = 300.0f;
constexpr float kCaptionY = -200.0f;
constexpr float kCardY = -92.0f;
constexpr glm::vec2 kCardSize{238.0f, 318.0f};
// A picture rests at 0.78 of its 256 pixels and zooms to 1.7 times that.
constexpr float kPictureScale = 0.78f;
// While a picture is zoomed: the letter on the left, the picture on the right, its caption under it.
constexpr glm::vec3 kZoomLetterAt{-275.0f, 30.0f, 0.0f};
constexpr glm::vec3 kZoomPictureAt{200.0f, 50.0f, 0.0f};
constexpr glm::vec3 kZoomCaptionAt{200.0f, -205.0f, 0.0f};
// The caption text: a leaf green dark enough to read at better than 4.5:1 on the card's pale face and on the
// zoomed caption's plate, with the red letter standing out from it.
constexpr glm::vec4 kCaptionColor{0.10f, 0.42f, 0.14f, 1.0f};
// The overlay behind a zoomed picture: a milky veil (art/veil is a warm white at 76 %) through which the
// garden still shows, so that the screen brightens round the picture instead of going dark.
constexpr glm::vec4 kOverlayColor{1.0f, 1.0f, 1.0f, 0.0f};
// The plate the zoomed caption sits on, in front of the veil.
constexpr glm::vec2 kPlateSize{470.0f, 140.0f};

GameObject* AddAnchor(World& world, const std::string& name, glm::vec3 position, GameObject* parent) {
    GameObject* anchor = world.Create(name, parent);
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
    image->order = kScreenOrder;
    picture->AddComponent<BoxCollider>()->size = glm::vec3(256.0f, 256.0f, 1.0f);
    picture->AddComponent<Button>()->targetGraphic = image;
    return picture;
}

Text* AddCaption(World& world, const std::string& name, glm::vec3 position, GameObject* parent) {
    GameObject* caption = AddText(world, name, "", position, CanvasFont(100.0f), glm::vec2(440.0f, 130.0f),
                                  parent, kScreenOrder);
    auto* text = caption->GetComponent<Text>();
    text->color = kCaptionColor;
    text->bestFit = true;
    return text;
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

    // The children of the canvas are the screen's own list of elements, drawn in order. A zoom moves the
    // overlay, the picture, the letter and the caption to positions 14 to 17 one after the other; with fewer
    // than sixteen elements on the list each move takes its element to the end, so the four end up on top
    // in that order whichever picture was tapped. The anchors of the zoomed layout share one element.
    GameObject* zoomLayout = world.Create("ZoomLayout", canvas);
    controller->dummyObject = AddAnchor(world, "dummyObject", kZoomPictureAt, zoomLayout);
    controller->dummyPhonic = AddAnchor(world, "dummyPhonic", kZoomLetterAt, zoomLayout);
    controller->objectName = AddCaption(world, "objectName", kZoomCaptionAt, zoomLayout);

    for (int i = 0; i < 3; ++i) {
        float x = kPictureSpacing * static_cast<float>(i - 1);
        // The card's picture is drawn at the card's shape, so nothing stretches its round corners.
        AddSprite(world, "Card" + std::to_string(i + 1), "art/card", glm::vec3(x, kCardY, 0.0f), canvas,
                  kScreenOrder, kCardSize);
    }

    // The letter buttons' click outlives the reload they ask for.
    auto* navigation = world.Create("LoadSceneScript")->AddComponent<LoadSceneScript>();
    navigation->audioSource = ClickSource(world);
    Button* prev = AddButton(world, "Prev", "art/btn_prev", glm::vec3(-kButtonX, kLetterAt.y, 0.0f),
                             glm::vec2(130.0f), canvas, kScreenOrder);
    prev->AddListener([navigation] { navigation->LoadPrevScene(); });
    controller->prevButton = prev->gameObject;
    Button* next = AddButton(world, "Next", "art/btn_next", glm::vec3(kButtonX, kLetterAt.y, 0.0f),
                             glm::vec2(130.0f), canvas, kScreenOrder);
    next->AddListener([navigation] { navigation->LoadNextScene(); });
    controller->nextButton = next->gameObject;

    // The two shapes of the letter fill their rectangle; the widest pairs (Mm, Ww) shrink to fit.
    GameObject* letter = AddText(world, "Letter", "", kLetterAt, CanvasFont(420.0f),
                                 glm::vec2(640.0f, 580.0f), canvas, kScreenOrder);
    auto* letterText = letter->GetComponent<Text>();
    letterText->bestFit = true;
    letterText->maxSize = CanvasFont(420.0f);
    // The hit area keeps to the letter's shapes, clear of the pictures below.
    letter->AddComponent<BoxCollider>()->size = glm::vec3(640.0f, 440.0f, 1.0f);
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
    GameObject* overlay = AddSprite(world, "fadeImage", "art/veil", glm::vec3(0.0f), canvas, kScreenOrder,
                                    glm::vec2(2600.0f, 900.0f));
    auto* overlayImage = overlay->GetComponent<SpriteRenderer>();
    overlayImage->preserveAspect = false;
    overlayImage->color = kOverlayColor;
    // Shown with the veil, under the caption that moves onto it.
    AddSprite(world, "CaptionPlate", "art/caption_plate", kZoomCaptionAt + glm::vec3(0, 8, 0), overlay,
              kScreenOrder, kPlateSize);
    overlay->AddComponent<BoxCollider>()->size = glm::vec3(2600.0f, 900.0f, 1.0f);
    overlay->SetActive(false);
    controller->fadeImage = overlay;

    GameObject* bar = AddOptionsBar(world);
    MenuButtons* chooser = AddLetterChooser(world);
    // The back key closes the open letter chooser as its close button does, before it leaves the screen.
    bar->GetComponent<InGameOptions>()->panels.push_back({chooser->lettersScreen, [chooser] {
                                                              if (chooser->audioSource)
                                                                  chooser->audioSource->PlayOneShot(
                                                                      Resources::LoadClip("click"));
                                                              chooser->ReloadScene();
                                                          }});
    controller->fadeObj = AddFade(world);

    // Spoken help: the instruction once the first presentation is over, on the first letter of a visit. Learn
    // asks nothing, so nothing is said again.
    if (SpokenGuide* guide = AddSpokenGuide(world, "learn", "instructions/learn")) {
        guide->idleHelp = false;
        guide->quietBeforeSpeaking = 0.8;
    }
}

}  // namespace lg
