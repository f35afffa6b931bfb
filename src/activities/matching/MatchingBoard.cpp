/*
 * These helpers draw letters from the shared pool in DataFeed, build the word filter for a letter,
 * fill slots with sprites and compare slots by place or name. The pool shrinks with each letter
 * taken and is topped up only by RefillMatchingListIfLow, so that call has to come before a board
 * takes its letters.
 */
#include "activities/matching/MatchingBoard.h"

#include <cctype>

#include "data/Column.h"
#include "data/DataFeed.h"
#include "data/LetterSets.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/table/DataRow.h"

namespace lg {

void RefillMatchingListIfLow() {
    // The last two letters are dropped with the refill: a board always needs three different ones.
    if (DataFeed::matchingList.size() <= 2) DataFeed::matchingList = LetterSets::ActivePool(3);
}

std::string TakeMatchingLetter() {
    std::vector<std::string>& pool = DataFeed::matchingList;
    // The pool must not be empty here, since k is used as an index without a check.
    int k = Random::Range(0, static_cast<int>(pool.size()));
    std::string letter = pool[static_cast<size_t>(k)];
    for (char& c : letter) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    pool.erase(pool.begin() + k);
    return letter;
}

std::string MatchingWordsFilter(const std::string& letter) {
    const std::string& phonicLetter = ColumnName(Column::PhonicLetter);
    return phonicLetter + "='" + letter + "' AND " + phonicLetter + "=" + ColumnName(Column::StartLetter);
}

SpriteRenderer* ShowSprite(GameObject* slot, const std::string& path) {
    auto* sprite = slot ? slot->GetComponent<SpriteRenderer>() : nullptr;
    if (sprite) sprite->sprite = Resources::LoadSprite(path);
    return sprite;
}

float PlanarDistance(const glm::vec3& a, const glm::vec3& b) {
    // Dropping z first makes (0, 0, 5) and (3, 4, -2) lie 5 apart.
    return glm::length(glm::vec2(a) - glm::vec2(b));
}

std::string SpriteNameOf(const GameObject* object) {
    const auto* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr;
    return sprite ? sprite->SpriteName() : std::string();
}

bool SameFirstLetter(const std::string& a, const std::string& b) {
    // Two empty names do not match either, so slots that show no sprite never count as a pair.
    if (a.empty() || b.empty()) return false;
    return std::toupper(static_cast<unsigned char>(a[0])) == std::toupper(static_cast<unsigned char>(b[0]));
}

int SlotNumberOf(const std::string& objectName) {
    // Only the last character is read, so a name ending in 12 gives 2; the empty test must come
    // first because back() needs a character.
    if (objectName.empty() || !std::isdigit(static_cast<unsigned char>(objectName.back()))) return -1;
    return objectName.back() - '0';
}

}  // namespace lg
