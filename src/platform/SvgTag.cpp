/*
 * Finds the root tag and its attributes by plain text search, without parsing the XML; the spans
 * returned are offsets into the tag passed in.
 */
#include "platform/SvgTag.h"

#include <cctype>

namespace lg {
namespace {

bool Blank(char c) {
    // The cast matters: isspace is undefined for negative values, which bytes above 127 can be.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string_view SvgRootTag(std::string_view source) {
    size_t at = source.find("<svg");
    if (at == std::string_view::npos) return {};
    size_t close = source.find('>', at);
    return source.substr(at, close == std::string_view::npos ? std::string_view::npos : close - at);
}

std::optional<TagAttribute> ReadTagAttribute(std::string_view tag, std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Skips a match inside a longer name, such as "width" in "stroke-width".
        if (at == 0 || !Blank(tag[at - 1])) continue;
        size_t eq = at + name.size();
        while (eq < tag.size() && Blank(tag[eq])) ++eq;
        if (eq >= tag.size() || tag[eq] != '=') continue;
        size_t quote = eq + 1;
        while (quote < tag.size() && Blank(tag[quote])) ++quote;
        if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) return std::nullopt;
        size_t end = tag.find(tag[quote], quote + 1);
        if (end == std::string_view::npos) return std::nullopt;
        // In <svg width="5" the value is 5, from is 4 (the blank) and to is 14.
        return TagAttribute{std::string(tag.substr(quote + 1, end - quote - 1)), at - 1, end + 1};
    }
    return std::nullopt;
}

}  // namespace lg
