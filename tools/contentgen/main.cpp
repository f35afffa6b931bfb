// contentgen: builds the Letter Garden content folder from Debian's fonts and speech synthesiser and from
// the SVG art in content/. Run by the build; see content/README.md for replacing a file by hand.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Clip.h"
#include "ContentCheck.h"
#include "Letters.h"
#include "Music.h"
#include "Output.h"
#include "Pictures.h"
#include "Sheet.h"
#include "Sounds.h"
#include "SpokenLines.h"
#include "Vocabulary.h"
#include "data/AssetPath.h"

namespace fs = std::filesystem;

extern char** environ;
using namespace lg::content;

namespace {

struct Options {
    std::string out;
    std::string source = LG_CONTENT_SOURCE;
    std::string sheet;
    std::string contact;
    std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string emojiSvg = LG_EMOJI_SVG;
    std::string letterFont = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
    std::string labelFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    // The phonic sound cutter, built beside contentgen.
    std::string phonicsTool = LG_PHONICS_TOOL;
    // With --voice-sheet: the report of every spoken clip, and the program that hears them for it.
    std::string voiceSheet;
    std::string hearTool = LG_HEAR_TOOL;
};

// Most Festival processes saying the spoken clips at once (one a core up to this), so as not to take
// every core of a large shared build machine.
constexpr unsigned kMostVoiceWorkers = 6;

// Written into the content folder when the emoji had to come from the font, with the reason.
const std::string kFromFontNote = "emoji-from-font.txt";
// Longest a word and a phonic sound may take; a slower read is redone a little faster.
constexpr double kLongestWord = 1.4;
constexpr double kLongestPhonic = 0.38;

const std::vector<std::string> kPraise = {
    "Well done!",      "Great job!",  "You did it!", "Fantastic!",     "Super!",        "Brilliant!",
    "Good job!",       "Excellent!",  "Wonderful!",  "Amazing!",       "Awesome!",      "Hooray!",
    "Way to go!",      "You got it!", "Nice work!",  "Perfect!",       "That's right!", "Terrific!",
    "Hip hip hooray!", "Very good!",  "Super star!", "Good thinking!",
};
// Letter names the voice reads wrongly from the bare letter ("a" alone is read as the article).
const std::map<std::string, std::string> kLetterNameSpeech = {{"a", "ay"}};
// Letters that make the same sound get the very same clip.
const std::map<std::string, std::string> kSharedSound = {{"k", "c"}};
const std::vector<std::string> kEncourage = {"Try again!", "Almost!", "Keep trying!", "You can do it!"};
const std::vector<std::string> kVoiceSortPraise = {
    "Great listening!", "You found them all!", "The cart is full!", "All aboard!", "Off we go!",
};
const std::vector<std::string> kMatchingIntro = {"Let's match!", "Match them up!", "Find the pairs!"};

// What each activity asks of a child who cannot read yet, said once at the start of a visit.
const std::vector<std::pair<std::string, std::string>> kInstructions = {
    {"learn", "Listen, and touch a picture."},
    {"guess_picture", "Touch the picture that starts with this sound."},
    {"guess_letter", "Touch the letter that makes this sound."},
    {"matching_straight", "Draw a line from each letter to its picture."},
    {"matching_free", "Draw a line from each letter to its picture."},
    {"shelf", "Put each picture on the shelf with its letter."},
    {"voicesort", "Touch the picture that starts with this sound."},
    {"letterdrop", "Drag the letter to the picture that starts with it."},
};

void Usage() {
    std::puts(
        "usage: contentgen --out DIR [--source CONTENT_DIR] [--sheet FILE.png] [--voice-sheet FILE.txt]\n"
        "                  [--emoji-svg DIR] [--emoji-font TTF] [--letter-font TTF]\n"
        "  --out DIR      build every picture, letter, clip, sound, tune and art file into DIR\n"
        "  --sheet FILE   also draw contact sheets: FILE (pictures), FILE-letters.png, FILE-art.png\n"
        "  --source DIR   the content folder holding art/ and override/ (default: the source tree's)\n"
        "  --emoji-svg DIR  the @iconify-json/noto package (default: the set-up's cache); without it the\n"
        "                 emoji are drawn from --emoji-font\n"
        "  --contact DIR  with --sheet: draw every PNG in DIR (screenshots) on one sheet instead\n"
        "  --voice-sheet FILE  with --out: afterwards list every spoken clip in FILE with its length,\n"
        "                 loudness and what the offline recogniser heard, and how many words it heard right");
}

bool ParseArgs(int argc, char** argv, Options& options) {
    std::map<std::string, std::string*> flags = {
        {"--out", &options.out},
        {"--source", &options.source},
        {"--sheet", &options.sheet},
        {"--contact", &options.contact},
        {"--voice-sheet", &options.voiceSheet},
        {"--emoji-font", &options.emojiFont},
        {"--emoji-svg", &options.emojiSvg},
        {"--letter-font", &options.letterFont},
    };
    for (int i = 1; i < argc; ++i) {
        auto flag = flags.find(argv[i]);
        if (flag == flags.end() || i + 1 >= argc) return false;
        *flag->second = argv[++i];
    }
    if (!options.contact.empty()) return !options.sheet.empty();
    if (!options.voiceSheet.empty() && options.out.empty()) return false;
    return !options.out.empty() || !options.sheet.empty();
}

// Every PNG of a folder, in name order, on one sheet labelled with the file names: screenshots of each scene
// at each screen shape, to compare one change with the next.
bool ContactSheet(const Options& options) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(options.contact, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<SheetItem> items;
    for (const fs::path& file : files) {
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        if (!surface) {
            std::fprintf(stderr, "contentgen: cannot read %s: %s\n", file.c_str(), IMG_GetError());
            continue;
        }
        Image shot = Image::FromSurface(surface);
        SDL_FreeSurface(surface);
        // Shrunk first, so that a sheet of many large screenshots stays small in memory.
        float scale = 480.0f / float(std::max(shot.Width(), shot.Height()));
        if (scale < 1.0f)
            shot =
                shot.Resized(std::max(1, int(shot.Width() * scale)), std::max(1, int(shot.Height() * scale)));
        items.push_back({file.stem().string(), std::move(shot)});
    }
    if (items.empty()) {
        std::fprintf(stderr, "contentgen: no PNG in %s\n", options.contact.c_str());
        return false;
    }
    SheetStyle style;
    style.thumb = 480;
    // Places shaped like the first screenshot: a sheet holds one screen shape.
    style.thumbHeight = std::max(1, 480 * items[0].image.Height() / std::max(1, items[0].image.Width()));
    style.columns = 3;
    style.tile = {0.2f, 0.2f, 0.24f, 1.0f};
    if (MakeSheet(items, options.labelFont, style).SavePng(options.sheet)) return true;
    std::fprintf(stderr, "contentgen: cannot write %s\n", options.sheet.c_str());
    return false;
}

std::string Numbered(const std::string& folder, const std::string& stem, std::size_t n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s/%s_%02zu", folder.c_str(), stem.c_str(), n);
    return name;
}

// Runs the voice sheet's program on the built folder; the paths go in as separate arguments, read by no
// shell.
bool WriteVoiceSheet(const Options& options) {
    std::string tool = options.hearTool, out = options.out, sheet = options.voiceSheet;
    char* args[] = {tool.data(), out.data(), sheet.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, args, environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The path of a sheet beside the main one: "sheet.png" with "-letters" gives "sheet-letters.png".
std::string SiblingSheet(const std::string& sheet, const std::string& suffix) {
    fs::path path(sheet);
    return (path.parent_path() / (path.stem().string() + suffix + path.extension().string())).string();
}

class Builder {
  public:
    Builder(const Options& options, Output* output) : options(options), output(output) {}

    bool Run() {
        // Every step runs even when an earlier one had trouble, so that one run reports all problems.
        // The voices are spoken by processes of their own, while the pictures are drawn here.
        if (output) StartVoices();
        Pictures();
        LetterPictures();
        if (output) {
            FinishVoices();
            for (auto& [path, clip] : MakeSounds()) SaveClip(path, clip);
            SaveClip("music/garden", MakeGardenTune());
        }
        Art();
        if (!options.sheet.empty()) Sheets();
        return problems.empty();
    }

    const std::vector<std::string>& Problems() const { return problems; }

  private:
    void Fail(const std::string& what) { problems.push_back(what); }

    void SavePicture(const std::string& path, const Image& image) {
        if (output) output->Write(path + ".png", [&](const std::string& to) { return image.SavePng(to); });
    }

    void SaveClip(const std::string& path, const Clip& clip) {
        if (output) output->Write(path + ".wav", [&](const std::string& to) { return WriteWav(clip, to); });
    }

    void Pictures() {
        PictureMaker maker(options.emojiFont, options.emojiSvg, options.source);
        std::string error;
        if (!maker.Ready(error)) {
            Fail(error);
            return;
        }
        std::string why;
        bool fromFont = maker.FromFont(why);
        if (fromFont)
            std::fprintf(stderr, "contentgen: %s; drawing the emoji from the emoji font\n", why.c_str());
        if (output)
            output->Write(kFromFontNote, [&](const std::string& to) {
                std::error_code ec;
                if (!fromFont) return std::filesystem::remove(to, ec) || !ec;
                std::ofstream note(to);
                note << why << "\n";
                return bool(note);
            });
        for (const Word& word : Words()) {
            Picture picture = maker.Make(word, error);
            if (picture.raster.Empty()) {
                Fail(std::string(word.name) + ": " + error);
                continue;
            }
            // One file a picture: an SVG, else a PNG; the other ending left from an earlier build goes.
            std::string path = PicturePath(word);
            if (!picture.svg.empty()) {
                SaveDrawing(path, picture.svg);
            } else if (output) {
                output->Remove(path + ".svg");
                SavePicture(path, picture.raster);
            }
            pictureSheet.push_back(
                {std::string(word.name) + (maker.IsDrawn(word) ? " *" : ""), picture.raster});
        }
    }

    void LetterPictures() {
        std::string error;
        lg::content::LetterSprites sprites = MakeLetters(options.letterFont, error);
        if (sprites.capitals.empty()) {
            Fail(error);
            return;
        }
        for (bool capital : {true, false})
            for (auto& [letter, sprite] : capital ? sprites.capitals : sprites.smalls) {
                std::string path = (capital ? "alphabets/" : "lower/") + std::string(1, letter);
                SaveDrawing(path, sprite.svg);
                letterSheet.push_back(
                    {std::string(1, capital ? char(letter - 'a' + 'A') : letter), sprite.raster});
            }
    }

    // Writes an SVG picture, and lets go of the PNG an earlier build may have left in its place.
    void SaveDrawing(const std::string& path, const std::string& svg) {
        if (!output) return;
        output->Remove(path + ".png");
        output->Write(path + ".svg", [&](const std::string& to) {
            std::ofstream out(to, std::ios::binary);
            out << svg;
            return bool(out);
        });
    }

    void StartVoices() {
        StartPhonics();
        StartSpokenClips();
    }

    void FinishVoices() {
        FinishSpokenClips();
        FinishPhonics();
    }

    void StartSpokenClips() {
        // Words a little slower than the voice's own pace, for young listeners, each said at the end of a
        // short phrase; the longer lines slower still, so that a child can follow them.
        const VoiceSettings words{0.97};
        const VoiceSettings lines{0.9};
        auto add = [&](std::string path, SpokenLine line) {
            paths.push_back(std::move(path));
            spoken.push_back(std::move(line));
        };
        for (const Word& word : Words())
            add(lg::AssetPath::Spoken(word.name),
                {std::string(word.speech), PhraseBefore(word), words, kLongestWord});
        for (const std::string& letter : LetterNames()) {
            auto spelled = kLetterNameSpeech.find(letter);
            std::string text = spelled == kLetterNameSpeech.end() ? letter : spelled->second;
            add(lg::AssetPath::LetterName(letter), {text, "", words, kLongestWord});
        }
        auto series = [&](const std::vector<std::string>& texts, const std::string& folder,
                          const std::string& stem) {
            for (std::size_t i = 0; i < texts.size(); ++i)
                add(Numbered(folder, stem, i + 1), {texts[i], "", lines, 2.5});
        };
        series(kPraise, "praise", "praise");
        series(kEncourage, "encourage", "encourage");
        series(kVoiceSortPraise, "voicesort", "praise");
        series(kMatchingIntro, "matching", "intro");
        for (const auto& [name, line] : kInstructions) add("instructions/" + name, {line, "", lines, 3.5});
        std::string error;
        unsigned cores = std::thread::hardware_concurrency();
        int workers = int(std::clamp(cores, 1u, kMostVoiceWorkers));
        if (!speakers.Start(spoken, workers, error)) Fail(error);
    }

    void FinishSpokenClips() {
        std::vector<Clip> clips;
        std::string error;
        if (!speakers.Finish(clips, error)) Fail(error);
        for (std::size_t i = 0; i < clips.size(); ++i) {
            if (clips[i].samples.empty())
                Fail("the voice said nothing for \"" + spoken[i].text + "\"");
            else
                SaveClip(paths[i], clips[i]);
        }
    }

    // The phonic sounds come from contentgen-phonics, run as its own process while the words are spoken
    // here. False with the problem noted when it cannot be started.
    bool StartPhonics() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "contentgen-phonics-XXXXXX").string();
        std::vector<char> dir(pattern.begin(), pattern.end());
        dir.push_back('\0');
        if (!mkdtemp(dir.data())) {
            Fail("cannot make a folder for the phonic sounds under " + pattern);
            return false;
        }
        phonicsDir = dir.data();
        // The program and the folder go in as separate arguments: no shell reads them.
        std::string tool = options.phonicsTool;
        char* args[] = {tool.data(), dir.data(), nullptr};
        if (posix_spawn(&phonicsPid, tool.c_str(), nullptr, nullptr, args, environ) != 0) {
            Fail("cannot run " + tool);
            phonicsPid = 0;
            return false;
        }
        return true;
    }

    // Waits for the phonic sounds, then trims and levels each one, fades out one that runs past the limit and
    // saves it.
    void FinishPhonics() {
        if (phonicsPid <= 0) return;
        int status = 0;
        waitpid(phonicsPid, &status, 0);
        phonicsPid = 0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("contentgen-phonics failed");
        for (const std::string& letter : LetterNames()) {
            auto shared = kSharedSound.find(letter);
            std::string source = shared == kSharedSound.end() ? letter : shared->second;
            auto wav = ReadWav((fs::path(phonicsDir) / (source + ".wav")).string());
            if (!wav || wav->samples.empty()) {
                Fail("no phonic sound for " + letter);
                continue;
            }
            Clip clip;
            clip.sampleRate = wav->sampleRate;
            clip.samples = std::move(wav->samples);
            // A stop's phoneme begins with its silent closure.
            TrimSilence(clip);
            if (clip.Seconds() > kLongestPhonic) {
                clip.samples.resize(std::size_t(kLongestPhonic * clip.sampleRate));
                FadeEdges(clip, 0.0f, 0.04f);
            }
            Normalise(clip, kVoiceRms, kVoiceCeiling);
            SaveClip(lg::AssetPath::Spoken(letter), clip);
        }
        std::error_code ec;
        fs::remove_all(phonicsDir, ec);
    }

    // Scene art is copied as SVG for the game to rasterise; each file is checked to load and draw here.
    void Art() {
        fs::path artDir = fs::path(options.source) / "art";
        std::error_code ec;
        if (!fs::is_directory(artDir, ec)) return;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(artDir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            SDL_Surface* surface = IMG_Load(file.string().c_str());
            if (!surface) {
                Fail("art " + file.filename().string() + " does not load: " + IMG_GetError());
                continue;
            }
            Image art = Image::FromSurface(surface);
            SDL_FreeSurface(surface);
            if (art.CountVisible() == 0) Fail("art " + file.filename().string() + " draws nothing");
            if (output) output->CopyIn(file, "art/" + file.filename().string());
            if (!options.sheet.empty()) artSheet.push_back({file.stem().string(), art});
        }
    }

    void Sheets() {
        SheetStyle pictures;
        if (!MakeSheet(pictureSheet, options.labelFont, pictures).SavePng(options.sheet))
            Fail("cannot write " + options.sheet);
        // Letters on a mid-dark tile, as white letters mostly appear over colour.
        SheetStyle letters;
        letters.thumb = 120;
        letters.columns = 13;
        letters.tile = {0.45f, 0.62f, 0.40f, 1.0f};
        std::string lettersPath = SiblingSheet(options.sheet, "-letters");
        if (!MakeSheet(letterSheet, options.labelFont, letters).SavePng(lettersPath))
            Fail("cannot write " + lettersPath);
        SheetStyle art;
        art.thumb = 220;
        art.columns = 8;
        art.tile = {0.80f, 0.80f, 0.84f, 1.0f};
        std::string artPath = SiblingSheet(options.sheet, "-art");
        if (!MakeSheet(artSheet, options.labelFont, art).SavePng(artPath)) Fail("cannot write " + artPath);
    }

    const Options& options;
    Output* output;
    std::vector<std::string> problems;
    std::vector<SheetItem> pictureSheet;
    std::vector<SheetItem> letterSheet;
    std::vector<SheetItem> artSheet;
    std::string phonicsDir;
    pid_t phonicsPid = 0;
    LineSpeakers speakers;
    std::vector<std::string> paths;  // where each spoken line is saved
    std::vector<SpokenLine> spoken;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        Usage();
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "contentgen: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }

    if (!options.contact.empty()) {
        bool made = ContactSheet(options);
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
        return made ? 0 : 1;
    }

    std::unique_ptr<Output> output;
    if (!options.out.empty()) {
        output = std::make_unique<Output>(options.out, fs::path(options.source) / "override");
    }
    Builder builder(options, output.get());
    bool ok = builder.Run();
    int overrides = output ? output->CopyOverrides() : 0;
    // Stale files are removed only after a complete run, so that a failed step never empties the folder.
    int stale = output && ok ? output->RemoveStale() : 0;

    for (const std::string& problem : builder.Problems())
        std::fprintf(stderr, "contentgen: %s\n", problem.c_str());
    if (output)
        for (const std::string& refused : output->Refused())
            std::fprintf(stderr, "contentgen: %s\n", refused.c_str());
    if (output)
        for (const std::string& error : output->Errors())
            std::fprintf(stderr, "contentgen: %s\n", error.c_str());
    ok = ok && (!output || output->Errors().empty());

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (output)
        std::printf(
            "contentgen: %d files written, %d kept from overrides (%d override files), %d stale files "
            "removed in %.2f s\n",
            output->Written(), output->Kept(), overrides, stale, seconds);
    if (ok && !options.voiceSheet.empty() && !WriteVoiceSheet(options)) {
        std::fprintf(stderr, "contentgen: the voice sheet %s was not written\n", options.voiceSheet.c_str());
        ok = false;
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
