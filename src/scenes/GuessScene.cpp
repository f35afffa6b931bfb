#include <string>
#include <vector>

#include "activities/guess/GuessController_DB.h"
#include "activities/guess/ObjectEffects_Guess.h"
#include "activities/guess/optionEffects_guess.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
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

// The boards hang from the beam along the top of the garden; their ropes reach the top edge of the picture.
constexpr float kBeamY = 4.55f;
// The board picture is 3 by 3.6 units; its cream face sits a little below the middle.
constexpr glm::vec2 kBoardSize{3.0f, 3.6f};
constexpr float kFaceOffsetY = -0.32f;
// Everything a child touches sits a little right of the middle, so that on a 4:3 screen the options bar
// down the left edge covers no board.
constexpr float kStageX = 0.55f;
// The question stands on the grass below the boards.
constexpr glm::vec3 kQuestionAt{kStageX, -1.1f, 0.0f};

// One layout: how many boards, how large, and how far apart.
struct BoardRow {
    int count;
    float scale;
    float spacing;
};

// An empty picture that a turn fills, fitted inside a square of the given side.
GameObject* AddPictureSlot(World& world, const std::string& name, glm::vec3 position, GameObject* parent,
                           int order, float side) {
    GameObject* object = world.Create(name, parent);
    object->localPosition = position;
    object->AddComponent<SpriteRenderer>(nullptr, glm::vec2(side))->order = order;
    return object;
}

// A hanging board with its option picture, sound source and touch behaviour, hidden until a turn fills it.
GameObject* AddBoard(World& world, const std::string& name, glm::vec3 position, float scale,
                     GameObject* controller) {
    GameObject* board = AddSprite(world, name, "art/board_hanging", position, nullptr, 10, kBoardSize);
    board->localScale = glm::vec3(scale, scale, 1.0f);
    auto* hit = board->AddComponent<BoxCollider>();
    hit->center = glm::vec3(0.0f, kFaceOffsetY, 0.0f);
    hit->size = glm::vec3(2.7f, 2.9f, 1.0f);
    board->AddComponent<Button>()->targetGraphic = board->GetComponent<SpriteRenderer>();
    auto* source = board->AddComponent<AudioSource>();

    // The option picture rests at DataFeed::optionScale (1.8), so its own size keeps it inside the face.
    GameObject* option =
        AddPictureSlot(world, "option", glm::vec3(0.0f, kFaceOffsetY, 0.0f), board, 11, 1.2f);
    option->AddComponent<optionEffects_guess>();

    auto* effects = board->AddComponent<ObjectEffects_Guess>();
    effects->shakeSound = world.GetResources().Clip("sfx/shake");
    effects->fallSound = world.GetResources().Clip("sfx/fall");
    effects->audioSource = source;
    effects->controllerScriptObj = controller;
    board->SetActive(false);
    return board;
}

std::vector<GameObject*> AddBoards(World& world, const BoardRow& row, GameObject* controller) {
    std::vector<GameObject*> boards;
    float y = kBeamY - kBoardSize.y * row.scale / 2.0f;
    for (int i = 0; i < row.count; ++i) {
        float x = kStageX + (static_cast<float>(i) - static_cast<float>(row.count - 1) / 2.0f) * row.spacing;
        std::string name = "Board" + std::to_string(row.count) + "_" + std::to_string(i + 1);
        boards.push_back(AddBoard(world, name, glm::vec3(x, y, 0.0f), row.scale, controller));
    }
    return boards;
}

}  // namespace

// Guess: a question on the grass, three to five option boards hanging from the beam above it.
void BuildGuessScene(World& world) {
    Resources& res = world.GetResources();
    AddCamera(world);
    AddBackground(world, "art/bg_guess");

    GameObject* controllerObject = world.Create("GuessController");
    auto* controllerSource = controllerObject->AddComponent<AudioSource>();
    auto* controller = controllerObject->AddComponent<GuessController_DB>();
    controller->celebration = AddTurnCelebration(world);

    GameObject* questionBg = AddSprite(world, "questionBg", "art/question_bg", kQuestionAt, nullptr, 5);
    questionBg->GetComponent<SpriteRenderer>()->SetEnabled(false);

    // Touching the question says it again; the component on it only hides and shows the picture.
    GameObject* question = AddPictureSlot(world, "question", kQuestionAt, nullptr, 6, 2.56f);
    question->AddComponent<BoxCollider>()->size = glm::vec3(2.56f, 2.56f, 1.0f);
    auto* questionButton = question->AddComponent<Button>();
    questionButton->targetGraphic = question->GetComponent<SpriteRenderer>();
    questionButton->AddListener([controller] { controller->PlayQuestionSound(); });
    auto* questionEffects = question->AddComponent<ObjectEffects_Guess>();
    questionEffects->audioSource = controllerSource;
    questionEffects->controllerScriptObj = controllerObject;
    question->SetActive(false);

    Button* speaker = AddButton(world, "Speaker", "art/speaker", kQuestionAt + glm::vec3(-4.3f, 0.0f, 0.0f),
                                glm::vec2(1.5f), nullptr, 20);
    speaker->AddListener([controller] { controller->PlayQuestionSound(); });

    // After a right answer the question moves left and the answer board, off its ropes, comes down beside
    // it with its face level with the question.
    GameObject* questionMark = world.Create("dummyQuestionPosition");
    questionMark->localPosition = kQuestionAt + glm::vec3(-1.7f, 0.0f, 0.0f);
    GameObject* answerMark = world.Create("dummyAnswerPosition");
    answerMark->localPosition = kQuestionAt + glm::vec3(1.7f, 0.3f, 0.0f);

    // The next button, for the grown-up beside a child who is stuck: it praises and moves on.
    Button* next =
        AddButton(world, "Next", "art/btn_next", glm::vec3(5.5f, -3.85f, 0.0f), glm::vec2(1.4f), nullptr, 20);
    ClipRef click = res.Clip("click");
    next->AddListener([controller, controllerSource, click] {
        controllerSource->PlayOneShot(click);
        controller->ReloadLevel();
    });

    GameObject* title =
        AddText(world, "Title", "", glm::vec3(0.0f, -3.95f, 0.0f), 30.0f, glm::vec2(9.0f, 0.7f), nullptr, 20);
    auto* titleText = title->GetComponent<Text>();
    titleText->color = glm::vec4(0.16f, 0.36f, 0.13f, 1.0f);
    titleText->bestFit = true;

    controller->learn3Objects = AddBoards(world, {3, 0.95f, 3.7f}, controllerObject);
    controller->learn4Objects = AddBoards(world, {4, 0.82f, 2.9f}, controllerObject);
    controller->learn5Objects = AddBoards(world, {5, 0.68f, 2.3f}, controllerObject);
    controller->question = question;
    controller->questionBg = questionBg;
    controller->dummyAnswerPosition = answerMark;
    controller->dummyQuestionPosition = questionMark;
    controller->boardWithNoHangings = res.Sprite("art/board_plain");
    controller->audioSource = controllerSource;
    controller->dropSound = res.Clip("sfx/drop");
    controller->titleText = titleText;

    AddOptionsBar(world);
    controller->fadeObj = AddFade(world);

    // Spoken help: the instruction for the kind of question on the first turn of a visit, the question at the
    // start of every turn with the speaker's pulse, again after a quiet while, and the right board's pulse
    // after two misses.
    if (SpokenGuide* guide = AddSpokenGuide(world, "guess", "instructions/guess_picture")) {
        ClipRef pictures = res.Clip("instructions/guess_picture"),
                letters = res.Clip("instructions/guess_letter");
        guide->instruction = [controller, pictures, letters] {
            return controller->questionIsLetter ? pictures : letters;
        };
        guide->listenTo.push_back(controllerSource);
        guide->askEveryTurn = true;
        GameObject* speakerObject = speaker->gameObject;
        guide->askQuestion = [controller, guide, speakerObject] {
            controller->PlayQuestionSound();
            guide->Pulse(speakerObject);
        };
        guide->questionKey = [controller] { return controller->questionString; };
        guide->rightTarget = [](GameObject*) { return lg::Find("correct"); };
    }
}

}  // namespace lg
