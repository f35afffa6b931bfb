#pragma once
#include <cstdint>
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

class Tweener;

// One timed change of an object's position, scale or rotation. Rotation values are degrees about the viewer
// axis, in x of the value. The tweener owns it and frees it when it ends; callers hold a TweenHandle.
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

    // Advances the tween by some ticks; returns the ticks it did not use, which the tween that follows it in
    // a sequence goes on with.
    Ticks Advance(Ticks ticks, GameObject* object);
    // Ends the tween where it stands.
    void Kill() { done = true; }

  private:
    void Begin(GameObject* object);
    void Undo(GameObject* object);
    void Follow(const Tween& before);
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
    friend class TweenHandle;
    uint64_t id = 0;
    uint64_t after = 0;  // the tween this one follows in a sequence, until that one ends
    int64_t madeInFrame = 0;
    int64_t steppedInFrame = -1;
};

// What a caller keeps of a tween: its id on the tweener, safe to hold after the tween has ended (every call
// then does nothing). Set up by chaining: ScaleTo(o, v, 1).Ease(Ease::Spring).Delay(0.2).
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(Tweener* tweener, uint64_t id) : tweener(tweener), id(id) {}

    // Chooses the easing curve (ease-out-expo when none is chosen; shakes ignore it).
    TweenHandle& Ease(lg::Ease curve);
    // Starts the tween after a delay in seconds.
    TweenHandle& Delay(double seconds);
    // Calls a function when the tween has reached its end.
    TweenHandle& OnComplete(std::function<void()> done);
    // Holds another tween until this one ends; it then starts in the same frame with the time this one did
    // not use, taking its ends as it starts. Returns the other tween's handle, so that a.Then(b).Then(c) runs
    // a, b and c one after the other.
    TweenHandle Then(TweenHandle next);
    // True while the tween has not ended.
    bool IsRunning() const;
    // Ends the tween where it stands.
    void Kill();

  private:
    Tween* Get() const;
    Tweener* tweener = nullptr;
    uint64_t id = 0;
};

// Runs every tween of the world, several at once on one object if asked.
class Tweener {
  public:
    // Adds a tween; it resolves its ends at once unless it has a delay.
    TweenHandle Add(GameObject* object, TweenProperty property, TweenForm form, glm::vec3 value,
                    double duration);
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
    friend class TweenHandle;
    // The running tween of that id, or null once it has ended.
    Tween* Find(uint64_t id) const;
    void Run(Tween& tween, Ticks ticks, int64_t frame);
    std::vector<std::unique_ptr<Tween>> tweens;
    uint64_t nextId = 1;
};

// Starters, on the running world.
TweenHandle MoveTo(GameObject* object, const glm::vec3& worldPosition, double duration);
TweenHandle MoveFrom(GameObject* object, const glm::vec3& worldPosition, double duration);
TweenHandle MoveBy(GameObject* object, const glm::vec3& offset, double duration);
TweenHandle ScaleTo(GameObject* object, const glm::vec3& scale, double duration);
TweenHandle ScaleFrom(GameObject* object, const glm::vec3& scale, double duration);
TweenHandle ScaleBy(GameObject* object, const glm::vec3& amount, double duration);
TweenHandle RotateTo(GameObject* object, float degrees, double duration);
TweenHandle RotateBy(GameObject* object, float degrees, double duration);
TweenHandle ShakePosition(GameObject* object, const glm::vec3& amplitude, double duration);
TweenHandle ShakeRotation(GameObject* object, float degrees, double duration);

}  // namespace lg
