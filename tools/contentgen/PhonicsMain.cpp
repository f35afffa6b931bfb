// contentgen-phonics: cuts the 26 phonic sounds out of flite's carrier words and writes them, not yet
// levelled, as DIR/<letter>.wav. contentgen runs it: flite and Festival define C
// functions of the same names, so the two cannot share one process.

#include <cstdio>
#include <string>

#include "Phonics.h"

using namespace lg::content;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: contentgen-phonics DIR\n", stderr);
        return 2;
    }
    Phonics phonics;
    if (!phonics.Ready()) {
        std::fputs("contentgen-phonics: flite's slt voice did not load\n", stderr);
        return 1;
    }
    int failures = 0;
    for (const PhonicCut& cut : PhonicCuts()) {
        std::string error;
        Clip clip = phonics.Cut(cut, error);
        std::string path = std::string(argv[1]) + "/" + std::string(cut.letter) + ".wav";
        if (clip.samples.empty() || !WriteWav(clip, path)) {
            std::fprintf(stderr, "contentgen-phonics: %s: %s\n", std::string(cut.letter).c_str(),
                         error.empty() ? ("cannot write " + path).c_str() : error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
