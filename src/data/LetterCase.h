#pragma once
#include <string>

#include "data/DataFeed.h"

namespace lg {

// A letter or a word as the screens show it: capitals when the letter-case preference asks for them, small
// letters otherwise. Letters and words are plain ASCII; other bytes stay as they are.
inline std::string InShownCase(std::string text) {
    for (char& c : text) {
        if (DataFeed::isUpperCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!DataFeed::isUpperCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace lg
