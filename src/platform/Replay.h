#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Input.h"
#include "platform/Time.h"

namespace lg {

// One line of a replay file: an input event and the game time it happens at.
struct ReplayEvent {
    Ticks time = 0;
    InputEvent event;
};

// What is wrong with a replay, and on which line (1 for the first).
struct ReplayError {
    int line = 0;
    std::string message;
};

// Reads replay text, one event a line: "TIME down X Y [ID]", "TIME move X Y [ID]", "TIME up X Y [ID]",
// "TIME key escape". TIME is seconds of game time and never goes back; X and Y are window pixels from the
// top-left; ID is the pointer (0, the mouse, when left out). "#" starts a comment; blank lines are skipped.
// False with the first error.
bool ParseReplay(std::string_view text, std::vector<ReplayEvent>& events, ReplayError& error);

// Reads a replay file; on failure the message names the file and the line: "taps.txt:3: ...".
bool LoadReplay(const std::string& file, std::vector<ReplayEvent>& events, std::string& message);

// Plays replay events into a world's input as game time reaches them.
class ReplayPlayer {
  public:
    ReplayPlayer() = default;
    explicit ReplayPlayer(std::vector<ReplayEvent> events) : events(std::move(events)) {}

    // Queues every event due by the given game time; positions are multiplied by pixelScale (window to
    // drawing pixels).
    void Feed(InputState& input, Ticks upTo, glm::vec2 pixelScale = glm::vec2(1.0f));
    // True when every event has been played.
    bool Done() const { return next >= events.size(); }

  private:
    std::vector<ReplayEvent> events;
    size_t next = 0;
};

}  // namespace lg
