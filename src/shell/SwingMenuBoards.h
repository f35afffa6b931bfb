#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"

namespace lg {

// Makes a hanging menu board swing for three seconds now and then, each board on its own random schedule:
// resting, swinging (3 s), settling back to upright, resting again for 3 s plus a random pause. The board
// must hang upright at rest, since the rotation written is absolute; it swings about its own position, so the
// object sits where the ropes are fastened.
class SwingMenuBoards : public Component {
  public:
    float delayTime = 0.0f;  // the current wait before the next swing, in seconds

    void Start() override;
    void Update() override;

    // True while the board swings or settles; false while it rests.
    bool Moving() const { return !halt; }
    // True from the stop being asked for until the board rests.
    bool Settling() const { return !halt && !wave; }
    // When the current swing started, in seconds of game time.
    double SwingStartTime() const { return initTime; }

  private:
    Routine InitiateSwing();
    void StartWavingBoard();
    void StopWavingBoard();
    void WaveContainer();

    float angle = 8.0f;  // amplitude in degrees
    float speed = 2.5f;  // angular frequency in radians per second
    glm::quat qStart{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat qEnd{1.0f, 0.0f, 0.0f, 0.0f};
    bool wave = true;
    bool halt = true;
    double initTime = 0.0;
};

}  // namespace lg
