#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/Time.h"

namespace lg {

class World;

// The run's trace file: one line per thing that happened, "TIME KIND TEXT" with TIME in seconds of game time
// and three decimals: "scene NAME" when a scene has loaded, "play PATH" for every clip that starts, "open
// URL" for a web address, "log TEXT" for every debug-log line. Tools compare traces of seeded runs byte for
// byte.
class Trace {
  public:
    Trace();
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Opens the file (replacing it) and starts recording log lines; false when it cannot be written.
    bool Open(const std::string& file);
    // Records a world's scene loads, clip starts and opened addresses, timed on its clock.
    void Attach(World& world);
    // Stops recording and closes the file (the world may go afterwards); false when a line could not be
    // written or the file could not be closed, with why.
    bool Close(std::string* why = nullptr);
    // Writes one line.
    void Write(Ticks time, std::string_view kind, std::string_view text);

  private:
    struct State;
    std::shared_ptr<State> state;
};

// One trace line without its line end: "12.345 scene MainMenu". Line breaks in the text become spaces.
std::string TraceLine(Ticks time, std::string_view kind, std::string_view text);

}  // namespace lg
