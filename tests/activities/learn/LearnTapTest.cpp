#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LearnTestSupport.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"

namespace lg {
namespace {

// Where everything rests once the presentation is over.
struct RestingLayout {
    std::vector<glm::vec3> pictures, pictureScales, captions;
    glm::vec3 letter{0.0f}, letterScale{0.0f};
};

class LearnTapTest : public LearnTest {
  protected:
    // Opens a letter and waits until the pictures have landed and the last word is said.
    void OpenAndSettle(int letter = 0) {
        OpenLearn(letter);
        Settle();
        for (int i = 0; i < 3; ++i) {
            rest.pictures.push_back(Picture(i)->Position());
            rest.pictureScales.push_back(Picture(i)->localScale);
            rest.captions.push_back(Caption(i)->gameObject->Position());
        }
        rest.letter = Letter()->Position();
        rest.letterScale = Letter()->localScale;
    }

    // The time the return to rest ends after a picture tap at time t: the narration's sound and word, then
    // eleven steps of the overlay 0.03 apart.
    double IdleAfterPictureTap(double t) { return t + 0.6 + PhonicLength() + 1.8 + 0.33; }

    // Waits until a tapped picture has come back and its return tweens have ended.
    void WaitForRest() {
        ASSERT_TRUE(WaitForIdle(6.0));
        Game().Advance(0.1);
    }

    void ExpectAtRest(const std::string& when) {
        EXPECT_FALSE(Overlay()->ActiveSelf()) << when;
        for (int i = 0; i < 3; ++i) {
            size_t k = static_cast<size_t>(i);
            EXPECT_TRUE(Near(Picture(i)->Position(), rest.pictures[k])) << when << ", picture " << i;
            EXPECT_TRUE(Near(Picture(i)->localScale, rest.pictureScales[k])) << when << ", picture " << i;
            EXPECT_NEAR(std::remainder(Picture(i)->AngleZ(), 360.0f), 0.0f, 0.05f)
                << when << ", picture " << i;
            EXPECT_TRUE(Near(Caption(i)->gameObject->Position(), rest.captions[k]))
                << when << ", caption " << i;
            EXPECT_TRUE(Near(Caption(i)->gameObject->localScale, glm::vec3(0.5f)))
                << when << ", caption " << i;
        }
        EXPECT_TRUE(Near(Letter()->Position(), rest.letter)) << when;
        EXPECT_TRUE(Near(Letter()->localScale, rest.letterScale)) << when;
    }

    // Index in the last frame's draw calls of the first call that matches.
    int DrawIndex(DrawRecord::Kind kind, const std::string& what) {
        const auto& frame = Game().Recorder()->LastFrame();
        for (size_t i = 0; i < frame.size(); ++i)
            if (frame[i].kind == kind && frame[i].what == what) return static_cast<int>(i);
        return -1;
    }

    RestingLayout rest;
};

// Zoomed: the picture at the zoom anchor at 1.7 times its size, the caption at the caption anchor at 0.75,
// the letter at its anchor 1.1 times larger; the overlay is dark and drawn over everything on the screen but
// those three. Several taps in a row, on different pictures and twice on the same one.
TEST_F(LearnTapTest, ZoomBringsPictureCaptionAndLetterAboveTheDarkOverlay) {
    OpenAndSettle(0);
    const glm::vec3 zoomAt = Controller()->dummyObject->Position();
    const glm::vec3 letterAt = Controller()->dummyPhonic->Position();
    const glm::vec3 captionAt = Controller()->objectName->gameObject->Position();
    for (int j : {1, 0, 2, 2}) {
        const std::string word = Picture(j)->name;
        const double t = TapAt(Picture(j));
        ASSERT_TRUE(Overlay()->ActiveSelf()) << word;
        // The zoom's tweens are over and the bounce has not begun.
        AdvanceTo(t + 0.51);
        EXPECT_TRUE(Near(Picture(j)->Position(), zoomAt)) << word;
        EXPECT_TRUE(Near(Picture(j)->localScale, rest.pictureScales[static_cast<size_t>(j)] * 1.7f)) << word;
        EXPECT_TRUE(Near(Caption(j)->gameObject->Position(), captionAt)) << word;
        EXPECT_TRUE(Near(Caption(j)->gameObject->localScale, glm::vec3(0.75f))) << word;
        EXPECT_TRUE(Near(Letter()->Position(), letterAt)) << word;
        EXPECT_TRUE(Near(Letter()->localScale, rest.letterScale * 1.1f)) << word;
        EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f) << word;

        int overlay = DrawIndex(DrawRecord::Kind::Sprite, "veil");
        ASSERT_GE(overlay, 0) << word;
        // The caption's plate lies on the veil, under the caption.
        int plate = DrawIndex(DrawRecord::Kind::Sprite, "caption_plate");
        EXPECT_GT(plate, overlay) << word;
        EXPECT_LT(plate, DrawIndex(DrawRecord::Kind::Text, Caption(j)->text)) << word;
        EXPECT_GT(DrawIndex(DrawRecord::Kind::Sprite, word), overlay) << word;
        EXPECT_GT(DrawIndex(DrawRecord::Kind::Text, "Aa"), overlay) << word;
        EXPECT_GT(DrawIndex(DrawRecord::Kind::Text, Caption(j)->text), overlay) << word;
        for (int i = 0; i < 3; ++i) {
            if (i == j) continue;
            EXPECT_LT(DrawIndex(DrawRecord::Kind::Sprite, Picture(i)->name), overlay) << word;
            EXPECT_LT(DrawIndex(DrawRecord::Kind::Text, Caption(i)->text), overlay) << word;
        }
        for (const char* below : {"card", "btn_prev", "btn_next", "btn_home", "btn_letters", "bg_learn"})
            EXPECT_LT(DrawIndex(DrawRecord::Kind::Sprite, below), overlay) << word << " " << below;
        WaitForRest();
        ExpectAtRest("after " + word);
    }
}

// The overlay darkens in tenths every 0.03 from the tap and lightens the same way when the screen comes back;
// taps are accepted 0.03 after its last step.
TEST_F(LearnTapTest, OverlayDarkensAndLightensInElevenStepsThreeHundredthsApart) {
    OpenAndSettle(4);
    const double t = TapAt(Picture(0));
    std::vector<std::pair<double, float>> steps{{t, OverlayAlpha()}};
    double inactiveAt = -1.0;
    while (Game().Now() < t + 5.0 && inactiveAt < 0.0) {
        Game().Step();
        double now = Game().Now();
        if (!Overlay()->ActiveSelf())
            inactiveAt = now;
        else if (OverlayAlpha() != steps.back().second)
            steps.push_back({now, OverlayAlpha()});
    }
    ASSERT_EQ(steps.size(), 21u) << "ten steps up from 0 and ten back down";
    for (int k = 0; k <= 10; ++k) {
        EXPECT_NEAR(steps[static_cast<size_t>(k)].second, 0.1f * static_cast<float>(k), 1e-5f) << k;
        EXPECT_NEAR(steps[static_cast<size_t>(k)].first - t, 0.03 * k, kFrame) << k;
    }
    const double back = steps[11].first - 0.03 * 1;
    EXPECT_NEAR(back - t, 0.6 + PhonicLength() + 1.8, 1.01 * kFrame) << "the return starts after the word";
    for (int k = 1; k <= 10; ++k) {
        EXPECT_NEAR(steps[static_cast<size_t>(10 + k)].second, 1.0f - 0.1f * static_cast<float>(k), 1e-5f);
        EXPECT_NEAR(steps[static_cast<size_t>(10 + k)].first - back, 0.03 * k, kFrame) << k;
    }
    EXPECT_NEAR(inactiveAt - back, 0.33, kFrame);
    EXPECT_FALSE(Controller()->IsAnimating());
}

// A picture tap says the letter's sound 0.6 later and the word after it, both on the narration source, and
// nothing else; the screen is back and accepts taps 1.8 after the word, once the overlay has lightened.
TEST_F(LearnTapTest, PictureTapSaysTheSoundThenTheWordAndTheScreenComesBack) {
    OpenAndSettle(0);
    const std::string word = Picture(2)->name;
    const double t = TapAt(Picture(2));
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Controller()->IsAnimating(); }, 6.0));
    EXPECT_NEAR(Game().Now(), IdleAfterPictureTap(t), 1.01 * kFrame);

    std::vector<Heard> heard = NarrationSince(t);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].path, "words/a");
    EXPECT_NEAR(heard[0].time - t, 0.6, kFrame);
    EXPECT_EQ(heard[1].path, "words/" + word);
    EXPECT_NEAR(heard[1].time - t, 0.6 + PhonicLength(), 1.01 * kFrame);

    WaitForRest();
    ExpectAtRest("after the tap");
    // Accepted again.
    double again = TapAt(Picture(2));
    EXPECT_TRUE(Overlay()->ActiveSelf());
    Game().Advance(0.7);
    EXPECT_EQ(PathsSince(again), std::vector<std::string>{"words/a"});
}

// Every picture comes back to its place and size with its caption, and the letter to where it stood, over
// enough taps that each of the five animations has run.
TEST_F(LearnTapTest, EverythingComesBackToItsPlaceAfterEachTap) {
    OpenAndSettle(1);
    for (int tap = 0; tap < 15; ++tap) {
        int j = tap % 3;
        TapAt(Picture(j));
        ASSERT_TRUE(Controller()->IsAnimating()) << tap;
        WaitForRest();
        ExpectAtRest("tap " + std::to_string(tap) + " on " + Picture(j)->name);
    }
}

// Taps are accepted a second before the last picture has landed: tapped at once, it still goes back to
// its own place on its card, not to where it was caught in flight.
TEST_F(LearnTapTest, LastPictureTappedWhileStillLandingGoesBackToItsOwnPlace) {
    DataFeed::phonicLetterIndex = 0;
    Launch();
    launched = true;
    GetWorld().Scenes().LoadNow(GetWorld().Scenes().IndexOf("Learn_DB"));
    const glm::vec3 place = Picture(2)->Position();
    ASSERT_TRUE(WaitForIdle());
    // Let the last word end so that the tap is accepted.
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Narration()->IsPlaying(); }, 1.0));
    ASSERT_GT(glm::distance(Picture(2)->Position(), place), 0.01f) << "still landing";
    TapAt(Picture(2));
    ASSERT_TRUE(Overlay()->ActiveSelf());
    WaitForRest();
    EXPECT_TRUE(Near(Picture(2)->Position(), place));
}

// The bounce: thirteen passes 0.05 apart that lift the picture by up to 8 canvas pixels and stretch it by up
// to an eighth, then 0.3 to settle where it began.
TEST_F(LearnTapTest, BounceLiftsUpToEightCanvasPixelsAndStretchesThenSettles) {
    OpenAndSettle(0);
    GameObject* picture = Picture(1);
    const double t = TapAt(picture);
    AdvanceTo(t + 0.51);
    const glm::vec3 base = picture->Position();
    const glm::vec3 scale = picture->localScale;
    float highest = 0.0f, stretch = 0.0f;
    while (Game().Now() < t + 1.2) {
        Game().Step();
        EXPECT_NEAR(picture->Position().x, base.x, 1e-4f);
        EXPECT_NEAR(picture->localScale.x, scale.x, 1e-5f);
        float lift = (picture->Position().y - base.y) / kCanvasPixel;
        EXPECT_GE(lift, -1e-3f);
        EXPECT_LE(lift, 8.0f + 1e-3f);
        highest = std::max(highest, lift);
        stretch = std::max(stretch, picture->localScale.y - scale.y);
    }
    // |sin| over the 0.65 of the bounce reaches at least sin(1.15).
    EXPECT_GT(highest, 7.2f);
    EXPECT_GT(stretch, 0.11f);
    EXPECT_LE(stretch, 0.125f + 1e-5f);
    AdvanceTo(t + 1.51);
    EXPECT_TRUE(Near(picture->Position(), base));
    EXPECT_TRUE(Near(picture->localScale, scale));
}

// What a zoomed picture did between the end of the bounce and the return: which of the five animations.
enum class Animation { Zoom, TurnOneWay, TurnOtherWay, Shake, Bounce, None };

TEST_F(LearnTapTest, EachOfTheFiveAnimationsComesUpAboutAsOftenAndTheTurnsGoOppositeWays) {
    OpenAndSettle(6);
    std::map<Animation, int> counts;
    std::map<Animation, float> turned;
    const int taps = 100;
    for (int tap = 0; tap < taps; ++tap) {
        GameObject* picture = Picture(tap % 3);
        const double t = TapAt(picture);
        AdvanceTo(t + 1.51);
        const glm::vec3 base = picture->Position();
        const glm::vec3 scale = picture->localScale;
        float turn = 0.0f, angle = picture->AngleZ(), moved = 0.0f, grown = 0.0f, stretched = 0.0f,
              lifted = 0.0f;
        while (Game().Now() < t + 2.45) {
            Game().Step();
            // Unwrap the angle from frame to frame to follow a whole turn.
            turn += std::remainder(picture->AngleZ() - angle, 360.0f);
            angle = picture->AngleZ();
            moved = std::max(moved, std::abs(picture->Position().x - base.x));
            lifted = std::max(lifted, std::abs(picture->Position().y - base.y));
            grown = std::max(grown, std::abs(picture->localScale.x - scale.x));
            stretched = std::max(stretched, std::abs(picture->localScale.y - scale.y));
        }
        Animation seen = Animation::None;
        if (std::abs(turn) > 300.0f) {
            seen = turn > 0 ? Animation::TurnOneWay : Animation::TurnOtherWay;
            EXPECT_NEAR(std::abs(turn), 360.0f, 1.0f) << "one whole turn";
            turned[seen] = turn;
        } else if (moved > 0.5f * kCanvasPixel) {
            seen = Animation::Shake;
            EXPECT_LE(moved, 7.0f * kCanvasPixel + 1e-4f);
            EXPECT_LE(lifted, 7.0f * kCanvasPixel + 1e-4f);
        } else if (grown > 0.01f) {
            seen = Animation::Zoom;
            EXPECT_LT(stretched, grown + 0.3f);
        } else if (stretched > 0.05f) {
            seen = Animation::Bounce;
            EXPECT_LE(lifted, 8.0f * kCanvasPixel + 1e-4f);
        }
        ASSERT_NE(seen, Animation::None) << "tap " << tap;
        ++counts[seen];
        WaitForRest();
    }
    for (Animation a : {Animation::Zoom, Animation::TurnOneWay, Animation::TurnOtherWay, Animation::Shake,
                        Animation::Bounce}) {
        EXPECT_GE(counts[a], 8) << static_cast<int>(a);
        EXPECT_LE(counts[a], 34) << static_cast<int>(a);
    }
    EXPECT_GT(turned[Animation::TurnOneWay], 0.0f);
    EXPECT_LT(turned[Animation::TurnOtherWay], 0.0f);
}

// Taps while the pictures come in change nothing: no zoom, no letter name, no pulse.
TEST_F(LearnTapTest, TapsDuringThePresentationAreRefused) {
    OpenLearn(2);
    const double start = openedAt, phonic = PhonicLength();
    AdvanceTo(start + 1.0);
    TapAt(Letter());
    AdvanceTo(start + 0.4 + phonic + 1.5);
    TapAt(Picture(0));
    EXPECT_FALSE(Overlay()->ActiveSelf());
    AdvanceTo(start + 0.4 + phonic + 2.6);
    TapAt(Picture(1));
    TapAt(Letter());
    EXPECT_FALSE(Overlay()->ActiveSelf());
    ASSERT_TRUE(WaitForIdle());
    Game().Advance(1.0);
    std::vector<std::string> heard = PathsSince(start);
    ASSERT_EQ(heard.size(), 4u) << "only the presentation's sound and three words";
    EXPECT_EQ(heard[0], "words/c");
    EXPECT_FALSE(Overlay()->ActiveSelf());
    EXPECT_TRUE(Near(Letter()->localScale, glm::vec3(0.55f)));
}

// While a picture is zoomed, a second tap on it, a tap on the letter and a tap where another picture rests
// (under the overlay) all do nothing: the narration and the return go on as if they had not come.
TEST_F(LearnTapTest, TapsWhileZoomedAreRefused) {
    OpenAndSettle(0);
    const std::string word = Picture(0)->name;
    const glm::vec2 otherPlace = Game().ScreenOf(Picture(2));
    const double t = TapAt(Picture(0));
    for (double at : {0.3, 1.0, 2.0, 0.6 + PhonicLength() + 1.9}) {
        AdvanceTo(t + at);
        TapAt(Picture(0));
        TapAt(Letter());
        Game().Tap(otherPlace);
        EXPECT_TRUE(Near(Picture(2)->Position(), rest.pictures[2])) << at;
        EXPECT_TRUE(Near(Picture(2)->localScale, rest.pictureScales[2])) << at;
    }
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Controller()->IsAnimating(); }, 6.0));
    EXPECT_NEAR(Game().Now(), IdleAfterPictureTap(t), 1.01 * kFrame);
    EXPECT_EQ(PathsSince(t), (std::vector<std::string>{"words/a", "words/" + word}));
    WaitForRest();
    ExpectAtRest("after the zoom");
}

// A letter tap says the letter's name at once and pulses the letter for 1.5; taps on the letter or a picture
// during the pulse do nothing, and the letter is back at its size when the next tap is accepted.
TEST_F(LearnTapTest, LetterTapSaysTheNameAndPulsesAndRefusesTapsUntilThePulseEnds) {
    OpenAndSettle(7);
    const double t = TapAt(Letter());
    std::vector<Heard> heard = NarrationSince(t);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].path, "alphabets/h");
    EXPECT_NEAR(heard[0].time, t, 1e-6);

    float pulse = 0.0f;
    for (double at : {0.4, 0.75, 1.1, 1.4}) {
        while (Game().Now() < t + at) {
            Game().Step();
            pulse = std::max(pulse, std::abs(Letter()->localScale.x - rest.letterScale.x));
        }
        EXPECT_TRUE(Controller()->IsAnimating()) << at;
        TapAt(Letter());
        TapAt(Picture(1));
        EXPECT_FALSE(Overlay()->ActiveSelf()) << at;
    }
    EXPECT_GT(pulse, 0.05f) << "the letter pulses";
    EXPECT_EQ(PathsSince(t).size(), 1u) << "no second name";
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Controller()->IsAnimating(); }, 1.0));
    EXPECT_NEAR(Game().Now(), t + 1.5, 1.01 * kFrame);
    EXPECT_TRUE(Near(Letter()->localScale, rest.letterScale));
    EXPECT_TRUE(Near(Letter()->Position(), rest.letter));
    double again = TapAt(Letter());
    EXPECT_EQ(PathsSince(again), std::vector<std::string>{"alphabets/h"});
}

// While the narration source is speaking, a picture tap does nothing and a letter tap pulses the letter
// without its name; once the source is quiet, a picture tap is accepted.
TEST_F(LearnTapTest, WhileTheNarrationPlaysPicturesAreRefusedAndTheLetterPulsesSilently) {
    OpenAndSettle(0);
    ClipRef other = GetWorld().GetResources().Clip("praise/praise_01");
    if (other->length < 0.3) GTEST_SKIP() << "needs the built content";
    const double start = Game().Now();
    Narration()->PlayOneShot(other);
    TapAt(Picture(1));
    EXPECT_FALSE(Overlay()->ActiveSelf());
    EXPECT_FALSE(Controller()->IsAnimating());
    TapAt(Letter());
    EXPECT_TRUE(Controller()->IsAnimating()) << "the letter pulses";
    float pulse = 0.0f;
    ASSERT_TRUE(Game().AdvanceUntil(
        [&] {
            pulse = std::max(pulse, std::abs(Letter()->localScale.x - rest.letterScale.x));
            return !Controller()->IsAnimating();
        },
        2.0));
    EXPECT_GT(pulse, 0.05f) << "the letter pulses";
    EXPECT_EQ(PathsSince(start), std::vector<std::string>{"praise/praise_01"}) << "no letter name";
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Narration()->IsPlaying(); }, 2.0));
    TapAt(Picture(1));
    EXPECT_TRUE(Overlay()->ActiveSelf());
}

// When something else speaks on the narration source at the moment the sound and word are due, they are
// left out; the zoomed picture still goes back on the same timeline and taps work again.
TEST_F(LearnTapTest, SkippedNarrationStillReturnsToRestAndAcceptsTaps) {
    OpenAndSettle(0);
    ClipRef other = GetWorld().GetResources().Clip("words/x-ray fish");
    if (other->length < 0.4) GTEST_SKIP() << "needs the built content";
    const std::string word = Picture(1)->name;
    const double t = TapAt(Picture(1));
    AdvanceTo(t + 0.3);
    Narration()->PlayOneShot(other);

    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Controller()->IsAnimating(); }, 8.0))
        << "the screen must not stay zoomed";
    EXPECT_NEAR(Game().Now(), IdleAfterPictureTap(t), 1.01 * kFrame);
    EXPECT_EQ(PathsSince(t), std::vector<std::string>{"words/x-ray fish"}) << "neither sound nor word";
    WaitForRest();
    ExpectAtRest("after the skipped narration");

    const double again = TapAt(Picture(1));
    EXPECT_TRUE(Overlay()->ActiveSelf());
    ASSERT_TRUE(WaitForIdle(6.0));
    EXPECT_EQ(PathsSince(again), (std::vector<std::string>{"words/a", "words/" + word}));
}

}  // namespace
}  // namespace lg
