/*
 * Encodes a surface through an SDL stream whose callbacks write to a string, then hands the
 * finished bytes to WriteWholeFile. The string lives on the stack of SavePngFile and the stream
 * only points to it, so the stream must be closed before that function returns.
 */
#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/OutputFile.h"

namespace lg {
namespace {

// An SDL stream that writes into a growing string.
struct Buffer {
    std::string bytes;
    size_t at = 0;
};

Buffer& Of(SDL_RWops* rw) {
    return *static_cast<Buffer*>(rw->hidden.unknown.data1);
}

Sint64 Size(SDL_RWops* rw) {
    return static_cast<Sint64>(Of(rw).bytes.size());
}

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    Buffer& b = Of(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.at)
                                          : static_cast<Sint64>(b.bytes.size());
    Sint64 to = base + offset;
    if (to < 0) return -1;
    b.at = static_cast<size_t>(to);
    return to;
}

size_t Read(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Buffer& b = Of(rw);
    size_t bytes = size * count;
    // Grows only when the write passes the end: with 10 bytes held and the position at 4, writing
    // 3 replaces bytes 4 to 6 and the size stays 10. After a seek beyond the end the gap fills
    // with zeros.
    if (b.bytes.size() < b.at + bytes) b.bytes.resize(b.at + bytes);
    std::memcpy(b.bytes.data() + b.at, data, bytes);
    b.at += bytes;
    return count;
}

int Close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool SavePngFile(SDL_Surface* surface, const std::string& file, std::string& why) {
    Buffer buffer;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        why = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &buffer;
    rw->size = Size;
    rw->seek = Seek;
    rw->read = Read;
    rw->write = Write;
    rw->close = Close;
    // The 1 makes SDL_image close the stream, and Close frees it.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        why = IMG_GetError();
        return false;
    }
    return WriteWholeFile(file, buffer.bytes, why);
}

}  // namespace lg
