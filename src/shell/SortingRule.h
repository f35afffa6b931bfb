#pragma once
#include <string>
#include <string_view>

namespace lg {

// The two shelf-sorting screens share one way in: a scene name that holds "sorting" in any letter case opens
// "ShelfSorting_1" or "ShelfSorting_2", one or the other at random. Every other name stays as it is.
std::string ApplySortingRule(std::string_view sceneName);

}  // namespace lg
