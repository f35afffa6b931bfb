// Fuzzes the settings reader: any bytes in the settings file read as some settings (or none), never a crash,
// a hang or undefined behaviour, and what was read survives being written back and read again. Built by
// scripts/fuzz.sh with clang and libFuzzer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

// The fuzzer's own file, in memory where the system has a folder for that (each save waits for the disk).
const std::string& SettingsFile() {
    static const std::string file =
        (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
        "/lg-settings-fuzz-" + std::to_string(::getpid());
    return file;
}

// Every key the fuzzer could have written, read back from a store.
std::map<std::string, int> ValuesIn(const lg::SettingsStore& store, const std::string& text) {
    std::map<std::string, int> values;
    size_t start = 0;
    while (start < text.size()) {
        size_t equals = text.find('=', start);
        if (equals == std::string::npos) break;
        size_t keyStart = text.find_last_of("\n \t\r", equals);
        keyStart = keyStart == std::string::npos || keyStart < start ? start : keyStart + 1;
        std::string key = text.substr(keyStart, equals - keyStart);
        if (store.HasKey(key)) values[key] = store.GetInt(key, 0);
        start = equals + 1;
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (lg::Log::SetEcho(false), true);
    (void)quiet;
    lg::Log::Clear();
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(SettingsFile(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    lg::SettingsStore store(SettingsFile());
    std::map<std::string, int> read = ValuesIn(store, text);

    // A change rewrites the file; read again, it holds everything read before and the change.
    store.SetInt("FUZZ_CHECK", 7);
    lg::SettingsStore again(SettingsFile());
    if (again.GetInt("FUZZ_CHECK", 0) != 7) std::abort();
    for (const auto& [key, value] : read)
        if (key != "FUZZ_CHECK" && (!again.HasKey(key) || again.GetInt(key, value + 1) != value))
            std::abort();
    return 0;
}
