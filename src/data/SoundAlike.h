#pragma once
#include <string>

namespace lg {

// c and k make one phonic sound: a turn that offers both leaves a child who follows the sound no way to tell
// them apart, so an activity that asks by sound never shows them together.

// The other letter of a pair that sounds alike ("k" for "c", "c" for "k"), or empty for any other letter.
inline std::string SoundAlikePartner(const std::string& letter) {
    if (letter == "c" || letter == "C") return "k";
    if (letter == "k" || letter == "K") return "c";
    return {};
}

// The same for letter indices (0 for a to 25 for z): c is 2 and k is 10; -1 for any other letter.
inline int SoundAlikePartner(int letterIndex) {
    if (letterIndex == 2) return 10;
    if (letterIndex == 10) return 2;
    return -1;
}

}  // namespace lg
