#pragma once
#include <optional>
#include <string_view>

namespace lg {

// Easing curves, by their common names. Each maps 0..1 to a value that starts at 0 and ends at 1
// (back, elastic and spring overshoot on the way).
enum class Ease {
    Linear,
    Spring,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every curve, in declaration order (for tests and tools).
inline constexpr Ease kAllEases[] = {
    Ease::Linear,    Ease::Spring,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,
    Ease::OutQuart,  Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,
    Ease::OutExpo,   Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,
    Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce,
};

// The value of a curve at t in 0..1.
float Evaluate(Ease ease, float t);
// A curve by its common name ("easeOutExpo", "ease-out-expo", "spring", "linear"), if there is one.
std::optional<Ease> EaseByName(std::string_view name);
// The common name of a curve ("easeOutExpo").
std::string_view EaseName(Ease ease);

}  // namespace lg
