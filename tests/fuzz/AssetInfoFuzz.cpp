// Fuzzes the readers that look at a picture or a clip before anything decodes it: the PNG header, the SVG
// opening tag and the WAV chunks. Any bytes give a size and a length the game can use or a refusal, never a
// crash, a hang or undefined behaviour (a float cast out of range included). Built by scripts/fuzz.sh with
// clang and libFuzzer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include <fstream>

#include "platform/AssetInfo.h"

namespace {

// The fuzzer's own files, in memory where the system has a folder for that.
std::string FileEnding(const char* ending) {
    static const std::string stem =
        (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) + "/lg-asset-fuzz-" +
        std::to_string(::getpid());
    return stem + ending;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool svg : {false, true}) {
        glm::ivec2 pixels{0};
        if (lg::ParseImageSize(bytes, svg, pixels) && (pixels.x <= 0 || pixels.y <= 0)) std::abort();
    }

    // A WAV of these bytes, and the same bytes claiming to be a larger file than they are.
    for (uint64_t claimed : {uint64_t(size), uint64_t(size) + 4096, ~uint64_t(0) >> 1}) {
        std::istringstream in{std::string(bytes)};
        lg::WavInfo info;
        std::string problem = lg::ParseWav(in, claimed, info);
        if (!problem.empty()) continue;
        double seconds = info.Seconds();
        if (info.frames == 0 || info.rate <= 0 || info.channels <= 0 || !std::isfinite(seconds) ||
            seconds <= 0)
            std::abort();
        // The samples counted are there: a clip never lasts longer than its bytes allow.
        if (claimed == size && info.frames * static_cast<uint64_t>(info.channels * info.bits / 8) > size)
            std::abort();
    }

    // The same bytes as each kind of file the game takes: a refusal says why; a clip taken has a length.
    for (const char* ending : {".png", ".svg", ".wav", ".ogg"}) {
        std::string file = FileEnding(ending);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(size));
        bool picture = ending[1] == 'p' || ending[1] == 's';
        glm::ivec2 pixels{0};
        double seconds = -1;
        std::string problem = picture ? lg::PictureProblem(file, pixels) : lg::ClipProblem(file, seconds);
        if (problem.empty() && picture &&
            (pixels.x <= 0 || pixels.y <= 0 || pixels.x > lg::kMaxPictureSide ||
             pixels.y > lg::kMaxPictureSide))
            std::abort();
        if (problem.empty() && !picture && !(seconds >= 0 && seconds <= lg::kMaxClipSeconds)) std::abort();
    }
    return 0;
}
