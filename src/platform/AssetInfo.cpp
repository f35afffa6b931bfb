#include "platform/AssetInfo.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lg {
namespace {
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t Little32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Little16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The number in an attribute of the <svg> tag (width="400" or width='400px'), or 0.
double Attribute(const std::string& tag, const std::string& name, size_t which = 0) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: a blank before it and "=" after it.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (eq == std::string::npos || tag[eq] != '=') continue;
        size_t quote = tag.find_first_of("\"'", eq);
        if (quote == std::string::npos) return 0;
        const char* p = tag.c_str() + quote + 1;
        char* end = nullptr;
        double value = 0;
        for (size_t i = 0; i <= which; ++i) {
            while (*p == ' ' || *p == ',') ++p;
            value = std::strtod(p, &end);
            if (end == p) return 0;
            p = end;
        }
        return value;
    }
    return 0;
}

bool ReadSvgSize(const std::string& file, glm::ivec2& pixels) {
    std::ifstream in(file);
    if (!in) return false;
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    size_t svg = head.find("<svg");
    if (svg == std::string::npos) return false;
    std::string tag = head.substr(svg, head.find('>', svg) - svg);
    double w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (w <= 0 || h <= 0) {
        w = Attribute(tag, "viewBox", 2);
        h = Attribute(tag, "viewBox", 3);
    }
    pixels = {static_cast<int>(w + 0.5), static_cast<int>(h + 0.5)};
    return pixels.x > 0 && pixels.y > 0;
}
}  // namespace

bool ReadImageSize(const std::string& file, glm::ivec2& pixels) {
    if (EndsWith(file, ".svg")) return ReadSvgSize(file, pixels);
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (header[i] != signature[i]) return false;
    pixels = {static_cast<int>(BigEndian32(header + 16)), static_cast<int>(BigEndian32(header + 20))};
    return pixels.x > 0 && pixels.y > 0;
}

bool ReadWavLength(const std::string& file, double& seconds) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return false;
    if (std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(riff + 8), 4) != "WAVE")
        return false;
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        std::string id(reinterpret_cast<char*>(chunk), 4);
        uint32_t size = Little32(chunk + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return false;
            uint32_t rate = Little32(fmt + 4);
            uint16_t channels = Little16(fmt + 2), bits = Little16(fmt + 14);
            byteRate = rate * channels * (bits / 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            if (byteRate == 0) return false;
            seconds = static_cast<double>(size) / byteRate;
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

}  // namespace lg
