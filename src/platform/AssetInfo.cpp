#include "platform/AssetInfo.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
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

bool ReadSvgSize(const std::string& file, glm::ivec2& pixels) {
    std::ifstream in(file);
    if (!in) return false;
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    size_t svg = head.find("<svg");
    if (svg == std::string::npos) return false;
    std::string tag = head.substr(svg, head.find('>', svg) - svg);
    std::smatch m;
    std::regex width(R"(\swidth\s*=\s*["']([0-9.]+))"), height(R"(\sheight\s*=\s*["']([0-9.]+))");
    std::regex viewBox(R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
    if (std::regex_search(tag, m, width)) {
        pixels.x = static_cast<int>(std::atof(m[1].str().c_str()) + 0.5);
        if (std::regex_search(tag, m, height))
            pixels.y = static_cast<int>(std::atof(m[1].str().c_str()) + 0.5);
        return pixels.x > 0 && pixels.y > 0;
    }
    if (std::regex_search(tag, m, viewBox)) {
        pixels = {static_cast<int>(std::atof(m[1].str().c_str()) + 0.5),
                  static_cast<int>(std::atof(m[2].str().c_str()) + 0.5)};
        return pixels.x > 0 && pixels.y > 0;
    }
    return false;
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
