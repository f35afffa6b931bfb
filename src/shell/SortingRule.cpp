/*
 * Searches a lower-cased copy of the name, and draws anew on each call that matches.
 */
#include "shell/SortingRule.h"

#include <algorithm>
#include <cctype>

#include "platform/Random.h"

namespace lg {

std::string ApplySortingRule(std::string_view sceneName) {
    std::string lower(sceneName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("sorting") == std::string::npos) return std::string(sceneName);
    // The upper bound is exclusive, so Range(1, 3) gives 1 or 2.
    return "ShelfSorting_" + std::to_string(Random::Range(1, 3));
}

}  // namespace lg
