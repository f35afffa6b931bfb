#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/Random.h"
#include "shell/SortingRule.h"

namespace lg {
namespace {

// Any name holding "sorting" in any letter case opens one of the two shelf screens, and both turn up; a
// request for one of them may open the other.
TEST(SortingRuleTest, AnyNameWithSortingOpensEitherShelfScreen) {
    Random::Seed(7);
    for (const char* name :
         {"ShelfSorting", "sorting", "SORTING", "xSoRtInGy", "ShelfSorting_2", "ShelfSorting_1"}) {
        std::set<std::string> opened;
        for (int i = 0; i < 64; ++i) opened.insert(ApplySortingRule(name));
        EXPECT_EQ(opened, (std::set<std::string>{"ShelfSorting_1", "ShelfSorting_2"})) << name;
    }
}

TEST(SortingRuleTest, OtherNamesOpenUnchanged) {
    for (const char* name : {"MainMenu", "VoiceSort", "Sort", "sortin g", "Learn_DB", "", "Shelf"})
        EXPECT_EQ(ApplySortingRule(name), name) << name;
}

}  // namespace
}  // namespace lg
