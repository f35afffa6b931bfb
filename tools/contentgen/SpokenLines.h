#pragma once

#include <string>
#include <vector>

#include "Clip.h"
#include "Speech.h"

// Every spoken clip of the game, said by Festival in a few processes at once: Festival runs one voice per
// process, and saying some 160 lines one after another would be the longest part of the content build.
namespace lg::content {

struct SpokenLine {
    std::string text;    // what is said
    std::string before;  // said first in the same phrase and cut away ("Look, a "); empty for none
    VoiceSettings voice;
    double longest;  // seconds; a longer clip is said again a little faster
};

// Loudness every spoken clip is brought to, and the peak none may pass.
constexpr float kVoiceRms = 0.14f;
constexpr float kVoiceCeiling = 0.89f;

// Says, trims and levels each line in worker processes of their own, while the caller gets on with other
// work; the clips come back in the lines' order.
class LineSpeakers {
  public:
    LineSpeakers() = default;
    ~LineSpeakers();
    LineSpeakers(const LineSpeakers&) = delete;
    LineSpeakers& operator=(const LineSpeakers&) = delete;

    // Starts `workers` processes sharing the lines out; false with a message when none could start.
    bool Start(const std::vector<SpokenLine>& lines, int workers, std::string& error);

    // Waits for the workers and hands back one clip per line, an empty one for a line the voice could not
    // say. False with a message when a worker failed.
    bool Finish(std::vector<Clip>& clips, std::string& error);

  private:
    std::size_t count = 0;
    std::string dir;
    std::vector<int> children;
};

}  // namespace lg::content
