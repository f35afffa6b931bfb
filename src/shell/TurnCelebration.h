#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace lg {

class AudioSource;
class ParticleSystem;

// The sparkle burst at the end of a turn: golden sparkles fly out from where the child's answer lies, with a
// fizz, and what the turn leaves behind empty pops away instead of standing blank until the next turn.
class TurnCelebration : public Component {
  public:
    // The sparkles; their object stays hidden until a burst.
    ParticleSystem* sparkles = nullptr;
    AudioSource* audioSource = nullptr;
    ClipRef sound;
    // Shrunk away as the burst goes off (the letter drop's emptied coin).
    std::vector<GameObject*> popOut;

    // Sets the sparkles off at a world point; a second call while they fly moves them there.
    void Celebrate(glm::vec3 at);
    // True once a burst has gone off.
    bool HasCelebrated() const { return celebrated; }

  private:
    Routine Burst();
    bool celebrated = false;
};

}  // namespace lg
