#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace lg {

class AudioSource;
class PlayPhonicsController;
class SpriteRenderer;
class Text;

// One hanging picture: it judges the letter dropped on it, writes a right letter onto itself, swings its
// hanger, says its word, offers the next letter and, after the fourth, ends the turn.
class DropMe : public Component {
  public:
    // The hanger that swings, holding this picture.
    GameObject* container = nullptr;
    // This picture; its sprite's name is the word.
    SpriteRenderer* optionImage = nullptr;
    // Where the matched letter is written on this picture.
    Text* receivingText = nullptr;
    // The large letter.
    Text* draggable = nullptr;
    PlayPhonicsController* controllerScript = nullptr;

    // Half the swing, in degrees.
    float angle = 8.0f;
    // The swing's rate: the sine's argument grows by this much a second.
    float speed = 2.5f;
    glm::quat qStart{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat qEnd{1.0f, 0.0f, 0.0f, 0.0f};
    // False once the swing has been asked to stop.
    bool wave = true;
    // True while the hanger is at rest.
    bool halt = true;

    void Start() override;
    void Update() override;
    void OnDrop(const PointerEvent& data) override;

    // The text of the letter being dropped, or none when what is dropped is not the letter (or the letter is
    // blank because the turn is over).
    std::optional<std::string> GetDropSprite(const PointerEvent& data) const;
    // Says this picture's word, unless a word is already being said.
    void PlayOptionSound();

  private:
    void PlaySound();
    void WaveContainer();
    void StopWavingContainer();
    Routine ReloadLevelRoutine();

    GameObject* brambloLogo = nullptr;
    // Every word of this screen is said here.
    AudioSource* audioSource = nullptr;
    ClipRef audioclip;
};

}  // namespace lg
