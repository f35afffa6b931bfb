/*
 * Turns a choice of letter groups into the letters and letter indices the activities draw from.
 * Letters resolves the choice, Pool tops it up to a needed size, and IndexPool translates that
 * pool into positions in PHONIC_LETTERS. Choose records the run's choice and empties the pools
 * DataFeed holds for the activities.
 */
#include "data/LetterSets.h"

#include <algorithm>

#include "data/DataFeed.h"

namespace lg {

const std::vector<std::vector<std::string>>& LetterSets::Groups() {
    static const std::vector<std::vector<std::string>> groups = {
        {"s", "a", "t", "p"}, {"i", "n", "m", "d"}, {"g", "o", "c", "k"}, {"e", "u", "r"},
        {"h", "b", "f", "l"}, {"j", "v", "w", "x"}, {"y", "z", "q"}};
    return groups;
}

const std::vector<std::string>& LetterSets::TeachingOrder() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> letters;
        for (const auto& group : Groups()) letters.insert(letters.end(), group.begin(), group.end());
        return letters;
    }();
    return order;
}

std::vector<std::string> LetterSets::Letters(int groups) {
    // Seven groups are already the whole alphabet, so 7 falls in with 0 and comes back in letter
    // order; only 1 to 6 keep the teaching order.
    if (groups <= 0 || groups >= static_cast<int>(Groups().size())) return DataFeed::PHONIC_LETTERS;
    std::vector<std::string> letters;
    for (int g = 0; g < groups; ++g)
        letters.insert(letters.end(), Groups()[static_cast<size_t>(g)].begin(),
                       Groups()[static_cast<size_t>(g)].end());
    return letters;
}

std::vector<std::string> LetterSets::Pool(int groups, size_t need) {
    std::vector<std::string> pool = Letters(groups);
    // Pool(1, 6) starts with s, a, t, p and gains i and n. A need above 26 ends with all 26, as
    // the teaching order holds no more.
    for (const std::string& next : TeachingOrder()) {
        if (pool.size() >= need) break;
        if (std::find(pool.begin(), pool.end(), next) == pool.end()) pool.push_back(next);
    }
    return pool;
}

std::vector<std::string> LetterSets::Outside(const std::vector<std::string>& pool) {
    std::vector<std::string> outside;
    for (const std::string& letter : DataFeed::PHONIC_LETTERS)
        if (std::find(pool.begin(), pool.end(), letter) == pool.end()) outside.push_back(letter);
    return outside;
}

std::vector<std::string> LetterSets::ChoiceFirst(int groups) {
    std::vector<std::string> letters = Letters(groups);
    for (const std::string& letter : Outside(letters)) letters.push_back(letter);
    return letters;
}

std::vector<int> LetterSets::IndexPool(int groups, size_t need) {
    std::vector<int> indices;
    const auto& letters = DataFeed::PHONIC_LETTERS;
    // Pool(1, 4) holds s, a, t, p, which gives 18, 0, 19, 15.
    for (const std::string& letter : Pool(groups, need))
        indices.push_back(
            static_cast<int>(std::find(letters.begin(), letters.end(), letter) - letters.begin()));
    return indices;
}

void LetterSets::Choose(int groups) {
    // Choosing the same set again keeps the partly used pools, so letters already used do not
    // return early.
    if (groups == active) return;
    active = groups;
    DataFeed::guessList.clear();
    DataFeed::sortingList.clear();
    DataFeed::matchingList.clear();
    DataFeed::playOptionsIndexList.reset();
}

}  // namespace lg
