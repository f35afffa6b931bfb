/*
 * Checks how ParseMarkup cuts a caption with colour and size tags into runs of text. The table
 * compares complete run lists, so a wrong split or a missed merge fails as well as a wrong style.
 * Separate tests cover how tag colours combine with the base colour's opacity, and which
 * characters remain visible when the markup is malformed.
 */
#include "platform/Markup.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace lg {
namespace {

// Also the base colour handed to ParseMarkup in the table, so a white run there is one with no
// colour tag in force.
const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kYellow{1.0f, 1.0f, 0.0f, 1.0f};

// The label becomes part of the test's name, so it must be unique and made of letters and digits
// only. In the expected runs a size of 0 means that no size tag applies.
struct MarkupCase {
    const char* label;
    std::string text;
    std::vector<TextRun> expected;
};

// Spells out text, colour and size of each run for the failure message, as a plain true or false
// from Same would not show where the lists differ.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        char color[64];
        std::snprintf(color, sizeof color, "(%.3f,%.3f,%.3f,%.3f)", r.color.r, r.color.g, r.color.b,
                      r.color.a);
        out += "[" + r.text + " " + color + " size " + std::to_string(r.size) + "]";
    }
    return out;
}

// Text and size must match exactly, while each colour channel may be off by 0.002. That absorbs
// float rounding but is less than one step of an 8-bit channel, about 0.0039, so 127 and 128 are
// still told apart. The length check comes first because the loop indexes both lists.
bool Same(const std::vector<TextRun>& a, const std::vector<TextRun>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].size != b[i].size) return false;
        if (glm::any(glm::greaterThan(glm::abs(a[i].color - b[i].color), glm::vec4(0.002f)))) return false;
    }
    return true;
}

class MarkupCases : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupCases, SplitsIntoRunsOfColourAndSize) {
    const MarkupCase& c = GetParam();
    std::vector<TextRun> runs = ParseMarkup(c.text, kWhite);
    EXPECT_TRUE(Same(runs, c.expected))
        << c.text << "\n got:      " << Describe(runs) << "\n expected: " << Describe(c.expected);
}

// Colour and size nest independently, and a closing tag restores the outer value of its own kind
// only. In closingTagsCloseTheirOwnKind, a is red at 30; the colour closes, so b is white but
// still 30; then the size closes and c is white at 0. A tag that cannot be read stays as text, and
// so does its closing tag, which finds nothing open. Neighbouring runs of equal style become one,
// and empty runs are dropped.
INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupCases,
    ::testing::Values(
        MarkupCase{"plain", "apple", {{"apple", kWhite, 0}}},
        MarkupCase{"caption", "<color='red'>A</color>pple", {{"A", kRed, 0}, {"pple", kWhite, 0}}},
        MarkupCase{"captionOfBox", "bo<color='red'>x</color>", {{"bo", kWhite, 0}, {"x", kRed, 0}}},
        MarkupCase{"doubleQuotes", "<color=\"red\">a</color>", {{"a", kRed, 0}}},
        MarkupCase{"bareName", "<color=yellow>b</color>", {{"b", kYellow, 0}}},
        MarkupCase{"nameIgnoresCase", "<COLOR=Red>b</Color>", {{"b", kRed, 0}}},
        MarkupCase{"hex", "<color=#00FF80>c</color>", {{"c", {0.0f, 1.0f, 128 / 255.0f, 1.0f}, 0}}},
        MarkupCase{
            "hexWithAlpha", "<color=#ff000080>d</color>", {{"d", {1.0f, 0.0f, 0.0f, 128 / 255.0f}, 0}}},
        MarkupCase{"size", "x<size=50>y</size>z", {{"x", kWhite, 0}, {"y", kWhite, 50}, {"z", kWhite, 0}}},
        MarkupCase{"questionLetter",
                   "Where is <color='yellow'><size=50>B</size></color>",
                   {{"Where is ", kWhite, 0}, {"B", kYellow, 50}}},
        MarkupCase{"nestedColoursRestoreTheOuter",
                   "<color=red>a<color=yellow>b</color>c</color>d",
                   {{"a", kRed, 0}, {"b", kYellow, 0}, {"c", kRed, 0}, {"d", kWhite, 0}}},
        MarkupCase{"nestedSizes",
                   "<size=20>a<size=60>b</size>c</size>",
                   {{"a", kWhite, 20}, {"b", kWhite, 60}, {"c", kWhite, 20}}},
        MarkupCase{"closingTagsCloseTheirOwnKind",
                   "<color=red><size=30>a</color>b</size>c",
                   {{"a", kRed, 30}, {"b", kWhite, 30}, {"c", kWhite, 0}}},
        MarkupCase{"unclosedTagLastsToTheEnd", "<color=red>ab", {{"ab", kRed, 0}}},
        MarkupCase{"sameStyleRunsMerge", "<color=red>a</color><color=red>b</color>", {{"ab", kRed, 0}}},
        MarkupCase{"emptyTagPairLeavesNothing", "<color=red></color>", {}},
        MarkupCase{"unknownColourShowsAsText",
                   "<color=blurple>a</color>",
                   {{"<color=blurple>a</color>", kWhite, 0}}},
        MarkupCase{"unknownTagShowsAsText", "<b>bold</b>", {{"<b>bold</b>", kWhite, 0}}},
        MarkupCase{"strayClosingTagShowsAsText", "a</color>b", {{"a</color>b", kWhite, 0}}},
        MarkupCase{"unterminatedTagShowsAsText", "a<color=red", {{"a<color=red", kWhite, 0}}},
        MarkupCase{"unbalancedQuoteShowsAsText", "<color='red>a", {{"<color='red>a", kWhite, 0}}},
        MarkupCase{"badHexShowsAsText", "<color=#12345>a", {{"<color=#12345>a", kWhite, 0}}},
        MarkupCase{"badSizeShowsAsText",
                   "<size=big>a<size=-3>b<size=0>c",
                   {{"<size=big>a<size=-3>b<size=0>c", kWhite, 0}}},
        MarkupCase{"tagWithoutValueShowsAsText", "<color>a", {{"<color>a", kWhite, 0}}},
        MarkupCase{"lessThanBeforeATag", "1 << 2 <color=red>x", {{"1 << 2 ", kWhite, 0}, {"x", kRed, 0}}},
        MarkupCase{"lessThanJustBeforeATag", "<<color=red>x", {{"<", kWhite, 0}, {"x", kRed, 0}}},
        MarkupCase{"greaterThanAlone", "a > b", {{"a > b", kWhite, 0}}},
        MarkupCase{"utf8PassesThrough", "<color=red>é</color>ü", {{"é", kRed, 0}, {"ü", kWhite, 0}}}),
    [](const ::testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.label); });

// A named colour replaces red, green and blue, but the base opacity of 0.5 stays. Text outside the
// tag keeps the base colour unchanged.
TEST(Markup, MarkupColourKeepsTheElementsOpacity) {
    std::vector<TextRun> runs = ParseMarkup("<color=red>A</color>pple", glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(runs[1].color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
}

// Hex 80 is 128 of 255, so the result is 0.5 * 128 / 255, about 0.251.
TEST(Markup, MarkupAlphaMultipliesTheElementsOpacity) {
    std::vector<TextRun> runs = ParseMarkup("<color=#ffffff80>a", glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].color.a, 0.5f * 128.0f / 255.0f, 1e-4f);
}

// In the case with two closing size tags, the first ends the open size and vanishes; the second
// has nothing to close and is shown. 1e40 is beyond the range of a float, and its tag is shown as
// text. The last case needs explicit lengths, 13 and 2, because a string built from a plain
// literal would end at the first zero byte.
TEST(Markup, OddInputShowsExactlyTheCharactersOutsideTags) {
    // Whatever a caption holds, every character that is not part of a tag that took effect is shown.
    const std::pair<std::string, std::string> cases[] = {
        {"<", "<"},
        {">", ">"},
        {"<>", "<>"},
        {"</>", "</>"},
        {"<=>", "<=>"},
        {"<color=>", "<color=>"},
        {"<size=>", "<size=>"},
        {"<color='>", "<color='>"},
        {"<<<<", "<<<<"},
        {"</size></size>", "</size></size>"},
        {"<size=1e40>x", "<size=1e40>x"},
        {"<size=12>a</size></size>", "a</size>"},
        {std::string("\0<color=red>\0", 13), std::string("\0\0", 2)},
    };
    for (const auto& [text, expected] : cases) {
        // Joining the runs leaves only the visible characters to compare; how they are split or
        // styled does not matter here.
        std::string shown;
        for (const TextRun& r : ParseMarkup(text)) shown += r.text;
        EXPECT_EQ(shown, expected) << text;
    }
}

}  // namespace
}  // namespace lg
