#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace lg {
namespace {

// Starts per channel are counted in the voice id above the channel number.
constexpr int kStartShift = 6;
constexpr int kStartMask = (1 << (31 - kStartShift)) - 1;
static_assert(SdlAudio::kChannels <= (1 << kStartShift));

// A clip's samples as the mixer plays them, decoded when first played: a clip loaded with a scene or the
// shared voice (22 words of praise) that is never played holds nothing.
struct Chunk : SoundData {
    std::string file;
    mutable Mix_Chunk* chunk = nullptr;
    ~Chunk() override {
        if (chunk) Mix_FreeChunk(chunk);
    }
    // The samples, decoded now if they are not yet; null when the file can no longer be decoded.
    Mix_Chunk* Samples() const {
        if (!chunk && !file.empty()) chunk = Mix_LoadWAV(file.c_str());
        return chunk;
    }
};

// The mixer runs in the clips' own format, 22050 Hz mono: a clip is then kept as it is in its file. Mixing
// at 44100 Hz stereo kept every clip four times over, and the mixer's conversion held about three times more
// again (the garden tune alone took 19 MB instead of 2); SDL widens the mixed sound for the device.
constexpr int kMixRate = 22050;
constexpr int kMixChannels = 1;
// Small buffers keep a tap's sound close to the tap (about 23 ms).
constexpr int kMixBuffer = 512;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No changes allowed: a device that wants 48000 Hz stereo gets it from SDL, and the mixer keeps the
    // clips' format.
    if (Mix_OpenAudioDevice(kMixRate, AUDIO_S16SYS, kMixChannels, kMixBuffer, nullptr, 0) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    if (!OpenDevice()) {
        std::string why = SDL_GetError();
        // No sound device: the dummy driver plays in real time into nothing, so the game's timings hold.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenDevice()) {
            error = "no sound, not even silent: " + std::string(SDL_GetError());
            return nullptr;
        }
        Log::Write("No sound device (" + why + "); playing silently");
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    const char* name = SDL_GetCurrentAudioDriver();
    audio->driver = name ? name : "";
    // Clips are WAV; OGG is read too when its decoder is there.
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    Uint16 format = AUDIO_S16SYS;
    if (Mix_QuerySpec(&audio->frequency, &format, &audio->outputChannels) != 0)
        audio->bytesPerSample = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
    return audio;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SoundData> SdlAudio::LoadSound(const std::string& file, double& lengthSeconds) {
    // Decoded once here, so that a file the mixer cannot read is known at once and the length is that of
    // the samples the mixer plays, then let go until the clip is first played (decoding the same file
    // again gives the same samples).
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return nullptr;
    auto sound = std::make_shared<Chunk>();
    sound->file = file;
    // The chunk holds samples converted to the device's format, so its length follows from the device's.
    double bytesPerSecond = static_cast<double>(frequency) * outputChannels * bytesPerSample;
    if (bytesPerSecond > 0) lengthSeconds = static_cast<double>(chunk->alen) / bytesPerSecond;
    Mix_FreeChunk(chunk);
    return sound;
}

size_t SdlAudio::DecodedBytes(const SoundData& sound) {
    auto* chunk = dynamic_cast<const Chunk*>(&sound);
    return chunk && chunk->chunk ? chunk->chunk->alen : 0;
}

int SdlAudio::Play(const SoundData& sound, float volume, bool loop) {
    auto* chunk = dynamic_cast<const Chunk*>(&sound);
    Mix_Chunk* samples = chunk ? chunk->Samples() : nullptr;
    if (!samples) return -1;
    int channel = Mix_PlayChannel(-1, samples, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    int& count = starts[static_cast<size_t>(channel)];
    count = (count + 1) & kStartMask;
    return (count << kStartShift) | channel;
}

int SdlAudio::ChannelOf(int voice) const {
    if (voice < 0) return -1;
    int channel = voice & ((1 << kStartShift) - 1);
    if (channel >= kChannels || starts[static_cast<size_t>(channel)] != (voice >> kStartShift)) return -1;
    return channel;
}

void SdlAudio::Stop(int voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::Pause(int voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudio::Resume(int voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudio::IsPlaying(int voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

}  // namespace lg
