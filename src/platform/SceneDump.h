#pragma once
#include <string>

namespace lg {

class World;

// The showing scene as JSON, for tools and tests: {"scene": NAME, "time": T, "objects": [...]}, one entry
// per object, depth first in hierarchy order, with its path (names from the root joined by "/"), name,
// active (in the hierarchy), world position [x, y, z], world scale [x, y, z], rotation (degrees about the
// viewer axis), screen [x, y, w, h] (the pixel rectangle of what it draws, else of its hit area, top-left
// origin; null when neither), sprite (name or null), text (or null), tint [r, g, b, a] (or null) and order.
std::string DumpScene(World& world);

// Writes DumpScene to a file; false when it cannot be written.
bool WriteSceneDump(World& world, const std::string& file);

}  // namespace lg
