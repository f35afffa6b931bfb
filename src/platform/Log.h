#pragma once
#include <functional>
#include <string>
#include <vector>

namespace lg {

// The developer's log: plain lines to standard error and to whoever listens (the trace file, tests).
// Nothing written here ever reaches the child.
class Log {
  public:
    using Sink = std::function<void(const std::string&)>;

    // Writes one line.
    static void Write(const std::string& line);
    // Adds a listener that sees every later line; returns its handle.
    static int AddSink(Sink sink);
    // Removes a listener added with AddSink.
    static void RemoveSink(int handle);
    // Turns the copy to standard error off or on (tests keep their output short).
    static void SetEcho(bool echo);
    // Every line written since the last Clear.
    static const std::vector<std::string>& Lines();
    // Forgets the remembered lines.
    static void Clear();
};

}  // namespace lg
