#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace lg {

// Sound on SDL2_mixer: one channel per voice, 32 of them. When no sound device opens (a machine without
// sound, a container), SDL's dummy driver takes over and the game goes on silently with the same timings.
// A voice id names one start on one channel, so that stopping a voice that has ended never stops whatever
// plays on its channel now.
class SdlAudio : public AudioOut {
  public:
    static constexpr int kChannels = 32;

    // Opens the sound device (or the silent dummy one); null with a message when even that fails.
    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<SoundData> LoadSound(const std::string& file, double& lengthSeconds) override;
    int Play(const SoundData& sound, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;

    // The bytes of samples a clip holds in the mixer's format: 0 until it is first played.
    static size_t DecodedBytes(const SoundData& sound);
    // True while a voice is sounding (not ended, stopped or paused).
    bool IsPlaying(int voice) const;
    // The SDL audio driver in use ("dummy" when nothing can be heard).
    const std::string& Driver() const { return driver; }

  private:
    SdlAudio() = default;
    // The channel of a voice that is still the latest start on it, or -1.
    int ChannelOf(int voice) const;

    std::string driver;
    std::vector<int> starts = std::vector<int>(kChannels, 0);
    int frequency = 22050;
    int outputChannels = 1;
    int bytesPerSample = 2;
};

}  // namespace lg
