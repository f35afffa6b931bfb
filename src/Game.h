#pragma once

namespace lg {

class World;

// Puts every scene of the game into the world's scene list, at its fixed position.
void RegisterScenes(World& world);

}  // namespace lg
