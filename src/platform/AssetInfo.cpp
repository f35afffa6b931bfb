/*
 * Reads just enough of a picture or sound file to learn its size or length, and refuses what the
 * game cannot take, without decoding it. PictureProblem and ClipProblem choose a parser by the
 * file's ending, compare the result with the caps in the header, and return a message that is
 * empty on success. The parsers work on bytes already read or on a stream, and hold file sizes and
 * offsets in 64 bits. No state is kept between calls.
 */
#include "platform/AssetInfo.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/SvgTag.h"

namespace lg {
namespace {

// The part of an SVG searched for its opening tag: room for an XML declaration, a long comment and metadata.
constexpr size_t kSvgHead = 64 * 1024;
// The end of an Ogg file searched for its last page (a page is at most 65307 bytes).
constexpr uint64_t kOggTail = 65536 + 282;

// PNG stores its numbers high byte first, WAV and Ogg low byte first. Each byte is widened before
// its shift, so a top byte of 0x80 or more never lands in the sign bit of an int.
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t Little32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Little16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint64_t Little64(const unsigned char* p) {
    return uint64_t(Little32(p)) | (uint64_t(Little32(p + 4)) << 32);
}

// The length test comes first because the subtraction would wrap for a string shorter than the
// ending. Case counts: "A.SVG" does not end with ".svg".
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The number at a place in an attribute of the root tag (width="400", width='400px' or a viewBox's third
// number), or 0.
double Number(std::string_view tag, std::string_view name, size_t which = 0) {
    std::optional<TagAttribute> attribute = ReadTagAttribute(tag, name);
    if (!attribute) return 0;
    const char* p = attribute->value.c_str();
    char* end = nullptr;
    double value = 0;
    // Each turn reads one number and leaves p behind it, so for "0 0 400 300" a which of 2 ends on
    // 400. strtod stops at the first character that is not part of a number, which is how "400px"
    // gives 400.
    for (size_t i = 0; i <= which; ++i) {
        while (*p == ' ' || *p == ',') ++p;
        value = std::strtod(p, &end);
        // strtod leaves end at p when it finds no number, so a list that is too short gives 0, not
        // its last value again.
        if (end == p) return 0;
        p = end;
    }
    return value;
}

// A side read from a file as whole pixels; sizes beyond any screen stay beyond the cap without overflowing.
int Side(double value) {
    // Adding a half before the cut rounds to the nearest pixel: 400.6 becomes 401, and 0.3 becomes
    // 0, which ParseSvgSize then refuses.
    return static_cast<int>(std::min(value, 1e9) + 0.5);
}

bool ParseSvgSize(std::string_view head, glm::ivec2& pixels) {
    std::string_view tag = SvgRootTag(head);
    if (tag.empty()) return false;
    double w = Number(tag, "width"), h = Number(tag, "height");
    // Written this way round, a NaN counts as no size.
    if (!(w > 0) || !(h > 0)) {
        // One unusable side replaces both, so the two always come from the same source and keep
        // their proportion.
        w = Number(tag, "viewBox", 2);
        h = Number(tag, "viewBox", 3);
    }
    if (!(w > 0) || !(h > 0)) return false;
    pixels = {Side(w), Side(h)};
    return pixels.x > 0 && pixels.y > 0;
}

bool ParsePngSize(std::string_view head, glm::ivec2& pixels) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The length is checked first because the reads below go up to byte 23. After the 8 signature
    // bytes come 4 of chunk length and 4 of chunk type, then the width at 16 and the height at 20.
    if (head.size() < 24 || head.substr(0, 8) != std::string_view(signature, 8) ||
        head.substr(12, 4) != "IHDR")
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(head.data());
    uint32_t w = BigEndian32(p + 16), h = BigEndian32(p + 20);
    // PNG allows sides up to 2^31 - 1.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    pixels = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

std::string ReadHead(const std::string& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than asked for is no error here: the string shrinks to what was read, and the
    // parsers judge whether that is enough.
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

// Gives 0 when the size cannot be read. ParseWav then finds no chunk and ReadOgg an empty tail, so
// both report a problem.
uint64_t FileBytes(const std::string& file) {
    std::error_code ec;
    uintmax_t bytes = std::filesystem::file_size(file, ec);
    return ec ? 0 : bytes;
}

std::string Megabytes(uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

// Rate and channels from the first page of an Ogg Vorbis file, the length from the granule position of its
// last page.
std::string ReadOgg(const std::string& file, double& seconds) {
    std::ifstream in(file, std::ios::binary);
    // Room for the largest case: a 27-byte page header, up to 255 segment sizes, and the 16 bytes
    // of the first packet that reach through the rate.
    unsigned char page[27 + 255 + 16];
    if (!in.read(reinterpret_cast<char*>(page), 27) || std::memcmp(page, "OggS", 4) != 0)
        return "not an Ogg file";
    int segments = page[26];
    // The packet starts after the segment table, whose length is known only from byte 26; hence
    // the two reads.
    unsigned char* packet = page + 27 + segments;
    if (!in.read(reinterpret_cast<char*>(page + 27), segments + 16) || packet[0] != 1 ||
        std::memcmp(packet + 1, "vorbis", 6) != 0)
        return "not Ogg Vorbis";
    int channels = packet[11];
    uint32_t rate = Little32(packet + 12);
    if (channels == 0 || rate == 0) return "no channels or a rate of 0 Hz";

    uint64_t bytes = FileBytes(file);
    // A file of 100000 bytes is read from 34182 on; one of 65818 bytes or fewer is read whole.
    uint64_t from = bytes > kOggTail ? bytes - kOggTail : 0;
    in.clear();
    in.seekg(static_cast<std::streamoff>(from));
    std::string tail(static_cast<size_t>(bytes - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    tail.resize(static_cast<size_t>(in.gcount()));
    size_t last = tail.rfind("OggS");
    // The granule position fills bytes 6 to 13 of a page header, so 14 bytes must be there from
    // the last "OggS" on.
    if (last == std::string::npos || last + 14 > tail.size()) return "its length cannot be read";
    uint64_t granule = Little64(reinterpret_cast<const unsigned char*>(tail.data()) + last + 6);
    // All bits set is Ogg's mark for a page on which no packet ends, so it is not a length.
    if (granule == 0 || granule == ~uint64_t(0)) return "its length cannot be read";
    // The granule position counts samples per channel: 441000 at 44100 Hz is 10 seconds, whatever
    // the number of channels.
    seconds = static_cast<double>(granule) / rate;
    return {};
}

}  // namespace

bool ParseImageSize(std::string_view head, bool svg, glm::ivec2& pixels) {
    return svg ? ParseSvgSize(head, pixels) : ParsePngSize(head, pixels);
}

bool ReadImageSize(const std::string& file, glm::ivec2& pixels) {
    bool svg = EndsWith(file, ".svg");
    return ParseImageSize(ReadHead(file, svg ? kSvgHead : 24), svg, pixels);
}

// Walks the chunks in file order until the samples are found; the format has to come before them.
// The stream must stand at the start of the file. After a failure info may be partly filled.
std::string ParseWav(std::istream& in, uint64_t fileBytes, WavInfo& info) {
    info = {};
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return "not a WAV file";
    // Follows the stream's place by count: each turn adds the 8 header bytes, then the chunk's
    // size and padding. Keep it in step with the seeks below.
    uint64_t at = sizeof riff;
    int frameBytes = 0;
    unsigned char chunk[8];
    while (at + sizeof chunk <= fileBytes && in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        at += sizeof chunk;
        // The loop condition keeps at within fileBytes, so the subtraction cannot wrap. With 1044
        // bytes and samples from byte 44, a header claiming 4000 holds 1000, which is 250 frames
        // of 16-bit stereo.
        uint64_t size = Little32(chunk + 4);
        // What the file holds of this chunk, whatever its header claims.
        uint64_t held = std::min(size, fileBytes - at);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (held < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt))
                return "its format is cut short";
            int format = Little16(fmt);
            info.channels = Little16(fmt + 2);
            // Capped before the cast so that a huge rate stays positive; the range check below
            // then refuses it.
            info.rate = static_cast<int>(std::min<uint32_t>(Little32(fmt + 4), 1u << 30));
            info.bits = Little16(fmt + 14);
            // 1: whole numbers, 3: floating point, 0xFFFE: either, with more channel details.
            if (format != 1 && format != 3 && format != 0xFFFE)
                return "not PCM (format " + std::to_string(format) + ")";
            if (info.channels < 1 || info.channels > 8) return std::to_string(info.channels) + " channels";
            if (info.rate < 1000 || info.rate > 384000)
                return "a rate of " + std::to_string(info.rate) + " Hz";
            if (info.bits != 8 && info.bits != 16 && info.bits != 24 && info.bits != 32)
                return std::to_string(info.bits) + " bits a sample";
            // The checks above make this a whole number of at least 1, so 0 can stand for "no
            // format seen yet".
            frameBytes = info.channels * info.bits / 8;
            // Skips what is left of the format chunk, 2 bytes for a size of 18. Chunks are padded
            // to an even length, and the padding is not in their size. held was at least 16, so
            // size is too.
            in.seekg(static_cast<std::streamoff>(size - sizeof fmt + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (frameBytes == 0) return "samples before their format";
            info.frames = held / static_cast<uint64_t>(frameBytes);
            if (info.frames == 0) return "no samples";
            return {};
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        at += size + (size & 1);
    }
    return "no samples";
}

bool ReadWavLength(const std::string& file, double& seconds) {
    std::ifstream in(file, std::ios::binary);
    WavInfo info;
    if (!in || !ParseWav(in, FileBytes(file), info).empty()) return false;
    seconds = info.Seconds();
    return true;
}

std::string PictureProblem(const std::string& file, glm::ivec2& pixels) {
    bool svg = EndsWith(file, ".svg");
    if (svg) {
        // Only an SVG has a cap in bytes, checked before its head is read. A size that cannot be
        // read counts as 0 and is left for ReadImageSize to refuse.
        uint64_t bytes = FileBytes(file);
        if (bytes > kMaxSvgBytes)
            return Megabytes(bytes) + ", larger than the most the game reads (" + Megabytes(kMaxSvgBytes) +
                   ")";
    }
    if (!ReadImageSize(file, pixels)) return svg ? "no width, height or viewBox" : "not a PNG file";
    if (pixels.x > kMaxPictureSide || pixels.y > kMaxPictureSide) {
        std::string cap = std::to_string(kMaxPictureSide);
        return std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
               " pixels, larger than the most the game draws (" + cap + "x" + cap + ")";
    }
    return {};
}

std::string ClipProblem(const std::string& file, double& seconds) {
    std::string problem;
    if (EndsWith(file, ".ogg")) {
        problem = ReadOgg(file, seconds);
    } else {
        // Any ending but ".ogg" is tried as a WAV, and the RIFF check turns away the rest.
        std::ifstream in(file, std::ios::binary);
        WavInfo info;
        problem = in ? ParseWav(in, FileBytes(file), info) : "cannot be read";
        if (problem.empty()) seconds = info.Seconds();
    }
    if (problem.empty() && seconds > kMaxClipSeconds) {
        // Printed, not cast: an Ogg file can claim more seconds than any whole number holds.
        char text[96];
        // floor drops the fraction, as "%.0f" alone would print 725.8 as 726.
        std::snprintf(text, sizeof text, "%.0f s of samples, longer than the most the game plays (%.0f s)",
                      std::floor(seconds), kMaxClipSeconds);
        problem = text;
    }
    return problem;
}

}  // namespace lg
