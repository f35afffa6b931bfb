/*
 * Keeps a list of voices, one for each clip started on the source, and works out from their start
 * ticks and clip lengths which still play. Calls are passed on to the sound device when there is
 * one, but its state is never asked for. Pausing freezes the source's clock at pausedAt; UnPause
 * moves the start ticks on by the time spent paused.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"

namespace lg {

Ticks AudioSource::Clock() const {
    return paused ? pausedAt : gameObject->GetWorld().NowTicks();
}

bool AudioSource::Alive(const Voice& voice) const {
    if (!voice.clip) return false;
    if (voice.loop) return voice.clip->length > 0;
    // A voice ends at the very tick its length is reached. While paused the clock stands still, so
    // no voice runs out.
    return Clock() - voice.start < SecondsToTicks(voice.clip->length);
}

void AudioSource::Prune() {
    voices.erase(std::remove_if(voices.begin(), voices.end(), [&](const Voice& v) { return !Alive(v); }),
                 voices.end());
}

void AudioSource::StartVoice(const ClipRef& c, bool own, bool loopIt, float v) {
    if (!c) return;
    World& world = gameObject->GetWorld();
    // This must come before the new voice is added: UnPause moves every voice's start, and the new
    // one was not there during the pause.
    if (paused) {
        // Playing on a paused source starts it again, as a fresh start would.
        UnPause();
    }
    Voice voice;
    voice.clip = c;
    voice.start = world.NowTicks();
    voice.own = own;
    voice.loop = loopIt;
    // Without a device or a loaded sound, backend stays -1 and the voice still counts on the game
    // clock.
    if (AudioOut* out = world.GetAudioOut(); out && c->sound) voice.backend = out->Play(*c->sound, v, loopIt);
    voices.push_back(voice);
    world.GetAudio().Record({TicksToSeconds(world.NowTicks()), c->path, gameObject->name, !own});
    world.Notify("play", c->path);
}

void AudioSource::Play() {
    if (!clip) return;
    AudioOut* out = gameObject->GetWorld().GetAudioOut();
    for (Voice& v : voices)
        if (v.own && out && v.backend >= 0) out->Stop(v.backend);
    // Own voices go even without a device, so at most one is ever listed.
    voices.erase(std::remove_if(voices.begin(), voices.end(), [](const Voice& v) { return v.own; }),
                 voices.end());
    StartVoice(clip, true, loop, volume);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    // Drops finished voices first, so that repeated one-shots do not pile up in the list.
    Prune();
    StartVoice(oneShot, false, false, volume * volumeScale);
}

void AudioSource::Stop() {
    AudioOut* out = gameObject->GetWorld().GetAudioOut();
    for (Voice& v : voices)
        if (out && v.backend >= 0) out->Stop(v.backend);
    voices.clear();
    paused = false;
}

void AudioSource::Pause() {
    if (paused) return;
    // Prune has to run before paused is set, or Clock would answer with the pausedAt of an earlier
    // pause.
    Prune();
    paused = true;
    pausedAt = gameObject->GetWorld().NowTicks();
    AudioOut* out = gameObject->GetWorld().GetAudioOut();
    for (Voice& v : voices)
        if (out && v.backend >= 0) out->Pause(v.backend);
}

void AudioSource::UnPause() {
    if (!paused) return;
    Ticks now = gameObject->GetWorld().NowTicks();
    AudioOut* out = gameObject->GetWorld().GetAudioOut();
    for (Voice& v : voices) {
        // Started at 40, paused at 100 and resumed at 150, a voice now starts at 90 and is still
        // 60 ticks in.
        v.start += now - pausedAt;
        if (out && v.backend >= 0) out->Resume(v.backend);
    }
    paused = false;
}

bool AudioSource::IsPlaying() const {
    if (paused) return false;
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return Alive(v); });
}

double AudioSource::TimeIntoClip() const {
    for (const Voice& v : voices)
        if (v.own && Alive(v)) {
            double t = TicksToSeconds(Clock() - v.start);
            // A loop gives its place in the current round: 5 s into a 2 s clip is 1 s.
            return v.loop && v.clip->length > 0 ? std::fmod(t, v.clip->length) : t;
        }
    return 0.0;
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    AudioOut* out = gameObject->GetWorld().GetAudioOut();
    for (Voice& voice : voices)
        if (out && voice.backend >= 0) out->SetVolume(voice.backend, volume);
}

void AudioSource::Start() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDestroy() {
    // Device voices play on their own, so a loop would go on sounding after its source is gone.
    Stop();
}

}  // namespace lg
