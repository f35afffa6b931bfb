/*
 * Turns names, positions and sprite paths into world objects with their components, from single
 * sprites up to whole panels. The larger helpers are put together from the smaller ones: a button
 * is a sprite with a collider, and the quit dialog and letter chooser are buttons over a veil.
 * Button listeners run long after the builder has returned, so they capture component pointers and
 * clips by value and never a local by reference. Add the camera before the options bar or the
 * chooser, because both look up their click sound source while they are being built.
 */
#include "scenes/SceneKit.h"

#include <algorithm>

#include "data/AssetPath.h"
#include "data/DataFeed.h"
#include "data/LetterSets.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "shell/BackGroundResize.h"
#include "shell/Fading.h"
#include "shell/GrownUpGate.h"
#include "shell/InGameOptions.h"
#include "shell/MenuButtons.h"
#include "shell/ScreenEdgeAnchor.h"
#include "shell/TurnCelebration.h"

namespace lg {
namespace {

// Draw orders: the options bar over the activity, the panels over everything but the entry fade.
constexpr int kBarOrder = 50;
// Above the matching sparkle's 30 and below the options bar's 50, so a burst never covers the
// bar's buttons.
constexpr int kCelebrationOrder = 40;
// The chooser uses 200 to 202: veil and board, then tiles, then the letter pictures on them.
constexpr int kChooserOrder = 200;
// The dialog uses 300 to 302 for veil, panel and buttons, so it covers an open chooser too.
constexpr int kDialogOrder = 300;
// Options bar buttons: their size and their distance from the screen's edges.
constexpr float kBarButton = 1.3f;
// Added to half a button this gives the centre of the first one: 0.2 + 0.65 = 0.85 units from each
// edge.
constexpr float kBarInset = 0.2f;
// Narrower than 16:9 the activities reach nearer the left edge, so the bar's column is drawn smaller there.
constexpr float kNarrowBar = 0.82f;

}  // namespace

// ClickSource finds this object by its name when there is no "UiSound", so the name and the
// AudioSource must both stay.
GameObject* AddCamera(World& world) {
    GameObject* camera = world.Create("Main Camera");
    camera->AddComponent<Camera>();
    camera->AddComponent<AudioSource>();
    return camera;
}

// The position is relative to the parent, and to the world's origin when the parent is null.
GameObject* AddSprite(World& world, const std::string& name, const std::string& spritePath,
                      glm::vec3 position, GameObject* parent, int order, glm::vec2 size) {
    GameObject* object = world.Create(name, parent);
    object->localPosition = position;
    auto* sprite = object->AddComponent<SpriteRenderer>(world.GetResources().Sprite(spritePath), size);
    sprite->order = order;
    return object;
}

GameObject* AddText(World& world, const std::string& name, const std::string& text, glm::vec3 position,
                    float fontSize, glm::vec2 rectSize, GameObject* parent, int order) {
    GameObject* object = world.Create(name, parent);
    object->localPosition = position;
    auto* label = object->AddComponent<Text>(text, fontSize);
    label->rectSize = rectSize;
    label->order = order;
    return object;
}

Button* AddButton(World& world, const std::string& name, const std::string& spritePath, glm::vec3 position,
                  glm::vec2 size, GameObject* parent, int order) {
    GameObject* object = AddSprite(world, name, spritePath, position, parent, order, size);
    // The sprite with its size has to be on the object before this, since the hit area is measured
    // from it.
    object->AddComponent<BoxCollider>()->FitToGraphic();
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = object->GetComponent<SpriteRenderer>();
    return button;
}

GameObject* AddBackground(World& world, const std::string& spritePath, float overscan) {
    // Order -100 keeps the picture behind everything drawn at the default order 0 or above.
    GameObject* background = AddSprite(world, "Background", spritePath, glm::vec3(0.0f), nullptr, -100);
    auto* fit = background->AddComponent<BackGroundResize>();
    fit->background = background;
    fit->overscan = overscan;
    return background;
}

// Nothing is loaded here; the returned function does the work when it is called, and owns its copy
// of the path because the caller's may be gone by then. Pass the same path and overscan as to
// AddBackground, or the picture is prepared at a size other than the one drawn.
SceneList::Ahead BackgroundAhead(std::string spritePath, float overscan) {
    return [spritePath = std::move(spritePath), overscan](World& world) {
        glm::ivec2 screen = world.ScreenSize();
        // The size can only be worked out once the sprite's own size is known, so it is left to a
        // callback, which holds copies of the screen size and overscan.
        world.GetResources().Prefetch(spritePath, [screen, overscan](const Sprite& sprite) {
            // Seen by the scene's camera as AddCamera makes it.
            float height = Camera{}.orthographicSize;
            return std::vector<glm::vec2>{
                BackGroundResize::CoveringPixels(sprite.Size(), screen, height, overscan)};
        });
    };
}

GameObject* AddFade(World& world) {
    GameObject* fade = world.Create("Fade");
    auto* fading = fade->AddComponent<Fading>();
    fading->fadeOutTexture = world.GetResources().Sprite("art/fade");
    // Added switched off, so the overlay waits until something enables it.
    fading->SetEnabled(false);
    return fade;
}

// At 40 by 20 units the veil covers a view 10 units high up to a 4:1 screen shape, as long as its
// parent stands at the origin with no scaling.
GameObject* AddVeil(World& world, GameObject* parent, int order) {
    GameObject* veil =
        AddSprite(world, "Veil", "art/dark", glm::vec3(0.0f), parent, order, glm::vec2(40.0f, 20.0f));
    auto* sprite = veil->GetComponent<SpriteRenderer>();
    // Lets the picture stretch to the full 40 by 20 instead of keeping its own proportions, which
    // could leave strips of the screen undimmed.
    sprite->preserveAspect = false;
    sprite->SetAlpha(0.55f);
    // As large as the picture, so a press beside a panel's buttons lands on the veil and not on
    // the activity below.
    veil->AddComponent<BoxCollider>()->size = glm::vec3(40.0f, 20.0f, 1.0f);
    return veil;
}

// Both callbacks are moved into listeners and run later, so whatever they capture must live as
// long as the dialog.
GameObject* AddQuitDialog(World& world, std::function<void()> yes, std::function<void()> no,
                          GameObject* parent) {
    GameObject* dialog = world.Create("QuitCanvas", parent);
    AddVeil(world, dialog, kDialogOrder);
    GameObject* panel =
        AddSprite(world, "Panel", "art/dialog_quit", glm::vec3(0.0f, 0.3f, 0.0f), dialog, kDialogOrder + 1);
    // Scales the panel picture alone: the buttons are children of the dialog, not of the panel,
    // and keep their own size and places.
    panel->localScale = glm::vec3(0.9f, 0.9f, 1.0f);

    // The buttons sit on the panel's lower strip, left and right of its middle. Leaving the game is for a
    // grown-up: "yes" answers a press held while its ring fills, never a tap.
    Button* yesButton = AddButton(world, "Yes", "art/btn_yes", glm::vec3(-1.8f, -1.65f, 0.0f),
                                  glm::vec2(1.6f), dialog, kDialogOrder + 2);
    // The listener goes to the gate that Attach returns and not to yesButton, so an ordinary click
    // on the button does not run yes.
    GrownUpGate::Attach(world, yesButton->gameObject, kDialogOrder + 2, ClickSource(world))
        ->AddListener(std::move(yes));
    Button* noButton = AddButton(world, "No", "art/btn_no", glm::vec3(1.8f, -1.65f, 0.0f), glm::vec2(1.6f),
                                 dialog, kDialogOrder + 2);
    noButton->AddListener(std::move(no));
    // Hidden only once it is complete; the options bar shows and hides it as a whole through this
    // one object.
    dialog->SetActive(false);
    return dialog;
}

// Builds two separate branches under one object: a corner with the opening button, which stays
// visible, and the panel of letters, which starts hidden.
MenuButtons* AddLetterChooser(World& world) {
    Resources& res = world.GetResources();
    GameObject* chooserObject = world.Create("LetterChooser");
    auto* chooser = chooserObject->AddComponent<MenuButtons>();
    AudioSource* ui = ClickSource(world);
    chooser->audioSource = ui;

    GameObject* corner = world.Create("ChooserCorner", chooserObject);
    auto* anchor = corner->AddComponent<ScreenEdgeAnchor>();
    anchor->corner = ScreenEdgeAnchor::Corner::TopRight;
    // The button sits at the corner object's origin, so the inset counts to its centre: 0.85
    // units, which leaves 0.2 between its edge and the screen's.
    anchor->inset = glm::vec2(kBarInset + kBarButton / 2.0f);
    Button* open = AddButton(world, "ShowAllLetters", "art/btn_letters", glm::vec3(0.0f),
                             glm::vec2(kBarButton), corner, kBarOrder);
    open->AddListener([chooser] { chooser->ShowAllLetters(); });

    GameObject* panel = world.Create("lettersScreen", chooserObject);
    AddVeil(world, panel, kChooserOrder);
    // The tiles sit on a board of their own rather than float over the dimmed screen.
    GameObject* board = AddSprite(world, "LettersBoard", "art/panel_letters", glm::vec3(0.0f, -0.43f, 0.0f),
                                  panel, kChooserOrder, glm::vec2(12.4f, 7.2f));
    board->GetComponent<SpriteRenderer>()->preserveAspect = false;
    // Seven letters a row, in four rows, inside the part of the screen that every shape shows.
    const float pitch = 1.62f, tile = 1.4f;
    // The letters being practised come first.
    const std::vector<std::string> shown = LetterSets::ChoiceFirst(LetterSets::Active());
    // i follows letter order and gives the button its name, while place follows the shown order
    // and gives its position. A practised letter can thus move to the front and still keep its
    // number.
    for (int i = 0; i < 26; ++i) {
        const std::string& letter = DataFeed::PHONIC_LETTERS[static_cast<size_t>(i)];
        // Relies on shown holding each of the 26 letters once: a missing one would get the place
        // after the end, and a repeated one would leave a gap.
        int place = static_cast<int>(std::find(shown.begin(), shown.end(), letter) - shown.begin());
        int row = place / 7, column = place % 7;
        // Three full rows take 21 letters, which leaves 5 for the last.
        int inRow = row < 3 ? 7 : 26 - 21;
        // Centres each row on x = 0. A full row starts at (0 - 3) * 1.62 = -4.86 and the last at
        // (0 - 2) * 1.62 = -3.24. That last row ends at 3.24, one pitch short of the close button
        // at 4.86.
        float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * pitch;
        float y = 2.0f - static_cast<float>(row) * pitch;
        Button* button = AddButton(world, std::to_string(i + 1), "art/letter_tile", glm::vec3(x, y, 0.0f),
                                   glm::vec2(tile), panel, kChooserOrder + 1);
        // A child of the button, so it needs no position of its own; at 0.8 of the tile, 1.12
        // units, it leaves a rim of the tile showing.
        AddSprite(world, letter, AssetPath::LetterPicture(letter), glm::vec3(0.0f), button->gameObject,
                  kChooserOrder + 2, glm::vec2(tile * 0.8f));
        GameObject* self = button->gameObject;
        // Fetched while building and copied into the listener, so a press has no clip to look up.
        ClipRef sound = res.Clip(AssetPath::Spoken(letter));
        button->AddListener([ui, sound] {
            if (ui) ui->PlayOneShot(sound);
        });
        // The chooser is given the button object, whose name is the letter's number, and not its
        // place on the board.
        button->AddListener([chooser, self] { chooser->SetPhonicLetterIndex(self); });
    }
    // The close button takes the free place at the end of the last row, so it sits on the board, clear of
    // the tiles and of the screen's corner buttons, at every screen shape.
    Button* close =
        AddButton(world, "CloseLetters", "art/btn_close", glm::vec3(3.0f * pitch, 2.0f - 3.0f * pitch, 0.0f),
                  glm::vec2(kBarButton), panel, kChooserOrder + 1);
    ClipRef click = res.Clip("click");
    close->AddListener([ui, click, chooser] {
        if (ui) ui->PlayOneShot(click);
        chooser->ReloadScene();
    });
    // The opening button hangs under the corner object, so hiding the panel leaves it on screen.
    panel->SetActive(false);
    chooser->lettersScreen = panel;
    return chooser;
}

TurnCelebration* AddTurnCelebration(World& world) {
    GameObject* holder = world.Create("Celebration");
    auto* celebration = holder->AddComponent<TurnCelebration>();
    // The sound source sits on the holder and not on the burst, which is switched off below; an
    // inactive burst therefore does not silence it.
    celebration->audioSource = holder->AddComponent<AudioSource>();
    celebration->sound = world.GetResources().Clip("sfx/sparkle");
    GameObject* burst = world.Create("Sparkles", holder);
    auto* sparkles = burst->AddComponent<ParticleSystem>();
    sparkles->sprite = world.GetResources().Sprite("art/sparkle");
    // Playback must not begin by itself: together with the inactive burst object this keeps the
    // sparkles still until the celebration starts them.
    sparkles->playOnAwake = false;
    sparkles->rate = 180.0f;
    sparkles->speed = 4.5f;
    sparkles->lifetime = 1.0f;
    sparkles->startSize = 0.9f;
    sparkles->endSize = 0.1f;
    sparkles->startColor = glm::vec4(1.0f, 0.85f, 0.25f, 1.0f);
    sparkles->endColor = glm::vec4(1.0f, 0.45f, 0.75f, 0.0f);
    sparkles->order = kCelebrationOrder;
    burst->SetActive(false);
    celebration->sparkles = sparkles;
    return celebration;
}

// Falls back to the camera also when "UiSound" exists but has no AudioSource, and returns null
// when there is no camera either. Callers keep the pointer in their listeners, so they test it
// before they play.
AudioSource* ClickSource(World& world) {
    if (GameObject* ui = world.Find("UiSound"))
        if (auto* source = ui->GetComponent<AudioSource>()) return source;
    GameObject* camera = world.Find("Main Camera");
    return camera ? camera->GetComponent<AudioSource>() : nullptr;
}

GameObject* AddOptionsBar(World& world) {
    Resources& res = world.GetResources();
    GameObject* bar = world.Create("OptionsBar");
    bar->AddComponent<AudioSource>(res.Clip("sfx/press"));
    auto* options = bar->AddComponent<InGameOptions>();
    options->soundOn = res.Sprite("art/btn_music_on");
    options->soundOff = res.Sprite("art/btn_music_off");

    // A column down the left edge: at 16:9 it stays clear of everything a child plays with.
    GameObject* column = world.Create("Buttons", bar);
    auto* anchor = column->AddComponent<ScreenEdgeAnchor>();
    anchor->corner = ScreenEdgeAnchor::Corner::TopLeft;
    // With no inset the column's origin is the screen corner itself and the buttons carry the
    // distance. The narrow scale then shrinks buttons, gaps and edge distance together, so 0.85
    // becomes about 0.70.
    anchor->inset = glm::vec2(0.0f);
    anchor->narrowScale = kNarrowBar;
    // x also serves as the first button's depth below the top edge, as y grows upwards. With a
    // step of 1.45 the three centres lie at -0.85, -2.30 and -3.75.
    const float x = kBarInset + kBarButton / 2.0f, step = kBarButton + 0.15f;

    AudioSource* ui = ClickSource(world);
    ClipRef press = res.Clip("sfx/press");
    Button* home = AddButton(world, "Home", "art/btn_home", glm::vec3(x, -x, 0.0f), glm::vec2(kBarButton),
                             column, kBarOrder);
    // The press is started before the scene change and on the click source, since a source
    // belonging to this scene could be cut off with it.
    home->AddListener([ui, press, options] {
        if (ui) ui->PlayOneShot(press);
        options->LoadScene("MainMenu");
    });
    Button* music = AddButton(world, "Music", "art/btn_music_on", glm::vec3(x, -x - step, 0.0f),
                              glm::vec2(kBarButton), column, kBarOrder);
    // Stays in the scene, so the bar's own component makes the sound; it is called before the
    // volume is toggled.
    music->AddListener([options] {
        options->PlayOnClick();
        options->ToggleVolume();
    });
    Button* quit = AddButton(world, "Quit", "art/btn_quit", glm::vec3(x, -x - 2.0f * step, 0.0f),
                             glm::vec2(kBarButton), column, kBarOrder);
    quit->AddListener([ui, press, options] {
        if (ui) ui->PlayOneShot(press);
        options->ShowQuitDialog();
    });
    // Both fields refer to the one music button, first as its Button and then as its game object.
    options->musicButton = music;
    options->learnObject = music->gameObject;
    ClipRef click = res.Clip("click");
    // The dialog's parent is the bar and not the column, so neither the corner anchor nor the
    // narrow scale moves it from the middle of the screen.
    options->quitCanvas = AddQuitDialog(
        world,
        [ui, click, options] {
            if (ui) ui->PlayOneShot(click);
            options->Quit();
        },
        [ui, click, options] {
            if (ui) ui->PlayOneShot(click);
            options->HideQuitDialog();
        },
        bar);
    return bar;
}

}  // namespace lg
