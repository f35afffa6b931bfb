#include "shell/Fading.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace lg {

float Fading::BeginFade(int direction) {
    fadeDir = direction;
    return fadeSpeed;
}

void Fading::OnOverlay(Renderer& renderer) {
    // The fade moves on with every drawing pass, by the length of the last frame.
    alpha += static_cast<float>(fadeDir) * fadeSpeed * Time::DeltaTime();
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    glm::ivec2 screen = gameObject->GetWorld().ScreenSize();
    ScreenDraw draw;
    draw.sprite = fadeOutTexture.get();
    draw.rect = glm::vec4(0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y));
    draw.color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
    renderer.Draw(draw);
}

}  // namespace lg
