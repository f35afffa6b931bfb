/*
 * Turns caption text with inline colour and size tags into runs of uniform style. ParseMarkup
 * scans character by character, gathering plain text in a pending buffer and offering each
 * bracketed piece to a tag handler. Colours and sizes have separate stacks whose tops give the
 * current style. Pending text is flushed before a stack changes, so it keeps the style it was
 * written under. Whatever the handler refuses stays in the text.
 */
#include "platform/Markup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace lg {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// The colour names captions use, with their usual web values.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"gray", 0x808080},
    {"green", 0x008000},   {"grey", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A tag's value without its quotes: 'red', "red" or red.
std::optional<std::string_view> Unquote(std::string_view value) {
    // A lone quote is too short to be a pair; it falls through to the check below, which rejects
    // it. So are empty values and values with a quote or space inside.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"')) {
        if (value.back() != value.front()) return std::nullopt;
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty() || value.find_first_of("'\" ") != std::string_view::npos) return std::nullopt;
    return value;
}

// A tag's name and value: "color='red'" gives color and 'red'.
struct Tag {
    std::string_view name;
    std::string_view value;
    bool closing = false;
    bool hasValue = false;
};

Tag SplitTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // Without an equals sign, find gives npos and the name is the whole body. "color=" still
    // counts as having a value, an empty one, which Unquote then refuses.
    size_t eq = body.find('=');
    tag.name = body.substr(0, eq);
    if (eq != std::string_view::npos) {
        tag.hasValue = true;
        tag.value = body.substr(eq + 1);
    }
    return tag;
}

std::optional<float> ParseSize(std::string_view value) {
    float size = 0.0f;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must use up the whole value, so "50px" is refused rather than read as 50.
    if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", hence the finite check. Zero is refused because a
    // run size of 0 means the element's own size.
    if (!std::isfinite(size) || size <= 0.0f) return std::nullopt;
    return size;
}

}  // namespace

bool ParseColor(std::string_view value, glm::vec4& color) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 1 so that the six-digit form is opaque.
        float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // Each pair of digits makes one channel: "80" gives 8 * 16 + 0 = 128, stored as about
            // 0.502.
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        color = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (!EqualsNoCase(named.name, value)) continue;
        // Unpacks red, green and blue from the high byte down. Orange, 0xffa500, gives 255, 165
        // and 0 before the division.
        color = glm::vec4(static_cast<float>((named.rgb >> 16) & 0xff) / 255.0f,
                          static_cast<float>((named.rgb >> 8) & 0xff) / 255.0f,
                          static_cast<float>(named.rgb & 0xff) / 255.0f, 1.0f);
        return true;
    }
    return false;
}

std::vector<TextRun> ParseMarkup(std::string_view text, const glm::vec4& baseColor) {
    std::vector<TextRun> runs;
    std::vector<glm::vec4> colors;
    std::vector<float> sizes;
    std::string pending;

    auto currentColor = [&] {
        if (colors.empty()) return baseColor;
        // The opacities multiply: a markup alpha of 0.5 over a base alpha of 0.5 draws at 0.25.
        return glm::vec4(glm::vec3(colors.back()), colors.back().a * baseColor.a);
    };
    auto flush = [&] {
        if (pending.empty()) return;
        glm::vec4 color = currentColor();
        float size = sizes.empty() ? 0.0f : sizes.back();
        // Joins neighbours of equal style, so a tag pair with nothing inside does not split a run:
        // "a<size=5></size>b" ends as the single run "ab".
        if (!runs.empty() && runs.back().color == color && runs.back().size == size)
            runs.back().text += pending;
        else
            runs.push_back({pending, color, size});
        pending.clear();
    };
    // Applies a tag; false when it is not one, so that it shows as text.
    auto apply = [&](std::string_view body) {
        Tag tag = SplitTag(body);
        bool isColor = EqualsNoCase(tag.name, "color");
        bool isSize = EqualsNoCase(tag.name, "size");
        if (!isColor && !isSize) return false;
        if (tag.closing) {
            // Each kind checks its own stack, so </color> closes the innermost colour even when a
            // size was opened after it, and that size stays in force.
            if (tag.hasValue || (isColor ? colors.empty() : sizes.empty())) return false;
            flush();
            if (isColor)
                colors.pop_back();
            else
                sizes.pop_back();
            return true;
        }
        if (!tag.hasValue) return false;
        std::optional<std::string_view> value = Unquote(tag.value);
        if (!value) return false;
        if (isColor) {
            glm::vec4 color;
            if (!ParseColor(*value, color)) return false;
            // Flushing waits until the value has parsed. A refused tag must leave the runs and
            // stacks untouched, because its characters are about to join the same pending text.
            flush();
            colors.push_back(color);
        } else {
            std::optional<float> size = ParseSize(*value);
            if (!size) return false;
            flush();
            sizes.push_back(*size);
        }
        return true;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            // A tag never spans another '<': "<<color=red>" shows the first one.
            size_t nextOpen = text.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
                apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // After a refused tag only the '<' is added here, and the scan goes on with the next
        // character, so the rest of the tag follows as ordinary text.
        pending += text[i];
        ++i;
    }
    // Emits the text after the last tag; tags left open simply apply to the end.
    flush();
    return runs;
}

}  // namespace lg
