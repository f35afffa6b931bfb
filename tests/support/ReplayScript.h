#pragma once
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/headless/HeadlessGame.h"

namespace lg {

// A replay written by a test: lines in the format of the game's --replay files (times relative to the moment
// it is played, pixels, pointer ids as the window gives them: 0 the mouse, 1 and up the fingers), played into
// a headless game through the game's own replay reader and player.
class ReplayScript {
  public:
    ReplayScript& Down(double time, glm::vec2 at, int pointer);
    ReplayScript& Move(double time, glm::vec2 at, int pointer);
    ReplayScript& Up(double time, glm::vec2 at, int pointer);
    // A finger that presses at one point at `from`, moves there in steps and lifts at the other at `to`.
    ReplayScript& Stroke(double from, double to, glm::vec2 start, glm::vec2 end, int pointer, int steps = 10);
    // A finger that moves in steps without pressing or lifting.
    ReplayScript& Glide(double from, double to, glm::vec2 start, glm::vec2 end, int pointer, int steps = 10);

    // The replay file's text, its lines in time order (lines of one time keep the order they were written
    // in).
    std::string Text() const;
    // Plays the whole replay from the game's present time, then steps `after` seconds more.
    void Play(HeadlessGame& game, double after = 0.1) const;

  private:
    ReplayScript& Line(double time, const char* kind, glm::vec2 at, int pointer);
    std::vector<std::pair<double, std::string>> lines;
    double last = 0.0;
};

}  // namespace lg
