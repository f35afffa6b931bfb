// contentgen-hear: the voice sheet. Lists every spoken clip of a built content folder with its length,
// peak, loudness against the median and what the offline recogniser heard, and sums up how many word
// clips it heard right, so that a change of voice is measured the same way each time. contentgen runs it
// for --voice-sheet; it is a program of its own because the recogniser and Festival define C functions of
// the same names.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ContentCheck.h"
#include "Recogniser.h"
#include "data/DataFeed.h"

namespace fs = std::filesystem;
using namespace lg::content;

namespace {

// The folders that hold spoken clips.
const std::vector<std::string> kSpokenFolders = {"words",     "alphabets", "praise",      "encourage",
                                                 "voicesort", "matching",  "instructions"};

struct ClipLine {
    std::string path;  // relative, without the ending
    WavData wav;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: contentgen-hear CONTENT_DIR REPORT\n", stderr);
        return 2;
    }
    fs::path content = argv[1];
    std::vector<std::string> words;
    for (const auto& letterWords : lg::DataFeed::PHONIC_VALUES)
        words.insert(words.end(), letterWords.begin(), letterWords.end());
    Recogniser recogniser(words);
    if (!recogniser.Error().empty()) {
        std::fprintf(stderr, "contentgen-hear: %s\n", recogniser.Error().c_str());
        return 1;
    }

    std::vector<ClipLine> clips;
    for (const std::string& folder : kSpokenFolders) {
        std::error_code ec;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(content / folder, ec))
            if (entry.path().extension() == ".wav") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            if (auto wav = ReadWav(file.string()))
                clips.push_back({folder + "/" + file.stem().string(), *wav});
    }
    if (clips.empty()) {
        std::fprintf(stderr, "contentgen-hear: no spoken clips under %s\n", argv[1]);
        return 1;
    }
    std::vector<float> levels;
    for (const ClipLine& clip : clips) levels.push_back(clip.wav.Loudness());
    std::sort(levels.begin(), levels.end());
    float median = levels[levels.size() / 2];

    Hearing hearing = HearWords(recogniser, words, (content / "words").string());
    std::map<std::string, const WordHearing*> byWord;
    for (const WordHearing& heard : hearing.words) byWord["words/" + heard.word] = &heard;

    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "contentgen-hear: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "# Letter Garden voice sheet: %s\n", fs::absolute(content).string().c_str());
    std::fprintf(out, "# heard with the game's words: %d of %zu; with the open vocabulary: %d of %zu\n",
                 hearing.rightWithWords, words.size(), hearing.rightOpen, words.size());
    std::fprintf(out, "# misheard: %s\n", hearing.Misheard().empty() ? "none" : hearing.Misheard().c_str());
    std::fprintf(out, "clip\tseconds\tpeak\tdB from median\theard with the words\theard open\n");
    for (const ClipLine& clip : clips) {
        auto word = byWord.find(clip.path);
        // Word clips were heard both ways above; the other clips only with the open vocabulary.
        std::string withWords = word != byWord.end() ? word->second->withWords : "-";
        std::string open = word != byWord.end()
                               ? word->second->open
                               : recogniser.HearAnything(clip.wav.samples, clip.wav.sampleRate);
        std::fprintf(out, "%s\t%.3f\t%.2f\t%+.1f\t%s\t%s\n", clip.path.c_str(), clip.wav.Seconds(),
                     clip.wav.Peak(), 20.0 * std::log10(clip.wav.Loudness() / median), withWords.c_str(),
                     open.c_str());
    }
    bool written = std::fclose(out) == 0;
    std::printf("contentgen-hear: %zu clips in %s; %d of %zu words heard right\n", clips.size(), argv[2],
                hearing.rightWithWords, words.size());
    return written ? 0 : 1;
}
