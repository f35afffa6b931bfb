#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace lg {

// A stretch of text drawn in one colour and one size.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
    // The size a <size=N> tag asked for, in the same units as the element's font size; 0 keeps the element's
    // own size.
    float size = 0.0f;
};

// Splits text with inline markup into runs. Tags: <color='red'>, <color="red">, <color=red>,
// <color=#RRGGBB>, <color=#RRGGBBAA>, <size=50>, and </color> and </size>, which close the innermost open tag
// of their kind; tags nest. Outside any colour tag a run has the base colour; a markup colour keeps the base
// colour's opacity, so a fading caption fades its red letter too. A tag that does not parse, or a closing tag
// with nothing open, is shown as text: a slip in a caption never hides the caption.
std::vector<TextRun> ParseMarkup(std::string_view text, const glm::vec4& baseColor = glm::vec4(1.0f));

// Reads a colour by name ("red", "yellow", ...) or as #RRGGBB or #RRGGBBAA; false when it is neither.
bool ParseColor(std::string_view value, glm::vec4& color);

}  // namespace lg
