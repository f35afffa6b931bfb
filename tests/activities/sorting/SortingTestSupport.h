#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "activities/sorting/SortingController.h"
#include "activities/sorting/VoiceSortingController.h"
#include "activities/sorting/drag_me.h"
#include "data/DataFeed.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "support/GameTest.h"

namespace lg {

// The lower-case first letter of a word or label.
inline std::string FirstLetter(const std::string& text) {
    if (text.empty()) return {};
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))));
}

// Shared by both sorting screens: start-up, the letter case, the screen, and what was heard.
class SortingTest : public GameTest {
  protected:
    void OpenScene(const std::string& scene, bool upperCase = false) {
        Launch();
        DataFeed::isUpperCase = upperCase;
        Game().Open(scene);
    }

    // The clips heard after a time whose path begins with a prefix.
    std::vector<std::string> Heard(const std::string& prefix, double since = 0.0) const {
        std::vector<std::string> found;
        for (const PlayRecord& play : game->Plays())
            if (play.time > since && play.path.rfind(prefix, 0) == 0) found.push_back(play.path);
        return found;
    }

    // How many times a line was written to the log.
    static int LogCount(const std::string& line) {
        const auto& lines = Log::Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

// The shelf screen played as a child plays it: drag pictures from the row onto the shelves.
class ShelfSortingTest : public SortingTest {
  protected:
    SortingController* Controller() const {
        Camera* camera = Camera::Main();
        return camera ? camera->gameObject->GetComponent<SortingController>() : nullptr;
    }
    GameObject* Picture(int i) const { return Controller()->targetObjetcs[static_cast<size_t>(i)]; }
    drag_me* Drag(const GameObject* picture) const { return picture->GetComponent<drag_me>(); }

    // The word a picture shows, or empty.
    static std::string Word(const GameObject* picture) {
        auto* sprite = picture->GetComponent<SpriteRenderer>();
        return sprite ? sprite->SpriteName() : std::string();
    }
    GameObject* Shelf(const std::string& name) const { return game->Find(name); }
    static Text* Label(const GameObject* shelf) { return shelf->GetComponentInChildren<Text>(); }

    // The shelf whose letter the picture's word begins with, and one whose letter it does not.
    GameObject* RightShelf(const GameObject* picture) const {
        for (const char* name : {"top", "middle", "bottom"})
            if (FirstLetter(Label(Shelf(name))->text) == FirstLetter(Word(picture))) return Shelf(name);
        return nullptr;
    }
    GameObject* WrongShelf(const GameObject* picture) const {
        for (const char* name : {"top", "middle", "bottom"})
            if (FirstLetter(Label(Shelf(name))->text) != FirstLetter(Word(picture))) return Shelf(name);
        return nullptr;
    }

    // The pictures a child can pick up now: in view, with their hit area on, not moving.
    std::vector<GameObject*> Loose() const {
        std::vector<GameObject*> found;
        for (GameObject* picture : Controller()->targetObjetcs) {
            auto* hits = picture->GetComponent<BoxCollider>();
            if (hits && hits->Enabled() && std::abs(picture->Position().x) < 7.0f && !Word(picture).empty())
                found.push_back(picture);
        }
        return found;
    }

    // Presses a picture, drags it in ten steps to a world point and lets go there.
    void DragTo(GameObject* picture, const glm::vec3& point) {
        Game().Drag(Game().ScreenOf(picture), Game().ScreenOf(point), 10);
    }
    // Drops a picture on the centre of its own shelf and lets it settle there.
    void SortRight(GameObject* picture) {
        DragTo(picture, RightShelf(picture)->Position());
        Game().Advance(0.6);
    }
};

// The voice-sorting screen: touch pictures and the speaker, watch the cart.
class VoiceSortingTest : public SortingTest {
  protected:
    VoiceSortingController* Controller() const {
        Camera* camera = Camera::Main();
        return camera ? camera->gameObject->GetComponent<VoiceSortingController>() : nullptr;
    }
    std::vector<GameObject*> Pictures() const { return Controller()->phonicObjects; }
    GameObject* Cart() const { return Controller()->basket; }
    GameObject* Speaker() const { return game->Find("speaker"); }

    // Opens the screen and waits for the first question.
    void OpenAndWaitForQuestion(bool upperCase = false) {
        OpenScene("VoiceSort", upperCase);
        ASSERT_TRUE(Game().AdvanceUntil([&] { return !Controller()->currentQuestion.empty(); }, 2.0));
    }

    // The picture that answers the question, outside the cart.
    GameObject* RightPicture() const {
        for (GameObject* picture : Pictures())
            if (picture->Parent() != Cart() && FirstLetter(picture->name) == Controller()->currentQuestion)
                return picture;
        return nullptr;
    }
    GameObject* WrongPicture() const {
        for (GameObject* picture : Pictures())
            if (picture->Parent() != Cart() && FirstLetter(picture->name) != Controller()->currentQuestion)
                return picture;
        return nullptr;
    }
    // Taps the right picture and waits until the next question has been asked.
    void AnswerAndWaitForNext() {
        size_t left = Controller()->currentPhonicList.size();
        Game().Tap(RightPicture());
        Game().AdvanceUntil([&] { return Controller()->currentPhonicList.size() < left; }, 2.0);
        Game().Step();
    }
};

}  // namespace lg
