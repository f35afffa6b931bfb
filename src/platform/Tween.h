#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Easing.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace lg {

// What a tween changes: the world position, the local scale or the local rotation about the viewer axis.
enum class TweenProperty { Position, Scale, Rotation };
// How a tween takes its ends when it starts (after its delay): to a value, from a value back to the present
// one, by an amount, or a decaying random shake that puts the object back where it was.
enum class TweenForm { To, From, By, Shake };

// One timed change of an object's position, scale or rotation. Rotation values are degrees about the viewer
// axis, in x of the value. Made by the starters below and set up by chaining: ScaleTo(o, v,
// 1).Ease(...).Delay(0.2).
class Tween {
  public:
    Tween(ObjectId target, TweenProperty property, TweenForm form, glm::vec3 value, double duration);

    // Chooses the easing curve (ease-out-expo when none is chosen; shakes ignore it).
    Tween& Ease(lg::Ease curve);
    // Starts the tween after a delay in seconds.
    Tween& Delay(double seconds);
    // Calls a function when the tween has reached its end.
    Tween& OnComplete(std::function<void()> done);

    // True once the tween has ended (or its object has gone).
    bool Done() const { return done; }
    ObjectId Target() const { return target; }
    TweenProperty Property() const { return property; }
    TweenForm Form() const { return form; }
    double Duration() const { return TicksToSeconds(duration); }

    // Advances the tween by some ticks; returns the ticks it did not use.
    Ticks Advance(Ticks ticks, GameObject* object);
    // Ends the tween where it stands.
    void Kill() { done = true; }

  private:
    void Begin(GameObject* object);
    void Undo(GameObject* object);
    void Apply(GameObject* object, float t);
    glm::vec3 Read(const GameObject* object) const;
    void Write(GameObject* object, const glm::vec3& value) const;

    ObjectId target;
    TweenProperty property;
    TweenForm form;
    glm::vec3 value;
    Ticks duration;
    Ticks delay = 0;
    Ticks elapsed = 0;
    lg::Ease curve = lg::Ease::OutExpo;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::quat baseRotation{1, 0, 0, 0};
    glm::vec3 original{0.0f};
    glm::quat originalRotation{1, 0, 0, 0};
    bool started = false;
    bool done = false;
    std::function<void()> onComplete;
    friend class Tweener;
    int64_t madeInFrame = 0;
};

// Runs every tween of the world, several at once on one object if asked.
class Tweener {
  public:
    // Adds a tween; it resolves its ends at once unless it has a delay.
    Tween& Add(GameObject* object, TweenProperty property, TweenForm form, glm::vec3 value, double duration);
    // Advances every tween by one frame (a tween made during this frame waits for the next).
    void Step(Ticks frameTicks);
    // Ends every tween of an object.
    void Kill(ObjectId target);
    // Tweens still running, on all objects or on one.
    size_t Count() const;
    size_t Count(ObjectId target) const;

    // The tweener of the running world.
    static Tweener& Active();

  private:
    std::vector<std::unique_ptr<Tween>> tweens;
};

// Starters, on the running world.
Tween& MoveTo(GameObject* object, const glm::vec3& worldPosition, double duration);
Tween& MoveFrom(GameObject* object, const glm::vec3& worldPosition, double duration);
Tween& MoveBy(GameObject* object, const glm::vec3& offset, double duration);
Tween& ScaleTo(GameObject* object, const glm::vec3& scale, double duration);
Tween& ScaleFrom(GameObject* object, const glm::vec3& scale, double duration);
Tween& ScaleBy(GameObject* object, const glm::vec3& amount, double duration);
Tween& RotateTo(GameObject* object, float degrees, double duration);
Tween& RotateBy(GameObject* object, float degrees, double duration);
Tween& ShakePosition(GameObject* object, const glm::vec3& amplitude, double duration);
Tween& ShakeRotation(GameObject* object, float degrees, double duration);

}  // namespace lg
