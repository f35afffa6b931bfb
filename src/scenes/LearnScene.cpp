#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"

namespace lg {

// Waiting for its activity: an empty screen with its camera.
void BuildLearnScene(World& world) {
    AddCamera(world);
}

}  // namespace lg
