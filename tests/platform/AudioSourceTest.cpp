/*
 * Plays clips through an AudioSource in a headless game and checks when it counts as busy. The
 * fixture writes two silent WAV files to a temporary content folder, starts the game on it and
 * loads both clips. Tests then move time on by steps, 60 to a second, so the results do not depend
 * on the real clock.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessGame.h"

namespace lg {
namespace {

// Writes a silent 22050 Hz mono WAV of a given length.
void WriteWav(const std::filesystem::path& file, double seconds) {
    // Samples are cut to a whole number, at 2 bytes each: 0.5 seconds gives 11025 samples and
    // 22050 bytes.
    uint32_t samples = static_cast<uint32_t>(seconds * 22050), data = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the value as it lies in memory, which matches the WAV byte order on
    // little-endian machines.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // 36 is what follows this field before the samples: 4 for WAVE, 24 for the format chunk with
    // its header, 8 for the data header.
    u32(36 + data);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(22050), u32(22050 * 2), u16(2), u16(16);
    out << "data";
    u32(data);
    std::string zeros(data, '\0');
    out.write(zeros.data(), data);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        Log::SetEcho(false);
        root = std::filesystem::temp_directory_path() / ("lg-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "words");
        // The files must be in place before the clips are requested below, since a clip's length
        // comes from its file.
        WriteWav(root / "words" / "one.wav", 1.0);
        WriteWav(root / "words" / "half.wav", 0.5);
        HeadlessGame::Options options;
        options.contentRoot = root.string();
        game = std::make_unique<HeadlessGame>(std::move(options));
        source = game->GetWorld().Create("voice")->AddComponent<AudioSource>();
        one = game->GetWorld().GetResources().Clip("words/one");
        half = game->GetWorld().GetResources().Clip("words/half");
    }
    ~AudioSourceTest() override {
        // The game goes first, so that it no longer exists when its content folder is deleted.
        game.reset();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::unique_ptr<HeadlessGame> game;
    AudioSource* source;
    ClipRef one, half;
};

TEST_F(AudioSourceTest, ClipLengthComesFromTheFileAndNameFromThePath) {
    EXPECT_DOUBLE_EQ(one->length, 1.0);
    EXPECT_EQ(one->name, "one");
    // A missing sound still yields a clip that can be dereferenced, with length 0, and leaves a
    // log line.
    ClipRef missing = game->GetWorld().GetResources().Clip("words/nothing");
    EXPECT_EQ(missing->length, 0.0);
    EXPECT_EQ(Log::Lines().back(), "Missing sound: words/nothing");
}

TEST_F(AudioSourceTest, PlaysForExactlyTheClipLength) {
    source->clip = one;
    source->Play();
    // 59 steps are just short of the one-second clip; the 60th ends it.
    game->Step(59);
    EXPECT_TRUE(source->IsPlaying());
    game->Step();
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(game->Plays().size(), 1u);
    EXPECT_EQ(game->Plays()[0].path, "words/one");
    EXPECT_EQ(game->Plays()[0].source, "voice");
}

TEST_F(AudioSourceTest, OneShotKeepsTheSourceBusyOverItsOwnClip) {
    source->clip = half;
    source->Play();
    source->PlayOneShot(one);
    // 45 steps are 0.75 seconds, between the ends of the two sounds.
    game->Step(45);
    EXPECT_TRUE(source->IsPlaying());  // the half-second clip is over, the one-shot is not
    game->Step(15);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnpauseGoesOn) {
    source->clip = one;
    source->loop = false;
    source->Play();
    game->Step(30);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Two seconds of pause outlast the whole clip, so if paused time counted, nothing would be
    // left to resume. Half a second remains, which the last 30 steps use up.
    game->Step(120);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->TimeIntoClip(), 0.5, 1e-6);
    game->Step(30);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(game->Plays().size(), 1u);  // resuming is not a new start
}

TEST_F(AudioSourceTest, StopEndsOwnClipAndOneShots) {
    source->clip = one;
    source->Play();
    source->PlayOneShot(one);
    source->Stop();
    // Checked without a step in between: stopping takes effect at once.
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace lg
