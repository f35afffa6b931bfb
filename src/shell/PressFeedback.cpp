/*
 * Shrinks and darkens an object from pointer down to pointer up, with the pressed flag pairing the
 * two.
 */
#include "shell/PressFeedback.h"

#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace lg {

namespace {

constexpr double kDipSeconds = 0.06;
constexpr double kReturnSeconds = 0.2;

}  // namespace

void PressFeedback::OnPointerDown(const PointerEvent&) {
    // A second finger must not save the dipped scale and the darkened colour as the resting ones.
    if (pressed) return;
    pressed = true;
    restScale = gameObject->localScale;
    ScaleTo(gameObject, glm::vec3(restScale.x * dip, restScale.y * dip, restScale.z), kDipSeconds)
        .Ease(Ease::OutQuad);
    if (face) {
        restColor = face->color;
        // Alpha stays as it was; with shade 0.82 a red of 0.5 becomes 0.41.
        face->color = glm::vec4(glm::vec3(restColor) * shade, restColor.a);
    }
}

void PressFeedback::OnPointerUp(const PointerEvent&) {
    if (!pressed) return;
    pressed = false;
    ScaleTo(gameObject, restScale, kReturnSeconds).Ease(Ease::OutBack);
    if (face) face->color = restColor;
}

}  // namespace lg
