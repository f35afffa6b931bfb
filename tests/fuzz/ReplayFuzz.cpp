// Fuzzes replay files from the file to the input queue: any bytes give events or a clear error with the file
// and a line number, never a crash, a hang or undefined behaviour; the events read play out in time order.
// Built by scripts/fuzz.sh with clang and libFuzzer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Replay.h"

namespace {

// The fuzzer's own file, in memory where the system has a folder for that.
const std::string& ReplayFile() {
    static const std::string file =
        (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) + "/lg-replay-fuzz-" +
        std::to_string(::getpid()) + ".txt";
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<lg::ReplayEvent> parsed;
    lg::ReplayError error;
    bool good = lg::ParseReplay(text, parsed, error);
    if (!good && (error.line < 1 || error.message.empty())) std::abort();

    // The same bytes through the file: the same verdict, and a message that names the file.
    {
        std::ofstream out(ReplayFile(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::vector<lg::ReplayEvent> events;
    std::string message;
    bool loaded = lg::LoadReplay(ReplayFile(), events, message);
    if (loaded != good || (!loaded && message.rfind(ReplayFile() + ":", 0) != 0)) std::abort();
    if (!loaded) return 0;
    if (events.size() != parsed.size()) std::abort();

    // Played out frame by frame: every event is fed once its time has come, and only then.
    lg::ReplayPlayer player(events);
    lg::InputState input;
    const lg::Ticks frame = lg::kTicksPerSecond / 60;
    size_t due = 0;
    for (lg::Ticks now = 0; !events.empty() && now <= events.back().time + frame && due < events.size();
         now += std::max<lg::Ticks>(frame, (events.back().time - now) / 64)) {
        player.Feed(input, now, glm::vec2(1.5f, 0.75f));
        while (due < events.size() && events[due].time <= now) ++due;
        if (player.Done() != (due == events.size())) std::abort();
    }
    player.Feed(input, events.empty() ? 0 : events.back().time);
    if (!player.Done()) std::abort();
    return 0;
}
