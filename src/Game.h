#pragma once

namespace lg {

class World;

// The game's name as the window shows it.
inline constexpr const char* kGameTitle = "Letter Garden";
// The game's folder under the player's configuration folder, where its settings live.
inline constexpr const char* kGameFolder = "lettergarden";

// Puts every scene of the game into the world's scene list, at its fixed position.
void RegisterScenes(World& world);

}  // namespace lg
