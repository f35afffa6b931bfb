#pragma once
#include <string>
#include <vector>

#include "shell/Progress.h"

namespace lg {

// The answers the child playing has given, as the store holds them, each as "letter word right" (or
// "letter word wrong"), for comparing with what a test played.
inline std::vector<std::string> AnswersGiven() {
    Progress::Store().Flush();
    std::vector<std::string> given;
    for (const AnswerRecord& a : Progress::Store().Answers(Progress::Child().id))
        given.push_back(a.letter + " " + a.word + (a.right ? " right" : " wrong"));
    return given;
}

}  // namespace lg
