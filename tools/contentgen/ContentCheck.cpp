/*
 * Loads built sounds and pictures back into memory and measures them. ReadWav fills a WavData,
 * whose loudness and silence figures all start from the same 10 ms frame levels. Files and SVG
 * text both end in TakePixels, which turns an SDL surface into packed pixels, and ReadPicture
 * derives its counts and bounding box from those. A load that fails comes back as an empty
 * optional.
 */
#include "ContentCheck.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace lg::content {

// The last frame may be short and is averaged over its own length, so a partial frame is not
// understated. No samples give an empty result, which callers check before looking for a maximum.
// A frame of 0 is raised to 1, since the loop would otherwise never advance.
std::vector<float> FrameRms(const std::vector<float>& samples, std::size_t frame) {
    std::vector<float> rms;
    frame = std::max<std::size_t>(1, frame);
    for (std::size_t start = 0; start < samples.size(); start += frame) {
        std::size_t end = std::min(samples.size(), start + frame);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) sum += double(samples[i]) * samples[i];
        rms.push_back(float(std::sqrt(sum / double(end - start))));
    }
    return rms;
}

namespace {

// The call is qualified because this overload hides the outer function of the same name inside the
// unnamed namespace. At 22050 Hz a frame is 220 samples.
std::vector<float> FrameRms(const WavData& wav) {
    return lg::content::FrameRms(wav.samples, std::max<std::size_t>(1, std::size_t(wav.sampleRate / 100)));
}

// Works from the highest byte down, so the bytes 0x44 0xAC give 0xAC44, which is 44100.
std::uint32_t ReadLe(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

// Uses the same gate as Normalise, a tenth of the loudest frame. Frames of 0.5, 0.4 and 0.02 put
// the gate at 0.05; the last is dropped and the result is about 0.453.
float WavData::Loudness() const {
    std::vector<float> rms = FrameRms(*this);
    if (rms.empty()) return 0.0f;
    float loudest = *std::max_element(rms.begin(), rms.end());
    double sum = 0;
    int count = 0;
    for (float r : rms)
        if (r >= loudest * 0.1f) {
            sum += double(r) * r;
            ++count;
        }
    return count ? float(std::sqrt(sum / count)) : 0.0f;
}

// Counts whole frames, so the answer moves in steps of 0.01 s: three quiet frames give 0.03. In an
// all-zero clip the floor is 0 and no frame lies under it, so the result is 0, not the clip's
// length.
double WavData::LeadingSilence() const {
    std::vector<float> rms = FrameRms(*this);
    if (rms.empty()) return 0.0;
    float floor = *std::max_element(rms.begin(), rms.end()) * 0.01f;
    std::size_t first = 0;
    while (first < rms.size() && rms[first] < floor) ++first;
    return double(first) * 0.01;
}

// Mirrors LeadingSilence from the end. A short final frame counts as a full 0.01 s.
double WavData::TrailingSilence() const {
    std::vector<float> rms = FrameRms(*this);
    if (rms.empty()) return 0.0;
    float floor = *std::max_element(rms.begin(), rms.end()) * 0.01f;
    std::size_t after = 0;
    while (after < rms.size() && rms[rms.size() - 1 - after] < floor) ++after;
    return double(after) * 0.01;
}

float WavData::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Walks the chunks and returns at the first data chunk that follows a format chunk. Other chunks
// are stepped over, including data that comes before the format, because its layout is not yet
// known.
std::optional<WavData> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;

    WavData wav;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        std::uint32_t size = ReadLe(chunk + 4, 4);
        std::size_t body = pos + 8;
        // A chunk that claims more than the file holds is cut to the bytes present, so a truncated
        // clip still yields its samples.
        if (body + size > bytes.size()) size = std::uint32_t(bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (ReadLe(bytes.data() + body, 2) != 1) return std::nullopt;  // PCM only
            wav.channels = int(ReadLe(bytes.data() + body + 2, 2));
            wav.sampleRate = int(ReadLe(bytes.data() + body + 4, 4));
            wav.bitsPerSample = int(ReadLe(bytes.data() + body + 14, 2));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            if (wav.bitsPerSample != 16 || wav.channels < 1) return std::nullopt;
            std::size_t frame = std::size_t(wav.channels) * 2;
            // Rounds down, dropping an incomplete last frame: 1001 bytes of stereo make 250 frames
            // of 4 bytes.
            std::size_t frames = size / frame;
            wav.samples.resize(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                // The cast restores the sign, and only the first channel's two bytes of each frame
                // are read. Dividing by 32768 maps the lowest value to exactly -1.
                auto raw = std::int16_t(ReadLe(bytes.data() + body + i * frame, 2));
                wav.samples[i] = float(raw) / 32768.0f;
            }
            return wav;
        }
        // RIFF chunks start on even offsets, so an odd size is followed by a pad byte that it does
        // not count.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

namespace {

// The pixels of a loaded surface, which it frees; nothing when there is no surface.
std::optional<Pixels> TakePixels(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check below, so the loaded surface is released even when the conversion
    // fails.
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Pixels pixels;
    pixels.width = rgba->w;
    pixels.height = rgba->h;
    pixels.rgba.reserve(std::size_t(rgba->w) * std::size_t(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const unsigned char* p = row + x * 4;
            // RGBA32 means r, g, b, a in memory order on any host, so opaque red packs to
            // 0xFF0000FF.
            pixels.rgba.push_back(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                                  std::uint32_t(p[2]) << 8 | p[3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace

std::optional<Pixels> ReadPixels(const std::string& path) {
    return TakePixels(IMG_Load(path.c_str()));
}

std::optional<PictureData> ReadPicture(const std::string& path) {
    auto pixels = ReadPixels(path);
    if (!pixels) return std::nullopt;
    PictureData picture;
    picture.width = pixels->width;
    picture.height = pixels->height;
    // The minimums start past the far edge and the maximums at -1, so the first visible pixel sets
    // all four. If maxX is still -1 afterwards, nothing showed and the box stays 0.
    int minX = picture.width, minY = picture.height, maxX = -1, maxY = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            auto alpha = pixels->rgba[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)] & 0xffu;
            if (alpha == 255) ++picture.opaquePixels;
            // Faint pixels, with alpha up to 16 of 255, count neither as visible nor towards the
            // box.
            if (alpha <= 16) continue;
            ++picture.visiblePixels;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    if (maxX >= 0) {
        picture.visibleLeft = minX;
        picture.visibleTop = minY;
        picture.visibleWidth = maxX - minX + 1;
        picture.visibleHeight = maxY - minY + 1;
    }
    return picture;
}

std::optional<Pixels> RenderSvg(const std::string& svg, int width) {
    // The stream reads the string's own memory without copying, so svg has to stay alive until the
    // surface is loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!rw) return std::nullopt;
    // A height of 0 lets the drawing's proportions decide it. The loader leaves the stream open,
    // so it is closed below on success and failure alike.
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return TakePixels(loaded);
}

}  // namespace lg::content
