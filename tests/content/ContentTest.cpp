// Checks the built content folder: everything the game loads by path is there, every clip can be heard and
// is of a sensible length, and every picture shows something.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ContentCheck.h"
#include "data/DataFeed.h"

namespace lg::content {
namespace {

// The game's vocabulary, letter by letter in its stored order, read from the game's own word table.
const std::vector<std::pair<std::string, std::vector<std::string>>>& Vocabulary() {
    static const auto vocabulary = [] {
        std::vector<std::pair<std::string, std::vector<std::string>>> letters;
        for (std::size_t i = 0; i < DataFeed::PHONIC_LETTERS.size(); ++i)
            letters.push_back({DataFeed::PHONIC_LETTERS[i], DataFeed::PHONIC_VALUES.at(i)});
        return letters;
    }();
    return vocabulary;
}

std::string InContent(const std::string& path) {
    return std::string(LG_TEST_CONTENT) + "/" + path;
}

// What a clip must be like: a floor for its peak, and bounds for its length in seconds.
struct ClipRule {
    std::string path;  // without the ending
    double shortest;
    double longest;
};

constexpr float kAudiblePeak = 0.2f;
constexpr float kClippingPeak = 0.995f;

void ExpectGoodClip(const ClipRule& rule) {
    SCOPED_TRACE(rule.path);
    auto wav = ReadWav(InContent(rule.path + ".wav"));
    ASSERT_TRUE(wav.has_value()) << "missing or not 16-bit PCM";
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_GT(wav->Peak(), kAudiblePeak);
    EXPECT_LT(wav->Peak(), kClippingPeak);
    EXPECT_GE(wav->Seconds(), rule.shortest);
    EXPECT_LE(wav->Seconds(), rule.longest);
}

std::vector<ClipRule> VoiceClips() {
    std::vector<ClipRule> clips;
    for (const auto& [letter, words] : Vocabulary()) {
        clips.push_back({"words/" + letter, 0.08, 0.4});
        clips.push_back({"alphabets/" + letter, 0.15, 1.5});
        for (const std::string& word : words) clips.push_back({"words/" + word, 0.15, 1.5});
    }
    auto series = [&](const std::string& stem, int count) {
        for (int i = 1; i <= count; ++i) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "_%02d", i);
            clips.push_back({stem + suffix, 0.3, 2.5});
        }
    };
    series("praise/praise", 22);
    series("encourage/encourage", 4);
    series("voicesort/praise", 5);
    series("matching/intro", 3);
    for (const char* name : {"learn", "guess_picture", "guess_letter", "matching_straight", "matching_free",
                             "shelf", "voicesort", "letterdrop"})
        clips.push_back({std::string("instructions/") + name, 0.5, 3.5});
    return clips;
}

TEST(ContentClips, EveryWordLetterAndPraiseClipIsAudibleAndOfSaneLength) {
    for (const ClipRule& rule : VoiceClips()) ExpectGoodClip(rule);
}

TEST(ContentClips, EverySoundEffectIsShortAudibleAndNeverClips) {
    const std::vector<ClipRule> sounds = {
        {"click", 0.02, 0.3},     {"wrong", 0.1, 1.0},     {"sfx/shake", 0.1, 1.5},   {"sfx/fall", 0.1, 1.5},
        {"sfx/drop", 0.05, 1.0},  {"sfx/pop", 0.03, 0.6},  {"sfx/sparkle", 0.2, 2.0}, {"sfx/cart", 0.5, 3.5},
        {"sfx/press", 0.02, 0.3}, {"sfx/chime", 0.2, 1.2},
    };
    for (const ClipRule& rule : sounds) ExpectGoodClip(rule);
}

// A spoken clip starts and ends on the voice, not on synthesiser silence.
TEST(ContentClips, VoiceClipsAreTrimmedOfSilence) {
    for (const ClipRule& rule : VoiceClips()) {
        SCOPED_TRACE(rule.path);
        auto wav = ReadWav(InContent(rule.path + ".wav"));
        ASSERT_TRUE(wav.has_value());
        EXPECT_LE(wav->LeadingSilence(), 0.05);
        EXPECT_LE(wav->TrailingSilence(), 0.1);
    }
}

// One clip must not sound much louder than the next: all voice clips sit within 3 dB of their median.
TEST(ContentClips, VoiceClipsShareOneLoudness) {
    std::vector<std::pair<float, std::string>> loudness;
    for (const ClipRule& rule : VoiceClips()) {
        auto wav = ReadWav(InContent(rule.path + ".wav"));
        ASSERT_TRUE(wav.has_value()) << rule.path;
        loudness.push_back({wav->Loudness(), rule.path});
    }
    std::vector<float> sorted;
    for (const auto& entry : loudness) sorted.push_back(entry.first);
    std::sort(sorted.begin(), sorted.end());
    float median = sorted[sorted.size() / 2];
    for (const auto& [level, path] : loudness) {
        float db = 20.0f * std::log10(level / median);
        EXPECT_LE(std::fabs(db), 3.0f) << path << " is " << db << " dB from the others";
    }
}

// The background tune is long enough not to tire, and its end runs into its start with no jump.
TEST(ContentClips, GardenTuneIsLongAndLoopsWithoutAClick) {
    auto wav = ReadWav(InContent("music/garden.wav"));
    ASSERT_TRUE(wav.has_value());
    EXPECT_GE(wav->Seconds(), 30.0);
    EXPECT_GT(wav->Peak(), kAudiblePeak);
    EXPECT_LT(wav->Peak(), kClippingPeak);
    const auto& s = wav->samples;
    // The step across the seam must be no bigger than the steps the tune takes anyway.
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    float seam = std::fabs(s.front() - s.back());
    EXPECT_LE(seam, largestStep * 0.5f);
    EXPECT_LT(seam, 0.05f);
}

// The file of a picture path: its SVG drawing, else its PNG.
std::string PictureFile(const std::string& path) {
    std::string svg = InContent(path + ".svg");
    return std::filesystem::exists(svg) ? svg : InContent(path + ".png");
}

// A sprite is the expected size, shows a fair share of pixels and keeps a transparent surround.
void ExpectGoodSprite(const std::string& path, int size) {
    SCOPED_TRACE(path);
    auto picture = ReadPicture(PictureFile(path));
    ASSERT_TRUE(picture.has_value()) << "missing or undecodable";
    EXPECT_EQ(picture->width, size);
    EXPECT_EQ(picture->height, size);
    long area = long(size) * size;
    EXPECT_GT(picture->visiblePixels, area / 20);
    EXPECT_LT(picture->visiblePixels, area * 95 / 100);
}

TEST(ContentPictures, EveryWordHasItsPictureInItsLettersFolder) {
    for (const auto& [letter, words] : Vocabulary())
        for (const std::string& word : words) ExpectGoodSprite(letter + "/" + word, 256);
}

// No picture may look tiny beside another: each one's visible part spans about 220 px on its longer side and
// sits in the middle of the sprite.
TEST(ContentPictures, EveryWordPictureHasTheSameVisualSizeAndIsCentred) {
    for (const auto& [letter, words] : Vocabulary())
        for (const std::string& word : words) {
            SCOPED_TRACE(word);
            auto picture = ReadPicture(PictureFile(letter + "/" + word));
            ASSERT_TRUE(picture.has_value());
            int longer = std::max(picture->visibleWidth, picture->visibleHeight);
            EXPECT_GE(longer, 212);
            EXPECT_LE(longer, 228);
            int centreX2 = 2 * picture->visibleLeft + picture->visibleWidth;
            int centreY2 = 2 * picture->visibleTop + picture->visibleHeight;
            EXPECT_NEAR(centreX2, picture->width, 8);
            EXPECT_NEAR(centreY2, picture->height, 8);
        }
}

// Word pictures and letters are drawings, which the game rasterises at the size it shows them: none is a
// raster that Learn's zoom (about 340 px at 1280x720, twice that at 2560x1440) or a Guess board at 2560x1440
// (letters near 300 px) would enlarge. Only a build without the
// Noto drawings falls back to the emoji font's rasters, and says so in the content folder.
TEST(ContentPictures, EveryWordPictureIsADrawingSoThatNoneIsEnlarged) {
    // Letters are drawn from the font's outlines whatever the emoji source.
    for (const char* folder : {"alphabets/", "lower/"})
        for (const auto& entry : Vocabulary()) {
            std::string path = folder + entry.first;
            EXPECT_TRUE(std::filesystem::exists(InContent(path + ".svg"))) << path;
            EXPECT_FALSE(std::filesystem::exists(InContent(path + ".png"))) << path;
        }
    if (std::filesystem::exists(InContent("emoji-from-font.txt")))
        GTEST_SKIP() << "built without the Noto emoji drawings (see emoji-from-font.txt)";
    for (const auto& [letter, words] : Vocabulary())
        for (const std::string& word : words) {
            SCOPED_TRACE(word);
            EXPECT_TRUE(std::filesystem::exists(InContent(letter + "/" + word + ".svg")));
            EXPECT_FALSE(std::filesystem::exists(InContent(letter + "/" + word + ".png")));
        }
}

TEST(ContentPictures, EveryLetterHasACapitalAndASmallSprite) {
    for (const auto& entry : Vocabulary()) {
        ExpectGoodSprite("alphabets/" + entry.first, 256);
        ExpectGoodSprite("lower/" + entry.first, 256);
    }
}

// Letters are tinted in the game: a white face with a thin dark outline. A thick outline turns into a smear
// under the tint and fills small counters (the eye of e), so the outline may take only a small share of what
// the letter covers.
TEST(ContentPictures, LettersHaveAThinOutline) {
    for (const char* folder : {"alphabets/", "lower/"})
        for (const auto& entry : Vocabulary()) {
            std::string path = folder + entry.first;
            SCOPED_TRACE(path);
            auto pixels = ReadPixels(PictureFile(path));
            ASSERT_TRUE(pixels.has_value());
            long face = 0, outline = 0;
            for (std::uint32_t p : pixels->rgba) {
                if ((p & 0xffu) < 128) continue;
                int light = int((p >> 24) & 0xffu) + int((p >> 16) & 0xffu) + int((p >> 8) & 0xffu);
                if (light > 3 * 200) ++face;
                if (light < 3 * 100) ++outline;
            }
            ASSERT_GT(face, 0);
            EXPECT_LT(double(outline) / double(face + outline), 0.25) << outline << " outline pixels";
        }
}

// Scene art the scenes load, with the size each is drawn at (0: any size).
struct ArtRule {
    std::string name;
    int width;
    int height;
};

TEST(ContentArt, EverySceneArtFileLoadsAtItsSizeAndDrawsSomething) {
    std::vector<ArtRule> art;
    for (const char* name :
         {"bg_menu", "bg_learn", "bg_guess", "bg_matching", "bg_shelf", "bg_voicesort", "bg_letterdrop"})
        art.push_back({name, 1920, 1080});
    for (const char* name : {"menu_learn", "menu_guess", "menu_match_line", "menu_match_free", "menu_shelf",
                             "menu_voicesort", "menu_letterdrop"})
        art.push_back({name, 0, 0});
    for (const char* name :
         {"btn_next", "btn_prev", "btn_home", "btn_music_on", "btn_music_off", "btn_settings", "btn_quit",
          "btn_letters", "btn_yes", "btn_no", "btn_close", "btn_store", "btn_replay"})
        art.push_back({name, 160, 160});
    for (const char* name : {"title", "board_hanging", "board_plain", "question_bg", "shelf", "cart",
                             "speaker", "hanger", "slot", "line"})
        art.push_back({name, 0, 0});
    for (const char* name : {"toggle_upper", "toggle_lower", "toggle_spoken", "toggle_check"})
        art.push_back({name, 220, 120});
    art.push_back({"letter_tile", 140, 140});
    art.push_back({"dialog_quit", 900, 560});
    art.push_back({"panel_settings", 900, 600});
    art.push_back({"sparkle", 64, 64});
    art.push_back({"fade", 16, 16});
    art.push_back({"dark", 16, 16});

    for (const ArtRule& rule : art) {
        SCOPED_TRACE(rule.name);
        auto picture = ReadPicture(InContent("art/" + rule.name + ".svg"));
        ASSERT_TRUE(picture.has_value()) << "missing or not readable as SVG";
        if (rule.width) {
            EXPECT_EQ(picture->width, rule.width);
            EXPECT_EQ(picture->height, rule.height);
        }
        EXPECT_GT(picture->visiblePixels, 0);
    }
}

// The fade and the dark overlay are stretched over the whole screen, so they must be fully opaque.
TEST(ContentArt, OverlayTexturesAreFullyOpaque) {
    for (const char* name : {"fade", "dark"}) {
        SCOPED_TRACE(name);
        auto picture = ReadPicture(InContent(std::string("art/") + name + ".svg"));
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->opaquePixels, long(picture->width) * picture->height);
    }
}

// A gradient of a drawing: its name, and the largest difference of one colour channel (0 to 255) between
// two of its stops (0 when it has no stops of its own).
struct Gradient {
    std::string id;
    int spread = 0;
};

int Spread(const std::string& stops) {
    static const std::regex colour(R"re(stop-color\s*[=:]\s*"?#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b)re");
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    bool any = false;
    for (std::sregex_iterator it(stops.begin(), stops.end(), colour), end; it != end; ++it) {
        std::string hex = (*it)[1].str();
        if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
        for (int c = 0; c < 3; ++c) {
            int v = std::stoi(hex.substr(std::size_t(c) * 2, 2), nullptr, 16);
            low[c] = std::min(low[c], v);
            high[c] = std::max(high[c], v);
        }
        any = true;
    }
    if (!any) return 0;
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

// Every SVG in the built content that declares a gradient, with its gradients.
std::vector<std::pair<std::string, std::vector<Gradient>>> GradientDrawings() {
    namespace fs = std::filesystem;
    static const std::regex declared(R"re(<(linear|radial)Gradient\b[^>]*\bid="([^"]+)"[^>]*?(/?)>)re");
    std::vector<std::pair<std::string, std::vector<Gradient>>> drawings;
    for (const auto& entry : fs::recursive_directory_iterator(LG_TEST_CONTENT)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<Gradient> ids;
        for (std::sregex_iterator it(text.begin(), text.end(), declared), end; it != end; ++it) {
            Gradient gradient{(*it)[2].str()};
            if ((*it)[3].str().empty()) {
                std::size_t from = std::size_t(it->position(0) + it->length(0));
                std::size_t to = text.find("</" + (*it)[1].str() + "Gradient>", from);
                if (to != std::string::npos) gradient.spread = Spread(text.substr(from, to - from));
            }
            ids.push_back(gradient);
        }
        if (!ids.empty()) drawings.push_back({entry.path().string(), ids});
    }
    std::sort(drawings.begin(), drawings.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return drawings;
}

// A gradient the rasteriser misreads comes out as one flat colour. Each gradient's area is found by drawing
// the file again with that gradient replaced by a flat colour; the pixels that change are where the
// gradient shows, and there the real drawing must shade through at least 16 colours (or, for a gradient whose
// stops differ by less than 32 levels in every channel, at least half as many as they differ by).
TEST(ContentArt, EveryGradientShadesThroughManyColours) {
    constexpr int kLeastColours = 16;
    constexpr int kWidest = 1024;
    auto drawings = GradientDrawings();
    ASSERT_FALSE(drawings.empty());
    for (const auto& [path, ids] : drawings) {
        SCOPED_TRACE(path);
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto natural = ReadPicture(path);
        ASSERT_TRUE(natural.has_value());
        // Small drawings (buttons, sparkles) are looked at larger, as the game draws them on big screens.
        int width = std::min(kWidest, std::max(natural->width, 512));
        auto drawn = RenderSvg(text, width);
        ASSERT_TRUE(drawn.has_value());
        for (const auto& [id, spread] : ids) {
            SCOPED_TRACE(id);
            if (spread == 0) continue;  // stops taken from another gradient, or none
            std::string flat = std::regex_replace(text, std::regex("url\\(#" + id + "\\)"), "#ff00ff");
            if (flat == text) continue;  // declared but not used
            auto marked = RenderSvg(flat, width);
            ASSERT_TRUE(marked.has_value());
            ASSERT_EQ(marked->rgba.size(), drawn->rgba.size());
            // Where the flat colour shows most purely (at its most common value among the changed pixels)
            // nothing else is drawn over the gradient, so only the gradient's own shading counts there.
            std::map<std::uint32_t, std::size_t> flatValues;
            for (std::size_t i = 0; i < drawn->rgba.size(); ++i)
                if (marked->rgba[i] != drawn->rgba[i]) ++flatValues[marked->rgba[i]];
            if (flatValues.empty()) continue;  // wholly covered by what is drawn over it
            std::uint32_t pure = std::max_element(flatValues.begin(), flatValues.end(), [](auto& a, auto& b) {
                                     return a.second < b.second;
                                 })->first;
            std::set<std::uint32_t> colours;
            std::size_t area = 0;
            for (std::size_t i = 0; i < drawn->rgba.size(); ++i)
                if (marked->rgba[i] == pure && drawn->rgba[i] != pure) {
                    ++area;
                    colours.insert(drawn->rgba[i]);
                }
            std::size_t least = std::size_t(std::clamp(spread / 2, 2, kLeastColours));
            EXPECT_GE(colours.size(), least) << "over " << area << " pixels";
        }
    }
}

}  // namespace
}  // namespace lg::content
