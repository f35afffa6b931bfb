/*
 * Sends each line to standard error, a remembered list and the registered sinks, all held in one
 * state object built on first use. The list is trimmed from the front: the 20,001st line drops the
 * oldest 10,000.
 */
#include "platform/Log.h"

#include <cstdio>
#include <map>

namespace lg {
namespace {
struct LogState {
    bool echo = true;
    int nextHandle = 1;
    std::map<int, Log::Sink> sinks;
    std::vector<std::string> lines;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(const std::string& line) {
    LogState& s = State();
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    s.lines.push_back(line);
    // Keep memory bounded on long runs; tests look at recent lines only.
    if (s.lines.size() > 20000) s.lines.erase(s.lines.begin(), s.lines.begin() + 10000);
    // Sinks run in the order they were added, since handles only grow.
    for (auto& [handle, sink] : s.sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int handle = s.nextHandle++;
    s.sinks[handle] = std::move(sink);
    return handle;
}

void Log::RemoveSink(int handle) {
    State().sinks.erase(handle);
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}
// The reference shows the live list, so later writes change it.
const std::vector<std::string>& Log::Lines() {
    return State().lines;
}
void Log::Clear() {
    State().lines.clear();
}

}  // namespace lg
