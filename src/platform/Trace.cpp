#include "platform/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"
#include "platform/World.h"

namespace lg {

// Shared with the world's listener, which cannot be removed and may outlive the trace.
struct Trace::State {
    std::FILE* file = nullptr;
    World* world = nullptr;
    int logSink = 0;
    int failure = 0;  // the first write error, kept for Close

    void Write(Ticks time, std::string_view kind, std::string_view text) {
        if (!file || failure) return;
        std::string line = TraceLine(time, kind, text);
        line += '\n';
        // Kept on disk line by line: a trace matters most when the run ends badly.
        errno = 0;
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fflush(file) != 0)
            failure = errno ? errno : EIO;
    }
    Ticks Now() const { return world ? world->NowTicks() : 0; }
};

std::string TraceLine(Ticks time, std::string_view kind, std::string_view text) {
    // Whole milliseconds from the tick count, so that the same ticks always print the same digits.
    Ticks ms = (time * 1000 + (time >= 0 ? kTicksPerSecond / 2 : -kTicksPerSecond / 2)) / kTicksPerSecond;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%s%lld.%03lld", ms < 0 ? "-" : "",
                  static_cast<long long>((ms < 0 ? -ms : ms) / 1000),
                  static_cast<long long>((ms < 0 ? -ms : ms) % 1000));
    std::string line = stamp;
    line += ' ';
    line += kind;
    line += ' ';
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    return line;
}

Trace::Trace() : state(std::make_shared<State>()) {}

Trace::~Trace() {
    Close();
}

bool Trace::Open(const std::string& file) {
    Close();
    state->failure = 0;
    state->file = std::fopen(file.c_str(), "wb");
    if (!state->file) return false;
    std::weak_ptr<State> weak = state;
    state->logSink = Log::AddSink([weak](const std::string& line) {
        if (auto s = weak.lock()) s->Write(s->Now(), "log", line);
    });
    return true;
}

void Trace::Attach(World& world) {
    state->world = &world;
    std::weak_ptr<State> weak = state;
    world.AddListener([weak](const std::string& kind, const std::string& text) {
        if (auto s = weak.lock(); s && s->world) s->Write(s->Now(), kind, text);
    });
}

bool Trace::Close(std::string* why) {
    if (state->logSink) Log::RemoveSink(state->logSink);
    state->logSink = 0;
    if (state->file && std::fclose(state->file) != 0 && !state->failure) state->failure = errno ? errno : EIO;
    state->file = nullptr;
    state->world = nullptr;
    if (state->failure && why) *why = std::strerror(state->failure);
    return state->failure == 0;
}

void Trace::Write(Ticks time, std::string_view kind, std::string_view text) {
    state->Write(time, kind, text);
}

}  // namespace lg
