#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/learn/LearnController_DB.h"
#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "support/GameTest.h"

namespace lg {

// The Learn screen as a child meets it: open it on a letter, watch the presentation, tap a picture or the
// letter, listen.
class LearnTest : public GameTest {
  protected:
    // Opens the Learn screen on a letter after start-up, as the menu does; the time of the load is kept.
    void OpenLearn(int letterIndex, bool upperCase = false) {
        if (!launched) Launch();
        launched = true;
        DataFeed::phonicLetterIndex = letterIndex;
        DataFeed::isUpperCase = upperCase;
        openedAt = Game().Now();
        Game().Open("Learn_DB");
    }

    LearnController_DB* Controller() {
        for (GameObject* o : GetWorld().Traverse(false))
            if (auto* c = o->GetComponent<LearnController_DB>()) return c;
        return nullptr;
    }
    GameObject* Picture(int i) { return Controller()->learnObjects[static_cast<size_t>(i)]; }
    Text* Caption(int i) { return Controller()->learnObjectsText[static_cast<size_t>(i)]; }
    GameObject* Letter() { return Controller()->learnObject; }
    Text* LetterText() { return Letter()->GetComponent<Text>(); }
    GameObject* Overlay() { return Controller()->fadeImage; }
    float OverlayAlpha() { return Overlay()->GetComponent<SpriteRenderer>()->color.a; }
    AudioSource* Narration() { return Camera::Main()->gameObject->GetComponent<AudioSource>(); }

    // The length of the letter's phonic sound as loaded (0 with placeholder content).
    double PhonicLength() {
        std::string letter = DataFeed::PHONIC_LETTERS[static_cast<size_t>(DataFeed::phonicLetterIndex)];
        return GetWorld().GetResources().Clip("words/" + letter)->length;
    }

    // Steps until the presentation is over and taps are accepted; false when it never ends.
    bool WaitForIdle(double maxSeconds = 8.0) {
        return Game().AdvanceUntil([&] { return !Controller()->IsAnimating(); }, maxSeconds);
    }
    // After the presentation: the last picture has landed and the last word has been said.
    void Settle() {
        ASSERT_TRUE(WaitForIdle());
        Game().Advance(1.05);
        ASSERT_TRUE(Game().AdvanceUntil([&] { return !Narration()->IsPlaying(); }, 3.0));
    }

    // The index of the picture showing a word, or -1.
    int PictureOf(const std::string& word) {
        for (int i = 0; i < 3; ++i)
            if (Picture(i)->name == word) return i;
        return -1;
    }

    // The clips the narration source (the camera's) started since a time.
    struct Heard {
        double time;
        std::string path;
    };
    std::vector<Heard> NarrationSince(double since) {
        std::vector<Heard> heard;
        for (const PlayRecord& r : Game().Plays())
            if (r.source == "Main Camera" && r.time >= since - 1e-9) heard.push_back({r.time, r.path});
        return heard;
    }
    std::vector<std::string> PathsSince(double since) {
        std::vector<std::string> paths;
        for (const Heard& h : NarrationSince(since)) paths.push_back(h.path);
        return paths;
    }

    // Taps an object where it shows and returns the time of the tap (the frame of the release, whose clock
    // reads the time the game shows once the tap has returned).
    double TapAt(const GameObject* object) {
        Game().Tap(object);
        return Game().Now();
    }
    // Steps until a time since the start of the run.
    void AdvanceTo(double time) {
        if (time > Game().Now()) Game().Advance(time - Game().Now());
    }

    // One frame of the headless game, and one pixel of the screen's canvas in world units.
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kCanvasPixel = 10.0f / 720.0f;

    bool launched = false;
    double openedAt = 0.0;
};

// Near-equality of points and scales, with a message that shows both.
inline ::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    if (glm::distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

}  // namespace lg
