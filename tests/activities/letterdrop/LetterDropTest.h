#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "activities/letterdrop/DropMe.h"
#include "platform/Text.h"
#include "support/GameTest.h"

namespace lg {

// True when two colours are the same up to rounding.
bool SameColor(const glm::vec4& a, const glm::vec4& b);
// True for red, orange or pink, the colours a letter to drag may take.
bool IsLetterColor(const glm::vec4& c);

// The letter-drop screen opened from the menu after start-up, with what a test needs to play it as a child
// would: where the letter and the four pictures are, which picture is right, and what was heard.
class LetterDropTest : public GameTest {
  protected:
    // Start-up, the letter case, then the screen as the menu opens it.
    void OpenLetterDrop(bool upperCase = false);

    GameObject* LetterObject() const;
    Text* Letter() const;
    // The picture on hanger k (0 to 3) and its drop handler.
    GameObject* Picture(int k) const;
    DropMe* Drop(int k) const;
    Text* Receiving(int k) const;
    // The word the picture shows, as stored.
    std::string Word(int k) const;
    // The picture whose word begins with a letter (any case), or -1.
    int PictureOf(const std::string& letter) const;
    // A picture whose word does not begin with the letter.
    int WrongPictureFor(const std::string& letter) const;

    // Presses the letter, drags it in ten steps to a screen point and lets go there.
    void DragLetterTo(glm::vec2 screen, int pointer = 0);
    // Drags the letter onto a picture's centre.
    void DropLetterOn(int k, int pointer = 0);
    // Drops the letter on its own picture and returns that picture.
    int DropRight();

    // The clips heard since a time whose path begins with a prefix.
    std::vector<PlayRecord> Heard(const std::string& prefix, double since = 0.0) const;
    // The drag copies on the canvas.
    std::vector<GameObject*> Icons() const;
};

}  // namespace lg
