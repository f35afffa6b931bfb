#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Graphic.h"
#include "platform/Random.h"

namespace lg {

// Sparkles: emits particles from its object while playing; they drift, shrink and fade out. Stopping ends the
// emission and lets the living particles fade away.
class ParticleSystem : public Graphic {
  public:
    SpriteRef sprite;
    float rate = 60.0f;       // particles a second
    float lifetime = 0.6f;    // seconds
    float speed = 1.2f;       // world units a second
    float startSize = 0.35f;  // world units
    float endSize = 0.05f;
    glm::vec4 startColor{1.0f, 1.0f, 0.7f, 1.0f};
    glm::vec4 endColor{1.0f, 0.6f, 1.0f, 0.0f};
    bool playOnAwake = true;

    void Awake() override;
    // Starts emitting.
    void Play() { emitting = true; }
    // Stops emitting; living particles fade out.
    void Stop() { emitting = false; }
    bool IsEmitting() const { return emitting; }
    // Particles alive now.
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Advances the particles (the world calls it in the tween and particle pass).
    void Simulate(float dt);

    void Draw(Renderer& renderer, const Camera& camera) override;
    bool LocalRect(glm::vec4& rect) const override;

  private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
    };
    std::vector<Particle> particles;
    bool emitting = false;
    float owed = 0.0f;
    RandomGenerator random;
};

}  // namespace lg
