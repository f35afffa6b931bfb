#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"

namespace lg {

// Waiting for its activity: an empty screen with its camera.
void BuildShelfSorting1Scene(World& world) {
    AddCamera(world);
}
void BuildShelfSorting2Scene(World& world) {
    AddCamera(world);
}

}  // namespace lg
