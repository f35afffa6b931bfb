#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Reading back the built content, so that a test can tell a clip is audible and a picture is not empty.
namespace lg::content {

// The loudness (root mean square) of successive frames of samples, frame samples each.
std::vector<float> FrameRms(const std::vector<float>& samples, std::size_t frame);

// A WAV file's format and its samples, scaled to -1..1 (first channel only).
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<float> samples;

    // Length in seconds.
    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
    // Largest absolute sample, 0..1.
    float Peak() const;
    // Loudness: RMS over the 10 ms frames that are no more than 20 dB under the loudest one.
    float Loudness() const;
    // Seconds from the start to the first, and from the last to the end, of the frames above -40 dB of
    // the loudest: how much silence the clip carries at each end.
    double LeadingSilence() const;
    double TrailingSilence() const;
};

// Reads a RIFF WAV file of 16-bit PCM; nothing when the file is missing or of another format.
std::optional<WavData> ReadWav(const std::string& path);

// A decoded picture's size and how many of its pixels can be seen.
struct PictureData {
    int width = 0;
    int height = 0;
    long visiblePixels = 0;
    long opaquePixels = 0;
    // The box around the visible pixels (left, top, width, height); all 0 when nothing shows.
    int visibleLeft = 0;
    int visibleTop = 0;
    int visibleWidth = 0;
    int visibleHeight = 0;
};

// Decodes a PNG (or an SVG at its own size) with SDL2_image; nothing when it cannot be read.
std::optional<PictureData> ReadPicture(const std::string& path);

// Pixels of a drawing, row by row, each 0xRRGGBBAA.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba;
};

// Decodes a PNG (or an SVG at its own size) into its pixels; nothing when it cannot be read.
std::optional<Pixels> ReadPixels(const std::string& path);

// Rasterises SVG text with the rasteriser the game uses, `width` pixels wide (its height follows the
// drawing's proportions); nothing when it cannot be drawn.
std::optional<Pixels> RenderSvg(const std::string& svg, int width);

}  // namespace lg::content
