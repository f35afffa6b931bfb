#pragma once
#include <functional>
#include <string>
#include <vector>

namespace lg {

class BenchGame;

// A moment of an activity whose frames a benchmark times: the scene, how to bring a freshly opened scene to
// the moment, and how long it lasts. The moment ends early when the game loads a scene (the end of a turn).
struct Moment {
    std::string label;  // "Guess_DB/answer"
    std::string scene;
    // Brings the scene, just opened from the menu, to the start of the moment.
    std::function<void(BenchGame&)> stage = nullptr;
    // Frames the moment lasts at most before it is staged again.
    int frames = 600;
    // Input for frame f of the moment (a finger moving), before the frame is stepped; may be empty.
    std::function<void(BenchGame&, int f)> drive = nullptr;
    // True once the moment is over before its frames have run out; may be empty.
    std::function<bool(BenchGame&)> over = nullptr;
    // Leaves the moment (lifts a finger that is still down); may be empty.
    std::function<void(BenchGame&)> finish = nullptr;
};

// Every screen at rest, once its entry animations are over and nothing is touched.
const std::vector<Moment>& RestMoments();
// Every screen in its busiest moment: the menu's boards swinging in, Learn while a picture is zoomed, Guess
// during the answer sequence, matching during the final sparkle, shelf sorting during the end shake, voice
// sorting while the cart drives off, letter drop during a drag with swinging hangers.
const std::vector<Moment>& BusyMoments();

}  // namespace lg
