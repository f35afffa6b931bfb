#pragma once
#include <cstddef>

namespace lg {

// Where SDL's large blocks come from: the pixels of textures and pictures the size of a screen, drawn on the
// CPU. The system hands over fresh memory a page at a time, each page a fault the first time it is written
// (at 2560x1440 a background's texture of 15 to 18 MB costs several milliseconds in faults alone). A large
// block let go is kept, its pages as they are, until the end of the frame or of the scene's build, and the
// next large block is made of it, grown or shrunk in place: a load whose background is not the size of the
// last one's then writes into pages already there. Smaller blocks are the C library's, as before.
namespace PixelMemory {

// From this size in bytes a block is large.
inline constexpr size_t kLarge = size_t{2} << 20;

// Has SDL allocate through here from now on (the first call; later ones change nothing). Safe once SDL has
// allocated: blocks it had before are the C library's and go back to it.
void Use();
// Lets go of the block kept, if any.
void LetGoKept();
// Bytes held in the block kept (for tests).
size_t KeptBytes();

}  // namespace PixelMemory
}  // namespace lg
