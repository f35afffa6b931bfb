/*
 * Beginning a drag builds a text copy of the letter under the nearest canvas, each move places it
 * where the pointer's view ray meets a chosen plane, and ending the drag destroys it. Two maps
 * keyed by pointer id hold the copy and its plane, so several fingers can drag at once. Without a
 * canvas above the letter no copy is made, and the later events for that pointer do nothing.
 */
#include "activities/letterdrop/DragMe.h"

#include <cmath>
#include <string>

#include "data/AssetPath.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace lg {
namespace {

// Where the view ray through a screen point meets the plane of a flat element; false when the element is
// turned edge-on to the viewer.
bool ScreenPointOnPlane(const Camera& camera, const glm::vec2& screen, const GameObject& plane,
                        glm::vec3& point) {
    glm::vec3 origin = plane.Position();
    glm::vec3 normal = plane.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // The depth is found below by dividing by normal.z, which must therefore stay clear of zero.
    if (std::abs(normal.z) < 1e-4f) return false;
    // This point has the right x and y but the depth of the plane's origin; the tilt is added
    // next. With a normal of (0.6, 0, 0.8) and a point 4 to the right of the origin, z becomes
    // origin.z - 0.6 * 4 / 0.8, which is 3 less.
    glm::vec3 onRay = camera.ScreenToWorld(screen, origin.z);
    // The view looks along z, so only the depth changes along the ray.
    onRay.z = origin.z - (normal.x * (onRay.x - origin.x) + normal.y * (onRay.y - origin.y)) / normal.z;
    point = onRay;
    return true;
}

}  // namespace

void DragMe::OnBeginDrag(const PointerEvent& data) {
    auto* canvas = FindInParents<Canvas>(gameObject);
    if (!canvas) return;

    World& world = gameObject->GetWorld();
    GameObject* icon = world.Create("icon");
    icon->SetParent(canvas->gameObject, false);
    icon->SetAsLastSibling();
    m_DraggingIcons[data.pointerId] = icon;

    auto* image = icon->AddComponent<Text>();
    if (auto* own = gameObject->GetComponent<Text>()) {
        image->text = own->text;
        image->bold = own->bold;
        image->fontSize = own->fontSize;
        image->rectSize = own->rectSize;
        image->align = own->align;
        image->order = own->order;
        image->color = own->color;
    }
    image->bestFit = true;
    image->maxSize = 300.0f;
    // The copy sits under the finger: hits must reach the picture below it, where the drop lands.
    auto* hits = icon->AddComponent<BoxCollider>();
    hits->FitToGraphic();
    hits->passThrough = true;

    icon->localScale = gameObject->localScale * 0.68f;

    // An id is kept instead of a pointer, so the plane is looked up afresh on every move; when the
    // lookup yields null, the copy stays where it was.
    m_DraggingPlanes[data.pointerId] = dragOnSurfaces ? gameObject->Id() : canvas->gameObject->Id();
    SetDraggedPosition(data);
}

void DragMe::OnDrag(const PointerEvent& data) {
    auto it = m_DraggingIcons.find(data.pointerId);
    if (it != m_DraggingIcons.end() && it->second) SetDraggedPosition(data);
}

void DragMe::SetDraggedPosition(const PointerEvent& data) {
    auto it = m_DraggingIcons.find(data.pointerId);
    if (it == m_DraggingIcons.end() || !it->second) return;
    GameObject* icon = it->second;

    // Over empty space, or over an object outside a canvas, the last plane stays in force, so the
    // copy keeps following the pointer.
    if (dragOnSurfaces && data.hoverObject && FindInParents<Canvas>(data.hoverObject))
        m_DraggingPlanes[data.pointerId] = data.hoverObject->Id();

    World& world = gameObject->GetWorld();
    GameObject* plane = world.FromId(m_DraggingPlanes[data.pointerId]);
    Camera* camera = Camera::Main();
    glm::vec3 point;
    if (!plane || !camera || !ScreenPointOnPlane(*camera, data.position, *plane, point)) return;
    icon->SetPosition(point);
    icon->SetRotation(plane->Rotation());
}

void DragMe::OnEndDrag(const PointerEvent& data) {
    auto it = m_DraggingIcons.find(data.pointerId);
    if (it == m_DraggingIcons.end()) return;
    if (it->second) Destroy(it->second);
    // The entry stays in the map as null, which the move handlers test for before they touch a
    // copy.
    it->second = nullptr;
}

void DragMe::PlaySound() {
    auto* letter = gameObject->GetComponent<Text>();
    if (!audioSource || !letter || letter->text.empty()) return;
    std::string sound = letter->text;
    // The clip is looked up in lower case whichever case is shown: "B" becomes "b", and characters
    // outside A to Z stay as they are.
    for (char& c : sound)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!audioSource->IsPlaying()) audioSource->PlayOneShot(Resources::LoadClip(AssetPath::Spoken(sound)));
}

}  // namespace lg
