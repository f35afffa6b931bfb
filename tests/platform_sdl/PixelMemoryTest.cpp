// SDL's large blocks: one let go is kept until the end of the frame and the next large block is made of its
// pages, grown or shrunk; cleared when asked for cleared; smaller blocks, and blocks from before, are the C
// library's.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/sdl/PixelMemory.h"

namespace lg {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

class PixelMemoryTest : public ::testing::Test {
  protected:
    PixelMemoryTest() {
        PixelMemory::Use();
        PixelMemory::LetGoKept();
    }
    ~PixelMemoryTest() override { PixelMemory::LetGoKept(); }
    // Writes a mark at the start of a block and at a byte further in.
    static void Mark(void* block, size_t at) {
        static_cast<uint8_t*>(block)[0] = 0x5a;
        static_cast<uint8_t*>(block)[at] = 0xa5;
    }
    static bool Marked(const void* block, size_t at) {
        return static_cast<const uint8_t*>(block)[0] == 0x5a &&
               static_cast<const uint8_t*>(block)[at] == 0xa5;
    }
};

TEST_F(PixelMemoryTest, NextLargeBlockIsMadeOfThePagesOfTheOneLetGo) {
    struct Case {
        const char* what;
        size_t first, next;
    };
    for (Case c :
         {Case{"grown", 3 * kMiB, 5 * kMiB}, {"shrunk", 5 * kMiB, 3 * kMiB}, {"same", 4 * kMiB, 4 * kMiB}}) {
        SCOPED_TRACE(c.what);
        void* first = SDL_malloc(c.first);
        ASSERT_TRUE(first);
        Mark(first, 2 * kMiB);
        SDL_free(first);
        EXPECT_GE(PixelMemory::KeptBytes(), c.first);
        void* next = SDL_malloc(c.next);
        ASSERT_TRUE(next);
        EXPECT_TRUE(Marked(next, 2 * kMiB));
        EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
        std::memset(next, 1, c.next);
        SDL_free(next);
        // Let go at the end of the frame: the next comes fresh from the system.
        PixelMemory::LetGoKept();
        EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
        void* fresh = SDL_malloc(c.next);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(static_cast<const uint8_t*>(fresh)[0], 0);
        SDL_free(fresh);
        PixelMemory::LetGoKept();
    }
}

TEST_F(PixelMemoryTest, OfTwoLetGoTheLargerIsKept) {
    for (bool largerFirst : {false, true}) {
        SCOPED_TRACE(largerFirst ? "larger first" : "smaller first");
        void* small = SDL_malloc(3 * kMiB);
        void* large = SDL_malloc(6 * kMiB);
        SDL_free(largerFirst ? large : small);
        SDL_free(largerFirst ? small : large);
        EXPECT_GE(PixelMemory::KeptBytes(), 6 * kMiB);
        EXPECT_LT(PixelMemory::KeptBytes(), 6 * kMiB + 64 * 1024);
        PixelMemory::LetGoKept();
    }
}

TEST_F(PixelMemoryTest, ClearedBlockMadeOfAKeptOneIsCleared) {
    void* drawn = SDL_malloc(3 * kMiB);
    ASSERT_TRUE(drawn);
    std::memset(drawn, 0xab, 3 * kMiB);
    SDL_free(drawn);
    auto* cleared = static_cast<uint8_t*>(SDL_calloc(4, kMiB));
    ASSERT_TRUE(cleared);
    size_t nonzero = 0;
    for (size_t i = 0; i < 4 * kMiB; ++i) nonzero += cleared[i] != 0;
    EXPECT_EQ(nonzero, 0u);
    SDL_free(cleared);
}

TEST_F(PixelMemoryTest, ResizedBlockKeepsItsBytes) {
    struct Case {
        const char* what;
        size_t from, to;
    };
    for (Case c : {Case{"large to larger", 3 * kMiB, 7 * kMiB},
                   {"large to small", 3 * kMiB, 4096},
                   {"small to large", 4096, 3 * kMiB},
                   {"large to smaller large", 7 * kMiB, 3 * kMiB}}) {
        SCOPED_TRACE(c.what);
        auto* block = static_cast<uint8_t*>(SDL_malloc(c.from));
        ASSERT_TRUE(block);
        size_t kept = std::min(c.from, c.to);
        for (size_t i = 0; i < kept; i += 997) block[i] = static_cast<uint8_t>(i / 997);
        auto* resized = static_cast<uint8_t*>(SDL_realloc(block, c.to));
        ASSERT_TRUE(resized);
        size_t wrong = 0;
        for (size_t i = 0; i < kept; i += 997) wrong += resized[i] != static_cast<uint8_t>(i / 997);
        EXPECT_EQ(wrong, 0u);
        std::memset(resized, 0, c.to);
        SDL_free(resized);
        PixelMemory::LetGoKept();
    }
}

TEST_F(PixelMemoryTest, SmallBlocksAndTheCLibrarysOwnAreNotKept) {
    void* small = SDL_malloc(PixelMemory::kLarge - 1);
    ASSERT_TRUE(small);
    SDL_free(small);
    EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
    // A large block SDL had from the C library before it allocated here goes back to the C library.
    void* before = std::malloc(5 * kMiB);
    ASSERT_TRUE(before);
    std::memset(before, 3, 5 * kMiB);
    SDL_free(before);
    EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
}

}  // namespace
}  // namespace lg
