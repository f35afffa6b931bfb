#pragma once
#include <cstdint>
#include <string>

// Bytes of picture and clip files for tests of what the game takes and what it refuses.
namespace lg {

// A number as `bytes` bytes, lowest first (WAV, Ogg).
inline std::string Little(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

// A number as four bytes, highest first (PNG).
inline std::string Big(uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A PNG signature and its first chunk, of the given type, for a picture of w x h; nothing after it decodes.
inline std::string PngHeader(uint32_t w, uint32_t h, const char* type = "IHDR") {
    return std::string("\x89PNG\r\n\x1a\n", 8) + Big(13) + type + Big(w) + Big(h) +
           std::string("\x08\x06\x00\x00\x00", 5);
}

// A WAV: format, channels, rate and bits as given, a data chunk that claims dataClaim bytes, then dataHeld
// bytes of silence.
inline std::string Wav(int format, int channels, uint32_t rate, int bits, uint32_t dataClaim,
                       size_t dataHeld) {
    std::string fmt = Little(format, 2) + Little(channels, 2) + Little(rate, 4) +
                      Little(rate * channels * bits / 8, 4) + Little(channels * bits / 8, 2) +
                      Little(bits, 2);
    return "RIFF" + Little(36 + dataClaim, 4) + "WAVE" + "fmt " + Little(16, 4) + fmt + "data" +
           Little(dataClaim, 4) + std::string(dataHeld, '\0');
}

}  // namespace lg
