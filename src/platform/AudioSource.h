#pragma once
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Time.h"

namespace lg {

// A sound source on an object: its own clip, plus one-shots that play over it. Whether it plays is kept on
// the game clock from the clips' lengths, so that timings are the same with and without a sound device.
class AudioSource : public Component {
  public:
    ClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

    AudioSource() = default;
    explicit AudioSource(ClipRef c) : clip(std::move(c)) {}

    // Plays the source's own clip from the start (one-shots go on).
    void Play();
    // Plays a clip once over whatever else plays on this source.
    void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);
    // Stops everything on this source.
    void Stop();
    // Pauses everything on this source; UnPause goes on from where it stopped.
    void Pause();
    void UnPause();
    // True while the own clip or any one-shot is playing and not paused.
    bool IsPlaying() const;
    // True while paused with something still to play.
    bool IsPaused() const { return paused; }
    // Seconds into the own clip.
    double TimeIntoClip() const;
    float Volume() const { return volume; }
    // Sets the volume of this source and of what it is playing, 0 to 1.
    void SetVolume(float v);

    void Start() override;
    void OnDestroy() override;

  private:
    struct Voice {
        ClipRef clip;
        Ticks start = 0;
        int backend = -1;
        bool own = false;
        bool loop = false;
    };
    bool Alive(const Voice& voice) const;
    Ticks Clock() const;
    void StartVoice(const ClipRef& c, bool own, bool loopIt, float v);
    void Prune();

    std::vector<Voice> voices;
    float volume = 1.0f;
    bool paused = false;
    Ticks pausedAt = 0;
};

// One clip that started, for the trace and for tests.
struct PlayRecord {
    double time = 0.0;
    std::string path;
    std::string source;  // the name of the object whose source played it
    bool oneShot = false;
};

// The world's record of every clip that started.
class AudioSystem {
  public:
    // Notes a clip that started.
    void Record(const PlayRecord& record) { plays.push_back(record); }
    // Every clip that started since the last Clear.
    const std::vector<PlayRecord>& Plays() const { return plays; }
    void Clear() { plays.clear(); }

  private:
    std::vector<PlayRecord> plays;
};

}  // namespace lg
