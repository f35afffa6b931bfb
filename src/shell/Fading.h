#pragma once
#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

// The entry fade: a picture over the whole screen that starts opaque and turns transparent as an activity
// opens. The activity enables it exactly when DataFeed::enableFading is true; while disabled it draws
// nothing.
class Fading : public Component {
  public:
    SpriteRef fadeOutTexture;
    float fadeSpeed = 0.8f;  // change of opacity per second

    // Turns the fade towards opaque (+1) or transparent (-1); returns fadeSpeed.
    float BeginFade(int direction);
    float Alpha() const { return alpha; }

    void OnOverlay(Renderer& renderer) override;
    int OverlayDepth() const override { return drawDepth; }
    bool HasOverlay() const override { return true; }

  private:
    int drawDepth = -1000;
    float alpha = 1.0f;
    int fadeDir = -1;
};

}  // namespace lg
