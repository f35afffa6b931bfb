#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace lg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class Key { Escape, Back, F11, Other };

// One finger on the screen this frame.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // screen pixels, top-left origin
    TouchPhase phase = TouchPhase::Began;
};

// One raw event from the backend, the replay file or a test. Pointer 0 also drives the mouse.
struct InputEvent {
    enum class Type { Down, Move, Up, Cancel, KeyDown };
    Type type = Type::Down;
    int pointer = 0;
    glm::vec2 position{0.0f};
    Key key = Key::Other;
};

// The input of this frame, as the screens read it: touches, the mouse and the back key.
class InputState {
  public:
    // Queues an event for the next frame.
    void Push(const InputEvent& event) { queue.push_back(event); }
    // Starts a frame: rolls the phases of last frame and hands over the events that came in since.
    std::vector<InputEvent> BeginFrame();
    // Applies one event to the state of this frame.
    void Apply(const InputEvent& event);

    std::vector<Touch> touches;
    glm::vec2 mousePosition{0.0f};
    bool mouseHeld = false;
    bool mouseDown = false;
    bool mouseUp = false;
    bool escapeDown = false;
    bool touchDevice = false;

  private:
    std::vector<InputEvent> queue;
    std::vector<int> endNextFrame;  // touches that began and ended within one frame
};

// Reading input from the running world, frame by frame.
class Input {
  public:
    // Fingers on the screen this frame (a finger that lifted shows once more, with phase Ended).
    static int TouchCount();
    // A finger by position in the list; the first touch is GetTouch(0).
    static Touch GetTouch(int index);
    // The pointer of that id this frame (the mouse is pointer 0 while its button is held), or none when it is
    // not on the screen.
    static std::optional<Touch> FindTouch(int fingerId);
    // The mouse pointer in screen pixels.
    static glm::vec2 MousePosition();
    // The primary button is held / went down this frame / went up this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The key went down this frame (Escape and the device back key both count as Escape).
    static bool GetKeyDown(Key key);
    // True on phones and tablets: activities then follow the first touch instead of the mouse.
    static bool IsTouchDevice();
};

}  // namespace lg
