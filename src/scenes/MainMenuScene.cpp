#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/World.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "shell/AnimatorAction.h"
#include "shell/GrownUpGate.h"
#include "shell/IdleAnimation.h"
#include "shell/LoadSceneScript.h"
#include "shell/MenuAlphabetsColorSetter.h"
#include "shell/MenuBackKey.h"
#include "shell/MenuButtons.h"
#include "shell/MenuController.h"
#include "shell/PressFeedback.h"
#include "shell/SceneAhead.h"
#include "shell/ScreenEdgeAnchor.h"
#include "shell/SettingsController.h"
#include "shell/SpokenGuide.h"
#include "shell/SwingMenuBoards.h"

namespace lg {
namespace {

// The boards hang from the top edge of the screen: four in the upper row, three with longer ropes in the gaps
// below them. All of them lie inside the part of the screen that a 4:3 screen shows too.
constexpr float kTop = 5.0f;
constexpr float kBoardScale = 0.75f;
constexpr glm::vec2 kBoardArt{2.66f, 2.76f};  // the board picture at scale 1
constexpr float kColumn = 1.65f;              // half the distance between two boards of a row
constexpr float kLowerRope = 2.75f;           // how much longer the lower row's ropes are
// At scale 1, from where the ropes are fastened: the board's middle, a rope's top and the nail it is tied
// to on a board of the upper row (a lower board hangs further down by kLowerRope).
constexpr float kBoardDrop = 1.95f;
constexpr glm::vec2 kRopeTop{0.54f, 0.0f};
constexpr glm::vec2 kNail{0.70f, -0.76f};
constexpr float kRopeWidth = 0.07f;
constexpr glm::vec4 kRopeColor{0.79f, 0.63f, 0.42f, 1.0f};
constexpr int kBoardOrder = 10;
constexpr int kCornerOrder = 40;
constexpr int kPanelOrder = 300;
// Corner buttons: size and distance from the screen's edges.
constexpr float kCornerButton = 1.3f;
constexpr float kCornerInset = 0.2f + kCornerButton / 2.0f;

// A hanging board: the swinging object sits where the ropes are fastened, the picture button hangs below it
// on two ropes. The ropes are drawn as lines, so that a swinging board paints only the board itself.
Button* AddMenuBoard(World& world, const std::string& name, const std::string& art, float x, float rope,
                     const std::string& opens) {
    GameObject* pivot = world.Create(name);
    pivot->localPosition = glm::vec3(x, kTop, 0.0f);
    pivot->AddComponent<SwingMenuBoards>();
    glm::vec2 size = kBoardArt * kBoardScale;
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 flip(side, 1.0f);
        glm::vec2 top = kRopeTop * flip * kBoardScale;
        glm::vec2 nail = kNail * flip * kBoardScale - glm::vec2(0.0f, rope);
        glm::vec2 along = nail - top;
        // From a little above the top edge to under the nail's head.
        GameObject* strand = AddSprite(world, "Rope", "art/line", glm::vec3((top + nail) / 2.0f, 0.0f), pivot,
                                       kBoardOrder - 1, glm::vec2(glm::length(along) + 0.1f, kRopeWidth));
        strand->localRotation = glm::angleAxis(std::atan2(along.y, along.x), glm::vec3(0.0f, 0.0f, 1.0f));
        auto* sprite = strand->GetComponent<SpriteRenderer>();
        sprite->preserveAspect = false;
        sprite->color = kRopeColor;
    }
    Button* face = AddButton(world, "Face", art, glm::vec3(0.0f, -rope - kBoardDrop * kBoardScale, 0.0f),
                             size, pivot, kBoardOrder);
    // A touched board dips and darkens at once, before the white fade that opens its activity.
    face->gameObject->AddComponent<PressFeedback>()->face = face->targetGraphic;
    face->gameObject->AddComponent<SceneAhead>()->sceneName = opens;
    return face;
}

// A button kept at a distance from a corner of the screen, whatever its shape.
Button* AddCornerButton(World& world, const std::string& name, const std::string& art,
                        ScreenEdgeAnchor::Corner corner, glm::vec2 inset) {
    GameObject* holder = world.Create(name + "Corner");
    auto* anchor = holder->AddComponent<ScreenEdgeAnchor>();
    anchor->corner = corner;
    anchor->inset = inset;
    return AddButton(world, name, art, glm::vec3(0.0f), glm::vec2(kCornerButton), holder, kCornerOrder);
}

// One letter-case choice of the settings panel, with its "on" mark.
Toggle* AddCaseToggle(World& world, const std::string& name, const std::string& art, float x,
                      GameObject* panel, ToggleGroup* group, AudioSource* click, const ClipRef& clickClip) {
    Button* face =
        AddButton(world, name, art, glm::vec3(x, -0.2f, 0.0f), glm::vec2(2.2f, 1.2f), panel, kPanelOrder + 2);
    // The toggle itself stays silent when the panel sets it; the touch clicks.
    face->AddListener([click, clickClip] {
        if (click) click->PlayOneShot(clickClip);
    });
    auto* toggle = face->gameObject->AddComponent<Toggle>();
    toggle->group = group;
    toggle->checkmark = AddSprite(world, "Check", "art/toggle_check", glm::vec3(0.0f), face->gameObject,
                                  kPanelOrder + 3, glm::vec2(2.2f, 1.2f));
    group->toggles.push_back(toggle);
    return toggle;
}

// The settings panel "SettingsCanvas": ABC or abc, and a button that closes it.
SettingsController* AddSettingsPanel(World& world, AudioSource* click) {
    Resources& res = world.GetResources();
    GameObject* canvas = world.Create("SettingsCanvas");
    GameObject* veil =
        AddSprite(world, "Veil", "art/dark", glm::vec3(0.0f), canvas, kPanelOrder, glm::vec2(40.0f, 20.0f));
    veil->GetComponent<SpriteRenderer>()->preserveAspect = false;
    veil->GetComponent<SpriteRenderer>()->SetAlpha(0.55f);
    veil->AddComponent<BoxCollider>()->size = glm::vec3(40.0f, 20.0f, 1.0f);
    GameObject* bg = AddSprite(world, "bg", "art/panel_settings", glm::vec3(0.0f), canvas, kPanelOrder + 1);

    auto* settings = world.Create("SettingsController")->AddComponent<SettingsController>();
    auto* group = canvas->AddComponent<ToggleGroup>();
    ClipRef clickClip = res.Clip("click");
    settings->UpperCaseButton =
        AddCaseToggle(world, "UpperCase", "art/toggle_upper", -1.8f, bg, group, click, clickClip);
    settings->LowerCaseButton =
        AddCaseToggle(world, "LowerCase", "art/toggle_lower", 1.8f, bg, group, click, clickClip);

    // Spoken help: a speaking mouth with its "on" mark below the two letter cases; a touch switches it.
    Button* help = AddButton(world, "SpokenHelp", "art/toggle_spoken", glm::vec3(0.0f, -1.9f, 0.0f),
                             glm::vec2(2.2f, 1.2f), bg, kPanelOrder + 2);
    help->AddListener([click, clickClip] {
        if (click) click->PlayOneShot(clickClip);
    });
    auto* helpToggle = help->gameObject->AddComponent<Toggle>();
    helpToggle->checkmark = AddSprite(world, "Check", "art/toggle_check", glm::vec3(0.0f), help->gameObject,
                                      kPanelOrder + 3, glm::vec2(2.2f, 1.2f));
    settings->SpokenHelpButton = helpToggle;
    // A choice takes effect as it is made, so the screen behind shows it at once.
    for (Toggle* toggle : {settings->UpperCaseButton, settings->LowerCaseButton, helpToggle})
        toggle->AddListener([settings](bool) { settings->ChoiceMade(); });
    Button* close = AddButton(world, "CloseSettings", "art/btn_close", glm::vec3(4.2f, 2.7f, 0.0f),
                              glm::vec2(kCornerButton), bg, kPanelOrder + 2);
    close->AddListener([settings] { settings->HideSettings(); });
    // The grown-ups' corner, behind the grown-up gate.
    Button* corner = AddButton(world, "GrownUpsCorner", "art/gate_hold", glm::vec3(-3.3f, -1.9f, 0.0f),
                               glm::vec2(kCornerButton), bg, kPanelOrder + 2);
    GrownUpGate::Attach(world, corner->gameObject, kPanelOrder + 3, click)->AddListener([settings] {
        settings->HideSettings();
        SceneManager::LoadScene("GrownUpsCorner");
    });

    settings->settingsCanvas = canvas;
    settings->audioSource = click;
    settings->audioclip = clickClip;
    canvas->SetActive(false);
    return settings;
}

}  // namespace

// The main menu: seven swinging boards in a garden, one for each activity, the title on the grass between
// decorative letters, and in the corners the quit, settings and store buttons, which show after a moment.
void BuildMainMenu(World& world) {
    // Back on the menu, the next activity opened says its instruction again.
    SpokenGuide::ForgetVisit();
    AddCamera(world);
    AddBackground(world, "art/bg_menu");
    AudioSource* click = ClickSource(world);

    GameObject* menu = world.Create("MenuButtons");
    auto* buttons = menu->AddComponent<MenuButtons>();
    auto* matching = menu->AddComponent<MenuController>();
    buttons->audioSource = click;
    // Entering an activity from the menu always shows its entry fade.
    menu->AddComponent<LoadSceneScript>()->audioSource = click;
    auto* backKey = menu->AddComponent<MenuBackKey>();
    backKey->menuButtons = buttons;

    // Each board with the scene it opens, whose pictures a press starts making (either shelf scene: they
    // share their background).
    struct Board {
        const char* name;
        const char* art;
        const char* opens;
        std::function<void()> open;
    };
    ClipRef clickClip = world.GetResources().Clip("click");
    auto clickThen = [click, clickClip](std::function<void()> then) {
        return [click, clickClip, then] {
            if (click) click->PlayOneShot(clickClip);
            then();
        };
    };
    const std::vector<Board> upper = {
        {"Learn", "art/menu_learn", "Learn_DB", [buttons] { buttons->LoadScene("Learn_DB"); }},
        {"Guess", "art/menu_guess", "Guess_DB", [buttons] { buttons->LoadScene("Guess_DB"); }},
        {"MatchStraight", "art/menu_match_line", "MatchingStraightLine",
         clickThen([matching] { matching->LoadStraightlineMatching(); })},
        {"MatchFree", "art/menu_match_free", "MatchingFreeLine",
         clickThen([matching] { matching->LoadFreeineMatching(); })},
    };
    const std::vector<Board> lower = {
        {"Shelf", "art/menu_shelf", "ShelfSorting_1", [buttons] { buttons->LoadScene("ShelfSorting"); }},
        {"VoiceSort", "art/menu_voicesort", "VoiceSort", [buttons] { buttons->LoadScene("VoiceSort"); }},
        {"LetterDrop", "art/menu_letterdrop", "LetterDrop", [buttons] { buttons->LoadScene("LetterDrop"); }},
    };
    for (size_t i = 0; i < upper.size(); ++i) {
        float x = (static_cast<float>(i) * 2.0f - 3.0f) * kColumn;
        AddMenuBoard(world, "Board" + std::string(upper[i].name), upper[i].art, x, 0.0f, upper[i].opens)
            ->AddListener(upper[i].open);
    }
    for (size_t i = 0; i < lower.size(); ++i) {
        float x = (static_cast<float>(i) * 2.0f - 2.0f) * kColumn;
        AddMenuBoard(world, "Board" + std::string(lower[i].name), lower[i].art, x, kLowerRope, lower[i].opens)
            ->AddListener(lower[i].open);
    }

    // The title stands on the grass and fades in; after a while it starts to bob.
    GameObject* title = AddSprite(world, "Title", "art/title", glm::vec3(0.0f, -3.6f, 0.0f), nullptr, 20);
    title->localScale = glm::vec3(0.62f, 0.62f, 1.0f);
    // It bobs but keeps its size: a picture whose size changes is sampled afresh in every frame, and the
    // title breathing cost more than all the swinging boards together.
    title->AddComponent<IdleAnimation>()->breathe = 0.0f;
    title->AddComponent<AnimatorAction>();
    // The game's name on the title's strip of grass, for the grown-ups; it fades in with the title.
    GameObject* name = AddText(world, "GameName", "Letter Garden", glm::vec3(0.0f, -1.5f, 0.0f), 50.0f,
                               glm::vec2(8.0f, 0.62f), title, 21);
    name->GetComponent<Text>()->color = glm::vec4(0.29f, 0.18f, 0.53f, 1.0f);
    name->AddComponent<AnimatorAction>();

    // From a to z: letters on the hills on both sides of the title.
    auto* colorSetter = world.Create("MenuAlphabets")->AddComponent<MenuAlphabetsColorSetter>();
    struct Letter {
        const char* text;
        glm::vec3 at;
        float tilt;
    };
    for (const Letter& letter :
         {Letter{"a", {-4.4f, -2.95f, 0}, 10.0f}, Letter{"b", {-3.3f, -3.65f, 0}, -8.0f},
          Letter{"y", {3.3f, -3.65f, 0}, 8.0f}, Letter{"z", {4.4f, -2.95f, 0}, -10.0f}}) {
        GameObject* object = AddText(world, std::string("Letter_") + letter.text, letter.text, letter.at,
                                     120.0f, glm::vec2(1.6f, 1.6f), nullptr, 15);
        object->localRotation = glm::angleAxis(glm::radians(letter.tilt), glm::vec3(0.0f, 0.0f, 1.0f));
        colorSetter->alphabets.push_back(object->GetComponent<Text>());
    }

    using Corner = ScreenEdgeAnchor::Corner;
    Button* quit =
        AddCornerButton(world, "Quit", "art/btn_quit", Corner::BottomLeft, glm::vec2(kCornerInset));
    quit->AddListener([buttons] { buttons->ShowQuitDialog(); });
    Button* store =
        AddCornerButton(world, "Store", "art/btn_store", Corner::BottomRight, glm::vec2(kCornerInset));
    // The store page is for a grown-up: it opens on a press held while a ring fills, never on a tap.
    GrownUpGate::Attach(world, store->gameObject, kCornerOrder, click)
        ->AddListener([click, clickClip, buttons] {
            if (click) click->PlayOneShot(clickClip);
            buttons->LoadPlayStore();
        });
    Button* gear = AddCornerButton(world, "Settings", "art/btn_settings", Corner::BottomRight,
                                   glm::vec2(kCornerInset, kCornerInset + kCornerButton + 0.15f));
    SettingsController* settings = AddSettingsPanel(world, click);
    gear->AddListener([settings] { settings->ShowSettings(); });
    settings->onApplied = [colorSetter] { colorSetter->ShowLetterCase(); };
    backKey->settings = settings;

    // The corner buttons come a moment after the boards, so that a first eager touch lands on an activity.
    for (Button* button : {quit, gear, store}) {
        GameObject* holder = button->gameObject->Parent();
        holder->SetActive(false);
        buttons->buttonObjects.push_back(holder);
    }

    buttons->quitCanvas = AddQuitDialog(
        world, [buttons] { buttons->Quit(); }, [buttons] { buttons->HideQuitDialog(); });
}

}  // namespace lg
