#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace lg {

// The largest picture the game takes, a side in pixels: a full-screen background is 1920x1080, and a PNG of
// 4096x4096 already takes 64 MB once decoded.
constexpr int kMaxPictureSide = 4096;
// The largest SVG file the game reads whole (the game's own are a few kilobytes).
constexpr uintmax_t kMaxSvgBytes = 8u << 20;
// The longest clip the game takes, in seconds of samples (the garden tune is 36.6 s).
constexpr double kMaxClipSeconds = 600.0;

// Reads the size in pixels of a PNG (its header) or an SVG (its width and height, or its viewBox).
bool ReadImageSize(const std::string& file, glm::ivec2& pixels);
// Reads the length in seconds of a PCM WAV file from the samples it holds (a header that claims more than
// the file holds, as an interrupted recording's does, counts for only what is there).
bool ReadWavLength(const std::string& file, double& seconds);

// The size from the first bytes of a PNG (its header) or of an SVG (its opening tag); false when they hold
// none.
bool ParseImageSize(std::string_view head, bool svg, glm::ivec2& pixels);

// What a WAV file's header and its samples say.
struct WavInfo {
    int channels = 0;
    int rate = 0;         // frames a second
    int bits = 0;         // bits per sample
    uint64_t frames = 0;  // as many as the file holds, whatever the header claims
    double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};
// Reads a WAV from a stream of fileBytes bytes; an empty string when it is a PCM WAV the game can play,
// else what is wrong.
std::string ParseWav(std::istream& in, uint64_t fileBytes, WavInfo& info);

// What is wrong with a picture file before anything decodes it: not a PNG or an SVG with a size, larger
// than kMaxPictureSide, or an SVG over kMaxSvgBytes. Empty when the game can take it; pixels is its size.
std::string PictureProblem(const std::string& file, glm::ivec2& pixels);
// What is wrong with a clip file before anything decodes it: a WAV that is not PCM or holds no samples, an
// Ogg Vorbis file whose length cannot be read, or either longer than kMaxClipSeconds. Empty when the game
// can take it; seconds is its length.
std::string ClipProblem(const std::string& file, double& seconds);

}  // namespace lg
