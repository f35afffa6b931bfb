/*
 * Changes an object's position, scale or rotation over time, in whole ticks. A starter such as
 * MoveTo asks the running world's tweener to make a tween, which takes its start and end values at
 * once, and returns a handle that finds the tween again by id. Each frame Step passes the frame's
 * ticks to the tweens that are due; each uses up its delay, then its duration, and writes the
 * eased value to the object. Ticks left over go to the followers set by Then. Ended tweens stay in
 * the list until Step has finished its loop.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/World.h"

namespace lg {
namespace {
constexpr glm::vec3 kViewerAxis{0.0f, 0.0f, 1.0f};
}

Tween::Tween(ObjectId target, TweenProperty property, TweenForm form, glm::vec3 value, double duration)
    : target(target), property(property), form(form), value(value), duration(SecondsToTicks(duration)) {}

Tween& Tween::Ease(lg::Ease chosen) {
    curve = chosen;
    return *this;
}

Tween& Tween::Delay(double seconds) {
    Ticks ticks = SecondsToTicks(seconds);
    // The ends were taken at creation; with a delay they are taken again when the delay is over.
    if (ticks > 0 && started && elapsed == 0 && World::HasCurrent()) Undo(World::Current().FromId(target));
    delay = ticks;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    onComplete = std::move(call);
    return *this;
}

glm::vec3 Tween::Read(const GameObject* object) const {
    switch (property) {
        case TweenProperty::Position:
            return object->Position();
        case TweenProperty::Scale:
            return object->localScale;
        case TweenProperty::Rotation:
            return glm::vec3(glm::degrees(glm::roll(object->localRotation)), 0, 0);
    }
    return {};
}

void Tween::Write(GameObject* object, const glm::vec3& v) const {
    switch (property) {
        case TweenProperty::Position:
            object->SetPosition(v);
            break;
        case TweenProperty::Scale:
            object->localScale = v;
            break;
        case TweenProperty::Rotation:
            object->localRotation = baseRotation * glm::angleAxis(glm::radians(v.x), kViewerAxis);
            break;
    }
}

// Takes the ends from the object as it is now and keeps its present state for Undo; a From tween
// also puts the object at its start value at once.
void Tween::Begin(GameObject* object) {
    started = true;
    original = Read(object);
    originalRotation = object->localRotation;
    if (property == TweenProperty::Rotation) {
        // Rotations run as an angle about the viewer axis on top of the rest of the object's rotation, so
        // that a turn by 360 degrees makes a whole turn.
        float current = original.x;
        switch (form) {
            case TweenForm::To:
            case TweenForm::From:
                // Takes the present angle out of the base, so that writing that angle again gives
                // the present rotation: at 30 degrees, a To of 390 runs from 30 to 390, one whole
                // turn, instead of standing still at an equal angle.
                baseRotation = object->localRotation * glm::angleAxis(-glm::radians(current), kViewerAxis);
                from = form == TweenForm::To ? glm::vec3(current, 0, 0) : value;
                to = form == TweenForm::To ? value : glm::vec3(current, 0, 0);
                break;
            case TweenForm::By:
            case TweenForm::Shake:
                baseRotation = object->localRotation;
                from = glm::vec3(0);
                to = value;
                break;
        }
        if (form == TweenForm::From) Write(object, from);
        return;
    }
    switch (form) {
        case TweenForm::To:
            from = original;
            to = value;
            break;
        case TweenForm::From:
            from = value;
            to = original;
            Write(object, from);
            break;
        case TweenForm::By:
            from = original;
            to = original + value;
            break;
        case TweenForm::Shake:
            from = original;
            to = original;
            break;
    }
}

void Tween::Undo(GameObject* object) {
    // Clearing this makes Advance call Begin again; of the four forms only From has moved the
    // object by now, so only it has something to put back.
    started = false;
    if (form != TweenForm::From || !object) return;
    if (property == TweenProperty::Rotation)
        object->localRotation = originalRotation;
    else
        Write(object, original);
}

void Tween::Follow(const Tween& before) {
    // The ends were taken at creation; a follower takes them again when it starts, as a delayed tween does.
    if (started && elapsed == 0 && World::HasCurrent()) Undo(World::Current().FromId(target));
    after = before.id;
}

void Tween::Apply(GameObject* object, float t) {
    if (form == TweenForm::Shake) {
        // A random offset within the amplitude that dies away, then the object is back where it was.
        if (t >= 1.0f) {
            // The resting angle is 0 for a rotation, because baseRotation already holds the
            // object's whole turn.
            Write(object, property == TweenProperty::Rotation ? glm::vec3(0) : from);
            return;
        }
        // With amplitude 2 and three quarters of the time gone, fade is 0.25 and the offset lies
        // within 0.5 either way.
        float fade = 1.0f - t;
        glm::vec3 offset(Random::Range(-1.0f, 1.0f) * value.x, Random::Range(-1.0f, 1.0f) * value.y,
                         Random::Range(-1.0f, 1.0f) * value.z);
        Write(object, (property == TweenProperty::Rotation ? glm::vec3(0) : from) + offset * fade);
        return;
    }
    // The last step skips the curve, so the tween lands on its end whatever the curve gives at 1.
    float e = t >= 1.0f ? 1.0f : Evaluate(curve, t);
    Write(object, from + (to - from) * e);
}

Ticks Tween::Advance(Ticks ticks, GameObject* object) {
    if (done) return ticks;
    if (!object) {
        done = true;
        return ticks;
    }
    if (delay > 0) {
        // A frame of 12000 ticks with 5000 of delay left ends the delay and gives the tween the
        // other 7000 at once.
        Ticks used = std::min(delay, ticks);
        delay -= used;
        ticks -= used;
        if (delay > 0) return 0;
    }
    if (!started) Begin(object);
    Ticks used = std::min(duration - elapsed, ticks);
    elapsed += used;
    // A duration of 0 would divide by zero, so such a tween goes straight to its end.
    float t = duration <= 0
                  ? 1.0f
                  : static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(duration));
    Apply(object, t);
    if (elapsed >= duration) {
        // Set before the call, so the tween's own handle already reports it as ended inside
        // onComplete. Kill sets the same flag without coming here, so a killed tween makes no
        // call.
        done = true;
        if (onComplete) onComplete();
    }
    return ticks - used;
}

// Without an object the tween is made already ended: its handle does nothing and a later Step
// drops it.
TweenHandle Tweener::Add(GameObject* object, TweenProperty property, TweenForm form, glm::vec3 value,
                         double duration) {
    auto tween = std::make_unique<Tween>(object ? object->Id() : 0, property, form, value, duration);
    tween->id = nextId++;
    tween->madeInFrame = object ? object->GetWorld().Frame() : 0;
    if (object)
        tween->Begin(object);  // no delay yet: the ends are taken now
    else
        tween->done = true;
    tweens.push_back(std::move(tween));
    return TweenHandle(this, tweens.back()->id);
}

Tween* Tweener::Find(uint64_t id) const {
    for (const auto& t : tweens)
        if (t->id == id && !t->done) return t.get();
    return nullptr;
}

void Tweener::Run(Tween& tween, Ticks ticks, int64_t frame) {
    // Keeps Step from advancing a follower a second time when its loop reaches one that was run
    // from here.
    tween.steppedInFrame = frame;
    Ticks left = tween.Advance(ticks, World::Current().FromId(tween.target));
    if (!tween.done) return;
    // The tweens that follow this one go on with the rest of the frame. Followers are looked up by index:
    // a completion call may add tweens.
    for (size_t k = 0; k < tweens.size(); ++k) {
        // The tween itself lives behind a pointer, so this reference holds even when the list
        // grows.
        Tween& next = *tweens[k];
        if (next.after != tween.id || next.done) continue;
        next.after = 0;
        // A tween that needed 4000 of the frame's 12000 ticks hands 8000 on, so several short ones
        // can end in one frame. Unlike Step, this does not look at madeInFrame.
        Run(next, left, frame);
    }
}

void Tweener::Step(Ticks frameTicks) {
    if (!World::HasCurrent()) return;
    const int64_t frame = World::Current().Frame();
    // Fixed beforehand, so tweens added by completion calls are left for the next frame.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens[i];
        if (tween.done || tween.madeInFrame == frame || tween.steppedInFrame == frame) continue;
        // A follower waits while the tween before it runs; one whose tween was killed goes on at once.
        if (tween.after && Find(tween.after)) continue;
        tween.after = 0;
        Run(tween, frameTicks, frame);
    }
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](auto& t) { return t->Done(); }),
                 tweens.end());
}

void Tweener::Kill(ObjectId target) {
    for (auto& t : tweens)
        if (t->target == target) t->Kill();
}

// Tweens still in their delay or waiting behind another count as running too.
size_t Tweener::Count() const {
    return static_cast<size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](auto& t) { return !t->Done(); }));
}

size_t Tweener::Count(ObjectId target) const {
    return static_cast<size_t>(std::count_if(tweens.begin(), tweens.end(),
                                             [&](auto& t) { return !t->Done() && t->target == target; }));
}

Tween* TweenHandle::Get() const {
    return tweener ? tweener->Find(id) : nullptr;
}
TweenHandle& TweenHandle::Ease(lg::Ease curve) {
    if (Tween* t = Get()) t->Ease(curve);
    return *this;
}
TweenHandle& TweenHandle::Delay(double seconds) {
    if (Tween* t = Get()) t->Delay(seconds);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
    if (Tween* t = Get()) t->OnComplete(std::move(done));
    return *this;
}
// If either tween has ended, or both are the same, nothing is linked and the next one runs by
// itself.
TweenHandle TweenHandle::Then(TweenHandle next) {
    Tween* first = Get();
    Tween* second = next.Get();
    if (!first || !second || first == second) return next;
    second->Follow(*first);
    return next;
}
bool TweenHandle::IsRunning() const {
    return Get() != nullptr;
}
void TweenHandle::Kill() {
    if (Tween* t = Get()) t->Kill();
}

Tweener& Tweener::Active() {
    return World::Current().GetTweener();
}

// A null object gives a handle that does nothing, but a current world is needed in any case.
TweenHandle MoveTo(GameObject* o, const glm::vec3& p, double d) {
    return Tweener::Active().Add(o, TweenProperty::Position, TweenForm::To, p, d);
}
TweenHandle MoveFrom(GameObject* o, const glm::vec3& p, double d) {
    return Tweener::Active().Add(o, TweenProperty::Position, TweenForm::From, p, d);
}
TweenHandle MoveBy(GameObject* o, const glm::vec3& p, double d) {
    return Tweener::Active().Add(o, TweenProperty::Position, TweenForm::By, p, d);
}
TweenHandle ScaleTo(GameObject* o, const glm::vec3& s, double d) {
    return Tweener::Active().Add(o, TweenProperty::Scale, TweenForm::To, s, d);
}
TweenHandle ScaleFrom(GameObject* o, const glm::vec3& s, double d) {
    return Tweener::Active().Add(o, TweenProperty::Scale, TweenForm::From, s, d);
}
TweenHandle ScaleBy(GameObject* o, const glm::vec3& s, double d) {
    return Tweener::Active().Add(o, TweenProperty::Scale, TweenForm::By, s, d);
}
TweenHandle RotateTo(GameObject* o, float degrees, double d) {
    return Tweener::Active().Add(o, TweenProperty::Rotation, TweenForm::To, glm::vec3(degrees, 0, 0), d);
}
TweenHandle RotateBy(GameObject* o, float degrees, double d) {
    return Tweener::Active().Add(o, TweenProperty::Rotation, TweenForm::By, glm::vec3(degrees, 0, 0), d);
}
TweenHandle ShakePosition(GameObject* o, const glm::vec3& amplitude, double d) {
    return Tweener::Active().Add(o, TweenProperty::Position, TweenForm::Shake, amplitude, d);
}
TweenHandle ShakeRotation(GameObject* o, float degrees, double d) {
    return Tweener::Active().Add(o, TweenProperty::Rotation, TweenForm::Shake, glm::vec3(degrees, 0, 0), d);
}

}  // namespace lg
