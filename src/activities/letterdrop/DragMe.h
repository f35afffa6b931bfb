#pragma once
#include <map>

#include "platform/Component.h"

namespace lg {

class AudioSource;

// The large letter: while a finger (or the mouse) drags it, a copy of it follows that pointer on the screen's
// canvas, one copy per pointer. The letter itself never moves; the picture it is dropped on judges the drop.
class DragMe : public Component {
  public:
    // Whether a copy follows the plane of the flat element under the pointer (and takes its tilt).
    bool dragOnSurfaces = true;
    // The drag copy of each pointer that is dragging.
    std::map<int, GameObject*> m_DraggingIcons;
    // The flat element on whose plane each pointer's copy moves, by object id.
    std::map<int, ObjectId> m_DraggingPlanes;
    // The source for the letter's own sound.
    AudioSource* audioSource = nullptr;

    void OnBeginDrag(const PointerEvent& data) override;
    void OnDrag(const PointerEvent& data) override;
    void OnEndDrag(const PointerEvent& data) override;

    // Puts a pointer's copy under the pointer, on the plane of its element.
    void SetDraggedPosition(const PointerEvent& data);
    // Says the letter's phonic sound, unless the letter is already speaking.
    void PlaySound();

    // The first component of kind T on the object itself or on its nearest ancestor that has one, or null.
    template <class T>
    static T* FindInParents(GameObject* go) {
        if (!go) return nullptr;
        return go->GetComponentInParent<T>();
    }
};

}  // namespace lg
