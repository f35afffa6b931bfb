#pragma once
#include <cstdint>
#include <string>

#include "data/ProgressStore.h"

namespace lg {

// An answer of the Guess activity, as tests seed the progress store with it.
inline AnswerRecord MakeAnswer(int child, const std::string& letter, const std::string& word, bool right,
                               int64_t time = 1000) {
    AnswerRecord answer;
    answer.time = time;
    answer.child = child;
    answer.activity = "Guess_DB";
    answer.letter = letter;
    answer.word = word;
    answer.right = right;
    return answer;
}

}  // namespace lg
