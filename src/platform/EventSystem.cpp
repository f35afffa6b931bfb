/*
 * Turns raw pointer events, one at a time, into calls on the components of the objects involved.
 * Down makes a record for the pointer, Move uses it to start or continue a drag, and Up or Cancel
 * removes it and sends the closing calls. Between events the record holds object ids rather than
 * pointers, and each event looks them up again, allowing for a null result.
 */
#include "platform/EventSystem.h"

#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Guard.h"
#include "platform/World.h"

namespace lg {
namespace {
template <class Call>
void Send(GameObject* object, Call call) {
    if (!object || object->IsDestroyed()) return;
    // A handler may add components; call those there were when the event came.
    std::vector<Component*> targets;
    for (auto& c : object->Components()) targets.push_back(c.get());
    // The state is checked again before each call, because an earlier handler may have destroyed
    // the object or disabled a later component.
    for (Component* c : targets)
        if (!object->IsDestroyed() && c->IsActiveAndEnabled())
            Guarded("A pointer event", object->name, [&] { call(c); });
}

// The first Graphic among the components decides. An object without one counts as order 0, so a
// bare hit area competes with pictures of that order.
int DrawOrderOf(const GameObject* o) {
    for (auto& c : o->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) return g->order;
    return 0;
}
}  // namespace

GameObject* EventSystem::HitTest(const glm::vec2& screen, bool includePassThrough) const {
    Camera* camera = Camera::Main();
    // Without a camera a screen point has no place in the world, so nothing is hit.
    if (!camera) return nullptr;
    glm::vec3 point = camera->ScreenToWorld(screen);
    GameObject* best = nullptr;
    int bestOrder = 0;
    // Later objects in the hierarchy draw on top among equal orders, so the last hit wins a tie.
    for (GameObject* o : world.Traverse(true)) {
        for (BoxCollider* box : o->GetComponents<BoxCollider>()) {
            if (!box->Enabled() || (box->passThrough && !includePassThrough)) continue;
            if (!box->ContainsPoint2D(point)) continue;
            int order = DrawOrderOf(o);
            // Hits with orders 0, 2, 2 and 1, in that sequence, leave the third as best: 2 >= 2
            // replaces it, 1 >= 2 does not.
            if (!best || order >= bestOrder) {
                best = o;
                bestOrder = order;
            }
        }
    }
    return best;
}

void EventSystem::Handle(const InputEvent& e) {
    if (e.type == InputEvent::Type::KeyDown) return;
    PointerEvent data;
    data.pointerId = e.pointer;
    data.position = e.position;
    switch (e.type) {
        case InputEvent::Type::Down: {
            GameObject* hit = HitTest(e.position);
            PointerState& p = pointers[e.pointer];
            // Clears whatever an earlier press left behind if its release never came. A press on
            // empty space keeps a record too, with press id 0.
            p = PointerState{};
            p.press = hit ? hit->Id() : 0;
            p.pressPosition = e.position;
            data.pressPosition = e.position;
            data.pressObject = hit;
            data.hoverObject = hit;
            Send(hit, [&](Component* c) { c->OnPointerDown(data); });
            break;
        }
        case InputEvent::Type::Move: {
            auto it = pointers.find(e.pointer);
            // A pointer that moves without a press, such as a hovering mouse, has no record and
            // sends nothing.
            if (it == pointers.end()) return;
            PointerState& p = it->second;
            GameObject* press = world.FromId(p.press);
            data.pressPosition = p.pressPosition;
            data.pressObject = press;
            data.hoverObject = HitTest(e.position);
            // The distance is taken from the press point, not from the last move, and must exceed
            // the threshold: at 10, a move by (6, 8) is still no drag. Once set, dragging stays on
            // even if the pointer comes back, and the move that starts it sends OnDrag as well.
            if (!p.dragging && press && glm::length(e.position - p.pressPosition) > dragThreshold) {
                p.dragging = true;
                p.drag = press->Id();
                data.dragObject = press;
                Send(press, [&](Component* c) { c->OnBeginDrag(data); });
            }
            if (p.dragging) {
                data.dragObject = world.FromId(p.drag);
                Send(data.dragObject, [&](Component* c) { c->OnDrag(data); });
            }
            break;
        }
        case InputEvent::Type::Up:
        case InputEvent::Type::Cancel: {
            auto it = pointers.find(e.pointer);
            if (it == pointers.end()) return;
            // Copied and erased before any handler runs, so a handler that changes the pointer map
            // cannot disturb the values used below.
            PointerState p = it->second;
            pointers.erase(it);
            GameObject* press = world.FromId(p.press);
            GameObject* hover = HitTest(e.position);
            data.pressPosition = p.pressPosition;
            data.pressObject = press;
            data.hoverObject = hover;
            data.dragObject = p.dragging ? world.FromId(p.drag) : nullptr;
            data.canceled = e.type == InputEvent::Type::Cancel;
            Send(press, [&](Component* c) { c->OnPointerUp(data); });
            if (e.type == InputEvent::Type::Cancel) {
                // A cancelled drag still gets its OnEndDrag, with canceled set in the data, but no
                // OnDrop and no click.
                if (data.dragObject) Send(data.dragObject, [&](Component* c) { c->OnEndDrag(data); });
                break;
            }
            if (p.dragging) {
                // The drop target hears first, so by OnEndDrag the dragged object can see what the
                // drop did.
                Send(hover, [&](Component* c) { c->OnDrop(data); });
                Send(data.dragObject, [&](Component* c) { c->OnEndDrag(data); });
            } else if (press && hover == press) {
                Send(press, [&](Component* c) { c->OnPointerClick(data); });
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace lg
