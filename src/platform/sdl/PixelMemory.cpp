#include "platform/sdl/PixelMemory.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace lg {
namespace {

struct Blocks {
    std::mutex mutex;
    std::unordered_map<void*, size_t> mapped;  // large blocks handed out, with their mapped lengths
    void* kept = nullptr;
    size_t keptLength = 0;
};

// Never destroyed: SDL may free blocks as the program exits.
Blocks& State() {
    static Blocks* blocks = new Blocks;
    return *blocks;
}

size_t Page() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

size_t Mapped(size_t bytes) {
    return (bytes + Page() - 1) / Page() * Page();
}

// The block kept, with its length, no longer kept (null when none).
std::pair<void*, size_t> TakeKept() {
    Blocks& b = State();
    std::lock_guard lock(b.mutex);
    return {std::exchange(b.kept, nullptr), std::exchange(b.keptLength, 0)};
}

// A large block, made of the one kept when there is one (reused tells), else fresh from the system.
void* MapLarge(size_t bytes, bool* reused) {
    size_t length = Mapped(bytes);
    auto [old, oldLength] = TakeKept();
    void* block = MAP_FAILED;
    if (old) {
        block = oldLength == length ? old : mremap(old, oldLength, length, MREMAP_MAYMOVE);
        if (block == MAP_FAILED) munmap(old, oldLength);
    }
    if (reused) *reused = block != MAP_FAILED;
    if (block == MAP_FAILED)
        block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
    Blocks& b = State();
    std::lock_guard lock(b.mutex);
    b.mapped[block] = length;
    return block;
}

// The mapped length of a large block handed out, which is forgotten; 0 for a block of the C library's.
size_t TakeLarge(void* block) {
    // The C library's blocks are almost never on a page's start; only those need looking up.
    if (reinterpret_cast<uintptr_t>(block) % Page() != 0) return 0;
    Blocks& b = State();
    std::lock_guard lock(b.mutex);
    auto it = b.mapped.find(block);
    if (it == b.mapped.end()) return 0;
    size_t length = it->second;
    b.mapped.erase(it);
    return length;
}

void Free(void* block) {
    if (!block) return;
    size_t length = TakeLarge(block);
    if (length == 0) {
        std::free(block);
        return;
    }
    // The largest let go is kept; the other goes back to the system.
    Blocks& b = State();
    {
        std::lock_guard lock(b.mutex);
        if (length > b.keptLength) {
            std::swap(block, b.kept);
            std::swap(length, b.keptLength);
        }
    }
    if (block) munmap(block, length);
}

void* Malloc(size_t bytes) {
    return bytes < PixelMemory::kLarge ? std::malloc(bytes) : MapLarge(bytes, nullptr);
}

void* Calloc(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    size_t bytes = count * size;
    if (bytes < PixelMemory::kLarge) return std::calloc(count, size);
    bool reused = false;
    void* block = MapLarge(bytes, &reused);
    // Fresh pages come cleared; kept ones hold what was drawn in them.
    if (block && reused) std::memset(block, 0, bytes);
    return block;
}

void* Realloc(void* block, size_t bytes) {
    if (!block) return Malloc(bytes);
    size_t length = TakeLarge(block);
    if (length == 0) return std::realloc(block, bytes);
    if (bytes >= PixelMemory::kLarge) {
        void* moved = mremap(block, length, Mapped(bytes), MREMAP_MAYMOVE);
        Blocks& b = State();
        std::lock_guard lock(b.mutex);
        if (moved == MAP_FAILED) {
            b.mapped[block] = length;
            return nullptr;
        }
        b.mapped[moved] = Mapped(bytes);
        return moved;
    }
    void* smaller = std::malloc(bytes);
    if (!smaller) {
        std::lock_guard lock(State().mutex);
        State().mapped[block] = length;
        return nullptr;
    }
    std::memcpy(smaller, block, bytes);
    munmap(block, length);
    return smaller;
}

}  // namespace

void PixelMemory::Use() {
    static std::once_flag once;
    std::call_once(once, [] { SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free); });
}

void PixelMemory::LetGoKept() {
    auto [block, length] = TakeKept();
    if (block) munmap(block, length);
}

size_t PixelMemory::KeptBytes() {
    std::lock_guard lock(State().mutex);
    return State().keptLength;
}

}  // namespace lg
