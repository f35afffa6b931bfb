// Fuzzes the replay-file parser: any text gives events or a clear error with a line number, never a crash
// or a hang. Built by scripts/fuzz.sh with clang and libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<lg::ReplayEvent> events;
    lg::ReplayError error;
    if (lg::ParseReplay(text, events, error)) {
        // Times never go back.
        for (size_t i = 1; i < events.size(); ++i)
            if (events[i].time < events[i - 1].time) std::abort();
    } else if (error.line < 1 || error.message.empty()) {
        std::abort();
    }
    return 0;
}
