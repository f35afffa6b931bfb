// contentgen: builds the Letter Garden content folder from Debian's fonts and speech synthesiser and from
// the SVG art in content/. Run by the build; see content/README.md for replacing a file by hand.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Clip.h"
#include "Letters.h"
#include "Music.h"
#include "Output.h"
#include "Pictures.h"
#include "Sheet.h"
#include "Sounds.h"
#include "Speech.h"
#include "Vocabulary.h"

namespace fs = std::filesystem;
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
    // Of espeak's en-us female variants, f5 came out the clearest when its word clips were run through a
    // speech recogniser limited to the 90 words (67 of 90 heard right, against 52 for f2, 49 for f3 and 21
    // for f4), and its breathy tone is the softest of them.
    std::string voice = "en-us+f5";
};

// Written into the content folder when the emoji had to come from the font, with the reason.
const std::string kFromFontNote = "emoji-from-font.txt";

// Every spoken clip is brought to this loudness, and never past this peak.
constexpr float kVoiceRms = 0.14f;
constexpr float kVoiceCeiling = 0.89f;
// Longest a word and a phonic sound may take; a slower read is redone a little faster.
constexpr double kLongestWord = 1.4;
constexpr double kLongestPhonic = 0.55;

const std::vector<std::string> kPraise = {
    "Well done!",      "Great job!",  "You did it!", "Fantastic!",     "Super!",        "Brilliant!",
    "Good job!",       "Excellent!",  "Wonderful!",  "Amazing!",       "Awesome!",      "Hooray!",
    "Way to go!",      "You got it!", "Nice work!",  "Perfect!",       "That's right!", "Terrific!",
    "Hip hip hooray!", "Very good!",  "Super star!", "Good thinking!",
};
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
        "usage: contentgen --out DIR [--source CONTENT_DIR] [--sheet FILE.png] [--voice NAME]\n"
        "                  [--emoji-svg DIR] [--emoji-font TTF] [--letter-font TTF]\n"
        "  --out DIR      build every picture, letter, clip, sound, tune and art file into DIR\n"
        "  --sheet FILE   also draw contact sheets: FILE (pictures), FILE-letters.png, FILE-art.png\n"
        "  --source DIR   the content folder holding art/ and override/ (default: the source tree's)\n"
        "  --emoji-svg DIR  the @iconify-json/noto package (default: the set-up's cache); without it the\n"
        "                 emoji are drawn from --emoji-font\n"
        "  --contact DIR  with --sheet: draw every PNG in DIR (screenshots) on one sheet instead");
}

bool ParseArgs(int argc, char** argv, Options& options) {
    std::map<std::string, std::string*> flags = {
        {"--out", &options.out},
        {"--source", &options.source},
        {"--sheet", &options.sheet},
        {"--contact", &options.contact},
        {"--voice", &options.voice},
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
        Pictures();
        LetterPictures();
        if (output) {
            Voices();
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
            if (output) {
                // One file a picture: an SVG, else a PNG; the other ending left from an earlier build goes.
                std::string path = PicturePath(word);
                bool vector = !picture.svg.empty();
                output->Remove(path + (vector ? ".png" : ".svg"));
                output->Write(path + (vector ? ".svg" : ".png"), [&](const std::string& to) {
                    if (!vector) return picture.raster.SavePng(to);
                    std::ofstream out(to, std::ios::binary);
                    out << picture.svg;
                    return bool(out);
                });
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
        for (auto& [letter, image] : sprites.capitals) {
            SavePicture("alphabets/" + std::string(1, letter), image);
            letterSheet.push_back({std::string(1, char(letter - 'a' + 'A')), image});
        }
        for (auto& [letter, image] : sprites.smalls) {
            SavePicture("lower/" + std::string(1, letter), image);
            letterSheet.push_back({std::string(1, letter), image});
        }
    }

    // Speaks, trims and levels one clip; redoes it faster while it is longer than `longest` seconds.
    Clip Speak(Speech& speech, VoiceSettings voice, const std::string& text, double longest) {
        Clip clip;
        for (int attempt = 0; attempt < 6; ++attempt) {
            speech.Use(voice);
            clip = speech.Say(text);
            TrimSilence(clip);
            if (clip.Seconds() <= longest) break;
            voice.rate += 20;
        }
        Normalise(clip, kVoiceRms, kVoiceCeiling);
        return clip;
    }

    void Voices() {
        Speech speech;
        std::string error;
        if (!speech.Start(error)) {
            Fail(error);
            return;
        }
        // A little slow for words; stop sounds quicker, which keeps the schwa after them short; praise
        // with a wider pitch range, which makes it sound pleased.
        VoiceSettings words{options.voice, 140, 55, 55};
        VoiceSettings phonicStop{options.voice, 200, 55, 50};
        VoiceSettings phonicHeld{options.voice, 150, 55, 50};
        VoiceSettings names{options.voice, 140, 55, 55};
        VoiceSettings praise{options.voice, 150, 60, 80};
        if (!speech.Use(words)) {
            Fail("espeak-ng has no voice " + options.voice);
            return;
        }
        for (const Word& word : Words())
            SaveClip("words/" + std::string(word.name),
                     Speak(speech, words, std::string(word.speech), kLongestWord));
        for (const Letter& letter : Letters()) {
            std::string name(letter.letter);
            // A stop carries a schwa, which should stay short; held sounds (vowels, f, m, s ...) may ring on.
            std::string input(letter.phonics);
            const VoiceSettings& phonic = input.find('@') != std::string::npos ? phonicStop : phonicHeld;
            SaveClip("words/" + name, Speak(speech, phonic, input, kLongestPhonic));
            SaveClip("alphabets/" + name, Speak(speech, names, name, kLongestWord));
        }
        auto series = [&](const std::vector<std::string>& lines, const std::string& folder,
                          const std::string& stem) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                SaveClip(Numbered(folder, stem, i + 1), Speak(speech, praise, lines[i], 2.5));
        };
        series(kPraise, "praise", "praise");
        series(kEncourage, "encourage", "encourage");
        series(kVoiceSortPraise, "voicesort", "praise");
        series(kMatchingIntro, "matching", "intro");
        for (const auto& [name, line] : kInstructions)
            SaveClip("instructions/" + name, Speak(speech, praise, line, 3.5));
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
        std::printf("contentgen: %d files written, %d kept from overrides (%d override files) in %.2f s\n",
                    output->Written(), output->Kept(), overrides, seconds);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
