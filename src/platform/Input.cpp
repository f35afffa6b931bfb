/*
 * Keeps the touch, mouse and back key state of a frame and answers the static queries from the
 * running world. BeginFrame clears what was true for the last frame only and hands out the queued
 * events; Apply then works them in one by one. Flags set by Apply therefore last until the next
 * BeginFrame.
 */
#include "platform/Input.h"

#include <algorithm>

#include "platform/World.h"

namespace lg {

std::vector<InputEvent> InputState::BeginFrame() {
    mouseDown = mouseUp = escapeDown = false;
    // Finished touches were kept for one frame so that their last phase could be read; now they
    // go.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) {
                                     return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                 }),
                  touches.end());
    for (Touch& t : touches) {
        // A touch whose end was held back turns Ended here, and the next call removes it.
        bool ends = std::find(endNextFrame.begin(), endNextFrame.end(), t.fingerId) != endNextFrame.end();
        t.phase = ends ? TouchPhase::Ended : TouchPhase::Stationary;
    }
    endNextFrame.clear();
    std::vector<InputEvent> events;
    // The swap empties the queue, so events pushed from now on wait for the next frame.
    events.swap(queue);
    return events;
}

void InputState::Apply(const InputEvent& e) {
    auto find = [&](int id) {
        return std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == id; });
    };
    switch (e.type) {
        case InputEvent::Type::Down: {
            auto it = find(e.pointer);
            if (it == touches.end())
                touches.push_back({e.pointer, e.position, TouchPhase::Began});
            else
                *it = {e.pointer, e.position, TouchPhase::Began};
            if (e.pointer == 0) {
                // A repeated Down while the button is held, with no release this frame, is not a
                // new press.
                mouseDown = !mouseHeld || mouseUp;
                mouseHeld = true;
                mousePosition = e.position;
            }
            break;
        }
        case InputEvent::Type::Move: {
            auto it = find(e.pointer);
            if (it != touches.end()) {
                it->position = e.position;
                // Began outlasts a move in the same frame, so the start of a touch is not missed;
                // only its position changes.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            }
            if (e.pointer == 0) mousePosition = e.position;
            break;
        }
        case InputEvent::Type::Up:
        case InputEvent::Type::Cancel: {
            auto it = find(e.pointer);
            if (it != touches.end()) {
                it->position = e.position;
                // Only a normal end is held back below; a cancel replaces Began at once.
                TouchPhase last = e.type == InputEvent::Type::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                // A touch that began this frame shows as began now and as ended in the next frame.
                if (it->phase == TouchPhase::Began && last == TouchPhase::Ended)
                    endNextFrame.push_back(e.pointer);
                else
                    it->phase = last;
            }
            if (e.pointer == 0) {
                // An Up without a press before it reports no release. Cancel counts as a release
                // for the mouse.
                if (mouseHeld) mouseUp = true;
                mouseHeld = false;
                mousePosition = e.position;
            }
            break;
        }
        case InputEvent::Type::KeyDown:
            // Both keys set one flag, so asking for either answers for both; other keys leave no
            // trace here.
            if (e.key == Key::Escape || e.key == Key::Back) escapeDown = true;
            break;
    }
}

namespace {
InputState& State() {
    return World::Current().GetInput();
}
}  // namespace

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}
Touch Input::GetTouch(int index) {
    auto& touches = State().touches;
    // An index out of range gives a default Touch, with finger 0 and phase Began, so compare with
    // TouchCount first.
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}
std::optional<Touch> Input::FindTouch(int fingerId) {
    for (const Touch& t : State().touches)
        if (t.fingerId == fingerId) return t;
    return std::nullopt;
}
glm::vec2 Input::MousePosition() {
    return State().mousePosition;
}
bool Input::GetMouseButton(int button) {
    // Only button 0 is tracked; any other number reads as not pressed.
    return button == 0 && State().mouseHeld;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().mouseDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().mouseUp;
}
bool Input::GetKeyDown(Key key) {
    return (key == Key::Escape || key == Key::Back) && State().escapeDown;
}
bool Input::IsTouchDevice() {
    return State().touchDevice;
}

}  // namespace lg
