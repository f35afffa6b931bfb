#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Scenes.h"
#include "scenes/SceneKit.h"
#include "shell/AudioObjectScript.h"
#include "support/GameTest.h"

namespace lg {
namespace {

// The shared voice on a plain screen, after start-up.
class AudioObjectScriptTest : public GameTest {
  protected:
    AudioObjectScript* OpenQuietScreen() {
        GetWorld().Scenes().Add("Quiet", [](World& world) { AddCamera(world); });
        OpenFromMenu("Quiet");
        Game().ClearPlays();
        AudioObjectScript* voice = AudioObjectScript::Find();
        EXPECT_NE(voice, nullptr);
        return voice;
    }
    // The clips the shared voice started, with their times.
    std::vector<PlayRecord> VoicePlays() {
        std::vector<PlayRecord> plays;
        for (const PlayRecord& play : Game().Plays())
            if (play.source == "AudioObject") plays.push_back(play);
        return plays;
    }
    static bool IsPraise(const std::string& path) { return path.rfind("praise/praise_", 0) == 0; }
    static constexpr double kFrame = 1.0 / 60.0;
};

// Praise never cuts into a clip: it starts in the first frame after the clip ends.
TEST_F(AudioObjectScriptTest, PraiseFollowsTheClipThatIsPlaying) {
    AudioObjectScript* voice = OpenQuietScreen();
    const ClipRef& busy = voice->encourage[0];
    ASSERT_GT(busy->length, 0.0);
    double start = Game().Now();
    voice->Source()->PlayOneShot(busy);
    voice->PlayAppreciateSound();
    Game().Advance(busy->length + 0.1);
    auto plays = VoicePlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(IsPraise(plays[1].path)) << plays[1].path;
    EXPECT_GE(plays[1].time, start + busy->length - 1e-9);
    EXPECT_LE(plays[1].time, start + busy->length + kFrame + 1e-9);
}

// An activity may ask for praise and reload its own screen at once: the praise still comes, in the new
// screen.
TEST_F(AudioObjectScriptTest, PraiseOutlivesAReloadOfTheScreen) {
    AudioObjectScript* voice = OpenQuietScreen();
    const ClipRef& busy = voice->encourage[1];
    voice->Source()->PlayOneShot(busy);
    voice->PlayAppreciateSound();
    GetWorld().Scenes().Reload();
    Game().Step();
    Game().Step();
    ASSERT_EQ(GetWorld().Scenes().ActiveName(), "Quiet");
    Game().Advance(busy->length + 0.1);
    auto plays = VoicePlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(IsPraise(plays[1].path));
}

// Encouragement while the voice speaks is dropped, not saved for later; on a quiet voice it comes at once.
TEST_F(AudioObjectScriptTest, EncouragementIsDroppedWhileAClipPlays) {
    AudioObjectScript* voice = OpenQuietScreen();
    const ClipRef& praise = voice->appreciate[0];
    voice->Source()->PlayOneShot(praise);
    voice->PlayEncourageSound();
    Game().Advance(praise->length + 1.0);
    EXPECT_EQ(VoicePlays().size(), 1u);

    double asked = Game().Now();
    voice->PlayEncourageSound();
    auto plays = VoicePlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].path.rfind("encourage/encourage_0", 0), 0u) << plays[1].path;
    EXPECT_EQ(plays[1].time, asked);
}

// Two requests for praise at once: the two clips follow each other, never overlapping.
TEST_F(AudioObjectScriptTest, PraiseRequestsWaitingTogetherPlayOneAfterTheOther) {
    AudioObjectScript* voice = OpenQuietScreen();
    voice->Source()->PlayOneShot(voice->encourage[2]);
    voice->PlayAppreciateSound();
    voice->PlayAppreciateSound();
    Game().Advance(voice->encourage[2]->length + 8.0);
    auto plays = VoicePlays();
    ASSERT_EQ(plays.size(), 3u);
    ASSERT_TRUE(IsPraise(plays[1].path) && IsPraise(plays[2].path));
    double firstLength = 0.0;
    for (const ClipRef& clip : voice->appreciate)
        if (clip->path == plays[1].path) firstLength = clip->length;
    EXPECT_GE(plays[2].time, plays[1].time + firstLength - 1e-9);
    EXPECT_LE(plays[2].time, plays[1].time + firstLength + kFrame + 1e-9);
}

// Every one of the 22 praise clips and of the 4 encouragement clips can be chosen.
TEST_F(AudioObjectScriptTest, EveryClipCanBeChosen) {
    AudioObjectScript* voice = OpenQuietScreen();
    std::set<std::string> praise, encouragement;
    for (int i = 0; i < 400; ++i) {
        voice->Source()->Stop();
        voice->PlayAppreciateSound();
        voice->Source()->Stop();
        voice->PlayEncourageSound();
    }
    for (const PlayRecord& play : VoicePlays())
        (IsPraise(play.path) ? praise : encouragement).insert(play.path);
    EXPECT_EQ(praise.size(), 22u);
    EXPECT_EQ(encouragement.size(), 4u);
}

// A screen opened without start-up has no shared voice; asking for it finds nothing.
TEST_F(AudioObjectScriptTest, WithoutStartUpThereIsNoVoice) {
    GetWorld().Scenes().Add("Alone", [](World& world) { AddCamera(world); });
    Game().Open("Alone");
    EXPECT_EQ(AudioObjectScript::Find(), nullptr);
}

}  // namespace
}  // namespace lg
