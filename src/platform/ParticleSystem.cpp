/*
 * Simulates short-lived particles in world space and draws each as a sprite. Simulate ages and
 * moves the living ones, drops the expired, then emits new ones; Draw derives size, angle and
 * colour from age alone. Particles already emitted do not follow the object.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Backend.h"
#include "platform/Camera.h"

namespace lg {

void ParticleSystem::Awake() {
    emitting = playOnAwake;
}

void ParticleSystem::Simulate(float dt) {
    for (Particle& p : particles) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [&](auto& p) { return p.age >= lifetime; }),
        particles.end());
    if (!emitting) return;
    // Carries fractions between frames: 60 a second over 0.025 s owes 1.5, so one is emitted and
    // 0.5 is kept.
    owed += rate * dt;
    glm::vec3 origin = gameObject->Position();
    while (owed >= 1.0f) {
        owed -= 1.0f;
        double angle = random.NextDouble() * 6.283185307;
        // Speeds vary from 30% to 100% of the setting.
        float v = speed * static_cast<float>(0.3 + 0.7 * random.NextDouble());
        particles.push_back({origin, glm::vec3(std::cos(angle) * v, std::sin(angle) * v, 0.0f),
                             static_cast<float>(random.NextDouble() * 0.1)});
    }
}

bool ParticleSystem::LocalRect(glm::vec4& rect) const {
    // The farthest reach plus a margin for size: 1.2 * 0.6 + 0.35 = 1.07 with the defaults.
    float r = speed * lifetime + startSize;
    rect = glm::vec4(-r, -r, 2 * r, 2 * r);
    return true;
}

void ParticleSystem::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite) return;
    float ppu = camera.PixelsPerUnit();
    for (const Particle& p : particles) {
        float t = std::clamp(p.age / lifetime, 0.0f, 1.0f);
        SpriteDraw draw;
        draw.sprite = sprite.get();
        draw.center = camera.WorldToScreen(p.position);
        float s = (startSize + (endSize - startSize) * t) * ppu;
        draw.size = glm::vec2(s, s);
        draw.angle = t * 180.0f;
        draw.color = (startColor + (endColor - startColor) * t) * color;
        renderer.Draw(draw);
    }
}

}  // namespace lg
