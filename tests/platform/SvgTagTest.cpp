/*
 * Checks how the root tag is cut out of SVG text and how a single attribute is read from it. Each
 * case in the table passes its source through SvgRootTag and hands the resulting tag to
 * ReadTagAttribute, then compares the value and the stretch of text the attribute covers. A
 * separate test looks at the tag alone, including text that has no root tag.
 */
#include "platform/SvgTag.h"

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace lg {
namespace {

// One attribute looked up in a root tag: the value it should give and the text its span should cover, or
// nothing when it should not be found.
struct TagCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold no
    // blanks or punctuation.
    const char* name;
    const char* source;
    const char* attribute;
    // An attribute with empty quotes is found and gives "", which differs from nullopt for one
    // that is not found.
    std::optional<std::string> value;
    // Runs from the one blank before the name through the closing quote. It is not compared when
    // no value is expected.
    std::string span;
};

// GoogleTest finds this by argument lookup and prints the case's name when a test fails.
void PrintTo(const TagCase& c, std::ostream* out) {
    *out << c.name;
}

class SvgTagAttributes : public ::testing::TestWithParam<TagCase> {};

TEST_P(SvgTagAttributes, GiveTheirValueAndWhereTheyStand) {
    const TagCase& c = GetParam();
    std::string_view tag = SvgRootTag(c.source);
    ASSERT_FALSE(tag.empty());
    EXPECT_EQ(tag.substr(0, 4), "<svg");
    std::optional<TagAttribute> found = ReadTagAttribute(tag, c.attribute);
    ASSERT_EQ(found.has_value(), c.value.has_value());
    // Both sides agree that there is nothing, so there is no value or span to read.
    if (!found) return;
    EXPECT_EQ(found->value, *c.value);
    ASSERT_LE(found->to, tag.size());
    // The offsets count from the start of the tag, not of the source. In DoubleQuotes the height
    // starts at 17 and ends at 31, which is also the tag's length.
    EXPECT_EQ(tag.substr(found->from, found->to - found->from), c.span);
}

INSTANTIATE_TEST_SUITE_P(
    SvgTag, SvgTagAttributes,
    ::testing::Values(
        TagCase{"DoubleQuotes", R"(<svg width="1920" height="1080">)", "height", "1080", R"( height="1080")"},
        TagCase{"SingleQuotes", "<svg width='64px' height='32'>", "width", "64px", " width='64px'"},
        TagCase{"BlanksAroundTheEquals", "<svg\n  width \t=  \"5\" height='6'>", "width", "5",
                " width \t=  \"5\""},
        TagCase{"OtherQuoteInsideTheValue", R"(<svg id='a "b"' width="1">)", "id", R"(a "b")",
                R"( id='a "b"')"},
        TagCase{"ViewBoxWithCommas", R"(<svg viewBox="0,0, 300 150">)", "viewBox", "0,0, 300 150",
                R"( viewBox="0,0, 300 150")"},
        TagCase{"AfterAnXmlDeclaration", R"(<?xml version="1.0"?><svg xmlns="x" width="2">)", "width", "2",
                R"( width="2")"},
        TagCase{"EmptyValue", R"(<svg width="" height="3">)", "width", "", R"( width="")"},
        TagCase{"WholeNamesOnly", R"(<svg stroke-width="3" data-width="4" width="5">)", "width", "5",
                R"( width="5")"},
        TagCase{"Missing", R"(<svg height="3">)", "width", std::nullopt, ""},
        TagCase{"OnlyAsAPartOfAnotherName", R"(<svg stroke-width="3">)", "width", std::nullopt, ""},
        TagCase{"NotInTheRootTag", R"(<svg height="3"><rect width="5"/></svg>)", "width", std::nullopt, ""},
        TagCase{"NameWithoutAValue", R"(<svg width height="3">)", "width", std::nullopt, ""},
        TagCase{"UnquotedValue", R"(<svg width=5 height="3">)", "width", std::nullopt, ""},
        TagCase{"QuoteThatNeverCloses", R"(<svg height="3" width="5)", "width", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The root tag runs from "<svg" to its first ">", or to the end of a file's start that cuts it short.
TEST(SvgTag, RootTagIsFoundOrNone) {
    // The closing ">" is not part of the result.
    EXPECT_EQ(SvgRootTag(R"(<?xml version="1.0"?><svg a="1"><g/></svg>)"), R"(<svg a="1")");
    EXPECT_EQ(SvgRootTag("<svg a='1' b="), "<svg a='1' b=");
    EXPECT_TRUE(SvgRootTag("<html><body/></html>").empty());
    EXPECT_TRUE(SvgRootTag("").empty());
}

}  // namespace
}  // namespace lg
