#pragma once
#include <string>

#include <glm/glm.hpp>

namespace lg {

class DataRow;
class GameObject;
class SpriteRenderer;

// The rules both matching activities share: the letter pool they draw from, the words a board may show, and
// how a finger's point is matched to a slot.

// A press or release finds a slot when it lands closer than this to the slot's centre (world units).
inline constexpr float kMatchingHitRadius = 1.5f;

// Refills DataFeed::matchingList with all 26 letters when it holds 2 or fewer, so a board never runs short.
void RefillMatchingListIfLow();
// Takes one letter at random out of DataFeed::matchingList, in lower case.
std::string TakeMatchingLetter();
// The filter for the words listed under a letter that also begin with it: PHONIC_LETTER='b' AND
// PHONIC_LETTER=START_LETTER.
std::string MatchingWordsFilter(const std::string& letter);
// Gives a slot the sprite at a path; hands back the slot's sprite drawer, or null when it has none.
SpriteRenderer* ShowSprite(GameObject* slot, const std::string& path);
// Distance seen from the viewer: depth does not count.
float PlanarDistance(const glm::vec3& a, const glm::vec3& b);
// The name of the sprite an object shows: a letter slot's is its letter, a picture slot's its word.
std::string SpriteNameOf(const GameObject* object);
// True when the two names begin with the same letter, ignoring letter case.
bool SameFirstLetter(const std::string& a, const std::string& b);
// The slot number at the end of a slot object's name ("left2" is 2); -1 when the name ends in no digit.
int SlotNumberOf(const std::string& objectName);

}  // namespace lg
