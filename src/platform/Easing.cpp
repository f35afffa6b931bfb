/*
 * Computes easing curves and translates between curves and their names. Evaluate clamps its input
 * and picks one formula per curve, with the power and bounce families sharing helpers. Name lookup
 * compares squashed spellings against a table that is indexed by the enum's integer value.
 */
#include "platform/Easing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace lg {
namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabola pieces, chosen by t. n equals d squared, so the first piece reaches 1 at t = 1/d;
// the others are shifted to their own lowest point and lifted by a constant so that they peak at 1
// too. For t = 0.5 the second piece applies: 0.5 - 1.5 / 2.75 is about -0.045, which gives about
// 0.766.
float BounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Power(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
// The factor 2^(n-1) makes the first half end at 0.5, where the mirrored second half takes over.
// With n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPower(float t, int n) {
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

// Must keep the order of the Ease enum, since the enum value is the index. A new curve needs its
// name at the same position here, and an entry in kAllEases for EaseByName to find it.
const char* kNames[] = {
    "linear",        "spring",          "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInQuad",
    "easeOutQuad",   "easeInOutQuad",   "easeInCubic",   "easeOutCubic",   "easeInOutCubic",   "easeInQuart",
    "easeOutQuart",  "easeInOutQuart",  "easeInQuint",   "easeOutQuint",   "easeInOutQuint",   "easeInExpo",
    "easeOutExpo",   "easeInOutExpo",   "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "easeInBack",
    "easeOutBack",   "easeInOutBack",   "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce",
    "easeOutBounce", "easeInOutBounce",
};

// Keeps only letters and digits, in lower case, so "ease-out-expo" and "easeOutExpo" both become
// "easeoutexpo". The unsigned char casts matter because the cctype functions are undefined for
// negative values.
std::string Squash(std::string_view name) {
    std::string s;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // Input outside 0..1 holds the end value; the clamp also keeps the square roots and the
    // fractional power below from getting negative arguments.
    t = std::clamp(t, 0.0f, 1.0f);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    // In the elastic curves c4 gives a sine period of 0.3 in t, and c5, used with 20 * t, one of
    // 0.225.
    const float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Spring: {
            // A damped overshoot that settles exactly on 1.
            float s = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                      (1 + 1.2f * (1 - t));
            return t >= 1 ? 1.0f : s;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return 1 - Power(1 - t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1 - Power(1 - t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1 - Power(1 - t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1 - Power(1 - t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // The bare power would give 2^-10, about 0.001, at t = 0, so the ends are set by hand.
            return t <= 0 ? 0 : (t >= 1 ? 1 : std::pow(2.0f, 10 * t - 10));
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // c3 is c1 + 1, so the curve ends on 1. In between it dips below 0: t = 0.5 gives
            // about -0.088.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * Power(t - 1, 3) + c1 * Power(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5f ? (Power(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (Power(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            // The formula leaves about -0.0005 at t = 0, so both ends are returned directly.
            if (t <= 0 || t >= 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            // The in form is the out form turned around in both time and value.
            return 1 - BounceOut(1 - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no declared curve; it then acts as linear.
    return t;
}

std::optional<Ease> EaseByName(std::string_view name) {
    std::string wanted = Squash(name);
    for (Ease e : kAllEases)
        if (Squash(kNames[static_cast<int>(e)]) == wanted) return e;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    // The view points at a string literal, so it stays valid for the whole run.
    return kNames[static_cast<int>(ease)];
}

}  // namespace lg
