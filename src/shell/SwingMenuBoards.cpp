#include "shell/SwingMenuBoards.h"

#include <cmath>

#include "platform/Random.h"
#include "platform/Time.h"

namespace lg {

void SwingMenuBoards::Start() {
    // The swing is decoration: the window may show it at a lower frame rate while nothing else moves.
    gameObject->SetAmbientMotion(true);
    const glm::vec3 intoScreen(0.0f, 0.0f, 1.0f);
    qStart = glm::angleAxis(glm::radians(angle), intoScreen);
    qEnd = glm::angleAxis(glm::radians(-angle), intoScreen);
    delayTime = Random::Range(0.05f, 2.95f);
    StartRoutine(InitiateSwing());
}

Routine SwingMenuBoards::InitiateSwing() {
    co_await Wait(delayTime);
    while (true) {
        StartWavingBoard();
        co_await Wait(3.0);
        StopWavingBoard();
        co_await Wait(3.0);
        delayTime = Random::Range(1.05f, 2.95f);
        co_await Wait(delayTime);
    }
}

void SwingMenuBoards::StartWavingBoard() {
    initTime = Time::Now();
    wave = true;
    halt = false;
}

void SwingMenuBoards::StopWavingBoard() {
    wave = false;
}

void SwingMenuBoards::Update() {
    if (!halt) WaveContainer();
}

void SwingMenuBoards::WaveContainer() {
    // After the stop the board finishes its swing and rests once it is within about half a degree of upright.
    if (!wave && std::abs(gameObject->localRotation.z) <= 0.005f) {
        wave = true;
        halt = true;
        return;
    }
    float t = (std::sin(static_cast<float>(Time::Now() - initTime) * speed) + 1.0f) * 0.5f;
    glm::quat blend = qStart * (1.0f - t) + qEnd * t;
    gameObject->localRotation = glm::normalize(blend);
}

}  // namespace lg
