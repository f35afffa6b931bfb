/*
 * Checks sound loading and playback against SDL's dummy driver, using WAV files written on the
 * spot. The fixture opens the player and loads one long sound, and the tests then load clips,
 * start voices and ask the player about them. A voice number returned by Play is the handle that
 * Stop, Pause, Resume and IsPlaying take, and -1 means that nothing was started. The last test
 * opens a player of its own, because it needs a driver name that does not exist.
 */
#include "platform/sdl/SdlAudio.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Log.h"

namespace lg {
namespace {

// A mono 16-bit WAV of a quiet tone.
void WriteWav(const std::string& file, int rate, int samples) {
    // The numbers are copied as they lie in memory, so the file is valid only on a little-endian
    // machine, the byte order RIFF uses.
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 16538 samples the data is 33076 bytes and this field
    // 33112.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // A square wave with a period of 100 samples, 220.5 Hz at a rate of 22050. The negative half
    // wraps to its two's complement bits.
    for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 100 < 50) ? 1000 : -1000));
}

// Sound through SDL's dummy driver: the mixer runs in real time into nothing, as on a machine without sound.
class SdlAudioTest : public ::testing::Test {
  protected:
    SdlAudioTest() {
        Log::SetEcho(false);
        // The process id keeps test processes running side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("lg-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = SdlAudio::Open(error);
        EXPECT_TRUE(audio) << error;
        // Twenty seconds, so that the sound does not run out by itself while a test is checking
        // its voices.
        WriteWav((dir / "long.wav").string(), 22050, 22050 * 20);
        double length = 0;
        if (audio) longSound = audio->LoadSound((dir / "long.wav").string(), length);
    }
    ~SdlAudioTest() override {
        // The sound goes first, then the player, and the directory only once neither is left.
        longSound.reset();
        audio.reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<SdlAudio> audio;
    std::shared_ptr<SoundData> longSound;
};

TEST_F(SdlAudioTest, ClipLengthComesFromItsSamples) {
    WriteWav((dir / "short.wav").string(), 22050, 16538);
    double length = 0.0;
    ASSERT_TRUE(audio->LoadSound((dir / "short.wav").string(), length));
    EXPECT_NEAR(length, 16538.0 / 22050.0, 0.002);
    EXPECT_NEAR(length, 0.75, 0.002);
}

struct DecodeCase {
    const char* what;
    int rate;
    int samples;
};

// GoogleTest finds this by argument lookup and shows the text in place of the struct's raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.what;
}

class ClipDecoding : public SdlAudioTest, public ::testing::WithParamInterface<DecodeCase> {};

// A clip holds no samples until it is first played; played, it holds the samples its length was taken
// from, in the mixer's format (22050 Hz mono, 16 bits), whatever the file's rate. Played again, it plays
// the same samples.
TEST_P(ClipDecoding, ClipIsDecodedWhenFirstPlayedWithTheLengthItWasLoadedWith) {
    const DecodeCase& c = GetParam();
    std::string file = (dir / "clip.wav").string();
    WriteWav(file, c.rate, c.samples);
    double length = 0.0;
    auto clip = audio->LoadSound(file, length);
    ASSERT_TRUE(clip) << c.what;
    EXPECT_EQ(SdlAudio::DecodedBytes(*clip), 0u) << c.what;
    EXPECT_NEAR(length, static_cast<double>(c.samples) / c.rate, 0.002) << c.what;

    int voice = audio->Play(*clip, 1.0f, false);
    ASSERT_GE(voice, 0) << c.what;
    size_t bytes = SdlAudio::DecodedBytes(*clip);
    // Exact, unlike the check against the file's own rate: 16538 samples decode to 33076 bytes,
    // which at 44100 bytes a second is the loaded length.
    EXPECT_EQ(length, static_cast<double>(bytes) / (22050.0 * 1 * 2)) << c.what;
    audio->Stop(voice);
    ASSERT_GE(audio->Play(*clip, 1.0f, false), 0) << c.what;
    EXPECT_EQ(SdlAudio::DecodedBytes(*clip), bytes) << c.what;
}

// Cases are named by index because the descriptions hold spaces and an apostrophe, which test
// names may not.
INSTANTIATE_TEST_SUITE_P(SdlAudio, ClipDecoding,
                         ::testing::Values(DecodeCase{"in the mixer's format", 22050, 16538},
                                           DecodeCase{"at another rate", 44100, 30001},
                                           DecodeCase{"a single sample", 22050, 1}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(SdlAudioTest, UnreadableSoundGivesNothingAndKeepsTheLength) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(dir / "broken.wav") << "not a wav";
    double length = 1.5;
    EXPECT_FALSE(audio->LoadSound((dir / "broken.wav").string(), length));
    EXPECT_FALSE(audio->LoadSound((dir / "missing.wav").string(), length));
    EXPECT_EQ(length, 1.5);
    EXPECT_EQ(audio->Play(SoundData{}, 1.0f, false), -1);
}

TEST_F(SdlAudioTest, StoppingAnOldVoiceLeavesTheNewSoundOnItsChannelPlaying) {
    ASSERT_TRUE(longSound);
    int first = audio->Play(*longSound, 1.0f, false);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(audio->IsPlaying(first));
    audio->Stop(first);
    EXPECT_FALSE(audio->IsPlaying(first));

    int second = audio->Play(*longSound, 1.0f, false);
    ASSERT_GE(second, 0);
    // Voice numbers differ even on the same channel, as 5 and 69 would, which is how a stale
    // number can be told from the current one.
    ASSERT_NE(first, second);
    // The freed channel is taken again: a source that stops its old voice late must not silence this one.
    EXPECT_EQ(first % 64, second % 64);
    audio->Stop(first);
    audio->Pause(first);
    EXPECT_TRUE(audio->IsPlaying(second));
}

TEST_F(SdlAudioTest, PauseAndResumeHoldAVoice) {
    int voice = audio->Play(*longSound, 0.5f, true);
    ASSERT_GE(voice, 0);
    audio->Pause(voice);
    EXPECT_FALSE(audio->IsPlaying(voice));
    // The voice keeps its number through the pause, though it does not count as playing meanwhile.
    audio->Resume(voice);
    EXPECT_TRUE(audio->IsPlaying(voice));
    audio->Stop(voice);
    EXPECT_FALSE(audio->IsPlaying(voice));
}

TEST_F(SdlAudioTest, EveryChannelCanSoundAtOnce) {
    std::vector<int> voices;
    for (int i = 0; i < SdlAudio::kChannels; ++i) voices.push_back(audio->Play(*longSound, 1.0f, false));
    for (int v : voices) EXPECT_TRUE(audio->IsPlaying(v));
    // One more than there are channels is not heard, and says so.
    EXPECT_EQ(audio->Play(*longSound, 1.0f, false), -1);
}

// The variable stays set for the process, but the fixture overwrites it each time it is built.
TEST(SdlAudioFallback, NoSoundDeviceFallsBackToSilence) {
    Log::SetEcho(false);
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    std::unique_ptr<SdlAudio> audio = SdlAudio::Open(error);
    ASSERT_TRUE(audio) << error;
    EXPECT_EQ(audio->Driver(), "dummy");
}

}  // namespace
}  // namespace lg
