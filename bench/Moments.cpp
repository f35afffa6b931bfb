/*
 * Builds the tables of moments that the frame benchmark and the play-through run, with the
 * scripted play that brings a freshly opened scene to each one. A stage finds the scene's
 * controller, reads the live board to pick the right answer and plays it with simulated finger
 * input. Stages that end in a tap or a drop leave the last release queued but not stepped, so the
 * game's response starts in the caller's first frame. The matching, sorting and letter drop stages
 * return early when something they look for is not there.
 */
#include "Moments.h"

#include <cmath>

#include "BenchGame.h"
#include "activities/learn/LearnController_DB.h"
#include "activities/letterdrop/PlayPhonicsController.h"
#include "activities/matching/MatchingBoard.h"
#include "activities/matching/MatchingController.h"
#include "activities/matching/MatchingControllerFreeLine.h"
#include "activities/sorting/SortingController.h"
#include "activities/sorting/VoiceSortingController.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/table/TextCase.h"

namespace lg {
namespace {

// Null when there is no main camera or it lacks the component; the stages below then leave the
// scene as it is.
template <class C>
C* OnCamera() {
    Camera* camera = Camera::Main();
    return camera ? camera->gameObject->GetComponent<C>() : nullptr;
}

// The first match in traversal order, or null. It walks the world on each call, so no pointer is
// kept from one scene load to the next.
template <class C>
C* Anywhere(BenchGame& b) {
    for (GameObject* o : b.GetWorld().Traverse(false))
        if (auto* c = o->GetComponent<C>()) return c;
    return nullptr;
}

// Presses at a point and queues the release, so that the first frame of the moment is the one the tap
// lands in.
void PressForTap(BenchGame& b, glm::vec2 at) {
    b.Game().Down(at);
    // The press gets a frame of its own; the release queued after it is first seen by the next
    // step, which belongs to the caller.
    b.Game().Step();
    b.Game().Up(at);
}

// Presses, moves in steps and queues the release at the end.
void DragForDrop(BenchGame& b, glm::vec2 from, glm::vec2 to, int steps = 10) {
    b.Game().Down(from);
    b.Game().Step();
    for (int i = 1; i <= steps; ++i) {
        // From x 100 to 300 in 10 steps the finger moves to 120, 140 and so on; the last step
        // lands exactly on the target, so the release comes where the finger already is.
        b.Game().Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        b.Game().Step();
    }
    b.Game().Up(to);
}

std::string FirstLetter(const std::string& text) {
    // One folded character, so "Apple" and "apple" compare equal; empty text stays empty.
    return text.empty() ? std::string() : std::string(1, static_cast<char>(FoldCase(text[0])));
}

// Learn: the presentation is over and the last word has been said.
void SettleLearn(BenchGame& b) {
    auto* learn = Anywhere<LearnController_DB>(b);
    // Without a controller the condition cannot hold, and the wait runs to its limit.
    b.Game().AdvanceUntil([&] { return learn && !learn->IsAnimating(); }, 10.0);
    b.Game().Advance(1.1);
    AudioSource* voice = Camera::Main()->gameObject->GetComponent<AudioSource>();
    b.Game().AdvanceUntil([&] { return !voice->IsPlaying(); }, 4.0);
}

// Matching: joins the three pairs of the board; the release of the third is left for the moment.
template <class Controller>
void JoinPairs(BenchGame& b) {
    b.Game().Advance(1.0);
    auto* board = OnCamera<Controller>();
    if (!board) return;
    for (int i = 0; i < 3; ++i) {
        GameObject* letter = board->leftObjects[static_cast<size_t>(i)];
        GameObject* partner = nullptr;
        for (GameObject* picture : board->rightObjects)
            if (SameFirstLetter(SpriteNameOf(picture), SpriteNameOf(letter))) partner = picture;
        if (!partner) return;
        DragForDrop(b, b.Game().ScreenOf(letter), b.Game().ScreenOf(partner), 8);
        // Lets the first two joins play out. After the third nothing is stepped, so its release
        // falls into the first frame of the moment.
        if (i < 2) b.Game().Step(20);
    }
}

// Shelf sorting: every picture onto its own shelf; the drop of the last is left for the moment.
void SortAll(BenchGame& b) {
    b.Game().Advance(1.5);
    auto* shelves = OnCamera<SortingController>();
    if (!shelves) return;
    auto shelfFor = [&](const GameObject* picture) -> GameObject* {
        auto* sprite = picture->GetComponent<SpriteRenderer>();
        for (const char* name : {"top", "middle", "bottom"}) {
            // A picture belongs to the shelf whose label starts with the same letter as the
            // picture's sprite name.
            GameObject* shelf = b.Game().Find(name);
            Text* label = shelf ? shelf->GetComponentInChildren<Text>() : nullptr;
            if (label && sprite && FirstLetter(label->text) == FirstLetter(sprite->SpriteName()))
                return shelf;
        }
        return nullptr;
    };
    // The guard ends the loop if the board stops making progress: 40 rounds that find nothing to
    // pick up wait 40 x 0.2 = 8 seconds of game time.
    for (int guard = 0; guard < 40 && shelves->targetCount > 0; ++guard) {
        GameObject* next = nullptr;
        for (GameObject* picture : shelves->targetObjetcs) {
            auto* hits = picture ? picture->GetComponent<BoxCollider>() : nullptr;
            auto* sprite = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
            // A picture can be dragged only while its collider is on and it is within 7 units of
            // the centre sideways. It also needs a shelf, which is why shelfFor is used unchecked
            // for the drag below.
            if (hits && hits->Enabled() && std::abs(picture->Position().x) < 7.0f && sprite &&
                !sprite->SpriteName().empty() && shelfFor(picture)) {
                next = picture;
                break;
            }
        }
        if (!next) {
            b.Game().Advance(0.2);
            continue;
        }
        DragForDrop(b, b.Game().ScreenOf(next), b.Game().ScreenOf(shelfFor(next)->Position()));
        // The release is queued but not stepped, so the count still includes the picture just
        // dragged: 1 means that it was the last, and its drop is left for the caller.
        if (shelves->targetCount == 1) return;
        b.Game().Step();
        b.Game().Advance(0.6);
    }
}

// Voice sorting: the first four letters answered; the tap on the fifth is left for the moment.
void AnswerFive(BenchGame& b) {
    auto* voice = OnCamera<VoiceSortingController>();
    if (!voice) return;
    for (int answered = 0; answered < 5; ++answered) {
        // A question has to be set before its letter can be looked for.
        b.Game().AdvanceUntil([&] { return !voice->currentQuestion.empty(); }, 3.0);
        GameObject* right = nullptr;
        // Pictures already in the basket are passed over, so a letter answered before is not
        // tapped again.
        for (GameObject* picture : voice->phonicObjects)
            if (picture->Parent() != voice->basket && FirstLetter(picture->name) == voice->currentQuestion)
                right = picture;
        if (!right) return;
        if (answered == 4) {
            PressForTap(b, b.Game().ScreenOf(right));
            return;
        }
        size_t left = voice->currentPhonicList.size();
        b.Game().Tap(right);
        // The list getting shorter shows that the tap was taken as an answer; only then does the
        // next round look for a question.
        b.Game().AdvanceUntil([&] { return voice->currentPhonicList.size() < left; }, 3.0);
        b.Game().Step();
    }
}

// Letter drop: three letters on their pictures (their hangers swing), then the finger takes the fourth.
void DropThreeAndPress(BenchGame& b) {
    b.Game().Advance(1.5);
    auto pictureOf = [&](const std::string& letter) -> GameObject* {
        for (int k = 1; k <= 4; ++k) {
            GameObject* picture = b.Game().Find("Picture" + std::to_string(k));
            auto* image = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
            if (image && EqualsIgnoreCase(image->SpriteName().substr(0, 1), letter)) return picture;
        }
        return nullptr;
    };
    for (int i = 0; i < 3; ++i) {
        // Looked up anew each round, and again for the last press, so no pointer is kept across
        // the frames a drag steps through.
        GameObject* letter = b.Game().Find("Letter");
        Text* text = letter ? letter->GetComponent<Text>() : nullptr;
        GameObject* picture = text ? pictureOf(text->text) : nullptr;
        if (!picture) return;
        b.Game().Drag(b.Game().ScreenOf(letter), b.Game().ScreenOf(picture), 6);
        b.Game().Step(2);
    }
    // No release follows: the finger stays down while CircleFinger moves it, until LiftFinger ends
    // the drag.
    b.Game().Down(b.Game().ScreenOf(b.Game().Find("Letter")));
    b.Game().Step();
}

// The finger goes round in a circle over the pictures, once every two seconds.
void CircleFinger(BenchGame& b, int f) {
    // 120 frames make one turn: frame 0 is at (940, 330), frame 30 at (640, 480). The 150 frames
    // of the letter drop moment are a turn and a quarter.
    float a = static_cast<float>(f) * 6.2831853f / 120.0f;
    b.Game().Move(glm::vec2(640.0f + 300.0f * std::cos(a), 330.0f + 150.0f * std::sin(a)));
}

void LiftFinger(BenchGame& b) {
    // Releases outside the circle, whose y runs from 180 to 480, and steps once so that the game
    // sees the release before the caller goes on.
    b.Game().Up(glm::vec2(640.0f, 700.0f));
    b.Game().Step();
}

// A stage that only lets time pass.
std::function<void(BenchGame&)> After(double seconds) {
    // The seconds are captured by value, since the function is kept in a table long after this
    // call has returned.
    return [seconds](BenchGame& b) { b.Game().Advance(seconds); };
}

}  // namespace

const std::vector<Moment>& RestMoments() {
    // Built on the first call, which FrameBench makes while its own statics are being initialised,
    // before main. FrameBench also keeps pointers to the elements, so the list must not change
    // once built.
    static const std::vector<Moment> moments = {
        {.label = "MainMenu/rest", .scene = "MainMenu", .stage = After(5.0)},
        {.label = "Learn_DB/rest", .scene = "Learn_DB", .stage = SettleLearn},
        {.label = "Guess_DB/rest", .scene = "Guess_DB", .stage = After(4.0)},
        {.label = "MatchingStraightLine/rest", .scene = "MatchingStraightLine", .stage = After(2.0)},
        {.label = "MatchingFreeLine/rest", .scene = "MatchingFreeLine", .stage = After(3.0)},
        {.label = "ShelfSorting_1/rest", .scene = "ShelfSorting_1", .stage = After(3.0)},
        {.label = "ShelfSorting_2/rest", .scene = "ShelfSorting_2", .stage = After(3.0)},
        {.label = "VoiceSort/rest", .scene = "VoiceSort", .stage = After(6.0)},
        {.label = "LetterDrop/rest", .scene = "LetterDrop", .stage = After(3.0)},
    };
    return moments;
}

const std::vector<Moment>& BusyMoments() {
    static const std::vector<Moment> moments = {
        {.label = "MainMenu/boards-swing-in", .scene = "MainMenu", .stage = After(0.0), .frames = 120},
        {.label = "Learn_DB/zoomed",
         .scene = "Learn_DB",
         .stage =
             [](BenchGame& b) {
                 SettleLearn(b);
                 auto* learn = Anywhere<LearnController_DB>(b);
                 // The zoom starts with this release, in the first frame of the moment.
                 PressForTap(b, b.Game().ScreenOf(learn->learnObjects[0]));
             },
         .over =
             [](BenchGame& b) {
                 auto* learn = Anywhere<LearnController_DB>(b);
                 // Still false before the tap has landed, which would read as over; both callers
                 // therefore ask only from the second frame on.
                 return !learn || !learn->IsAnimating();
             }},
        {.label = "Guess_DB/answer",
         .scene = "Guess_DB",
         .stage =
             [](BenchGame& b) {
                 b.Game().Advance(2.0);
                 PressForTap(b, b.Game().ScreenOf(b.Game().Find("correct")));
             },
         .frames = 900},
        {.label = "MatchingStraightLine/sparkle",
         .scene = "MatchingStraightLine",
         .stage = JoinPairs<MatchingController>,
         .frames = 900},
        {.label = "MatchingFreeLine/sparkle",
         .scene = "MatchingFreeLine",
         .stage = JoinPairs<MatchingControllerFreeLine>,
         .frames = 900},
        {.label = "ShelfSorting_1/end-shake", .scene = "ShelfSorting_1", .stage = SortAll, .frames = 900},
        {.label = "ShelfSorting_2/end-shake", .scene = "ShelfSorting_2", .stage = SortAll, .frames = 900},
        {.label = "VoiceSort/cart-drives-off", .scene = "VoiceSort", .stage = AnswerFive, .frames = 900},
        {.label = "LetterDrop/drag-swinging",
         .scene = "LetterDrop",
         .stage = DropThreeAndPress,
         .frames = 150,
         .drive = CircleFinger,
         .finish = LiftFinger},
    };
    return moments;
}

}  // namespace lg
