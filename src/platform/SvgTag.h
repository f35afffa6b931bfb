#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lg {

// Reading an SVG's root tag, the one place the game looks into an SVG's text: a picture's size comes from its
// width, height or viewBox, and a background drawn in bands has its size and view box written anew.

// Where the root element's opening tag stands in an SVG's source: from its "<svg" to its closing ">" (or to
// the end of the text given, when that is only the file's start and the tag runs on). Empty when there is
// none.
std::string_view SvgRootTag(std::string_view source);

// An attribute of a tag: its value, and the span of the whole attribute in the tag, from the blank before its
// name to just past its closing quote, so that it can be cut out or replaced.
struct TagAttribute {
    std::string value;
    size_t from = 0;
    size_t to = 0;
};

// The attribute of that name (a whole name: "width" is not "stroke-width"), with its value in single or
// double quotes and blanks allowed around its "="; none when it is missing or its quotes do not close.
std::optional<TagAttribute> ReadTagAttribute(std::string_view tag, std::string_view name);

}  // namespace lg
