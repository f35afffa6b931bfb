/*
 * Makes one picture for a word from the first source that applies: a drawing in the source tree,
 * the Noto SVG package, or the emoji font when that package cannot be used. SVG sources pass
 * through FitSvg, which measures what is visible and wraps the markup in a transform, and the
 * raster is then drawn from that fitted SVG. The font route yields a raster alone and leaves the
 * SVG empty. Failures come back as an empty result with a message, and PictureMaker::Ready should
 * be asked before Make, since the font route uses the font without checking it.
 */
#include "Pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <vector>

namespace lg::content {

namespace {

// The emoji font has a single bitmap strike of 109 pixels per em; any other size is scaled by us.
constexpr int kEmojiStrike = 109;
// Noto's drawings are 128 units square.
constexpr double kNotoUnits = 128.0;
// Drawings are rasterised this large to find their visible part, to a quarter of a pixel of the picture.
constexpr int kMeasureSize = 1024;

// Reads hexadecimal numbers separated by white space, so "2764 FE0F" gives the single code point
// 0x2764. std::stoul throws on an item that does not start with a hexadecimal number.
std::vector<Uint32> ParseCodePoints(std::string_view hex) {
    std::vector<Uint32> points;
    std::istringstream in{std::string(hex)};
    std::string item;
    while (in >> item) {
        Uint32 cp = Uint32(std::stoul(item, nullptr, 16));
        // Variation selectors only ask for the colour form, which this font always draws.
        if (cp != 0xFE0F) points.push_back(cp);
    }
    return points;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Number(double value) {
    char text[32];
    // Four significant digits rather than fixed decimals, so a small scale keeps its precision:
    // 0.012345 is written as 0.01234 or 0.01235, where two decimals would leave 0.01.
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

std::string Document(double width, double height, const std::string& inner) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
           Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) + "\">" + inner +
           "</svg>\n";
}

// Two drawings side by side, the second a little lower and overlapping, like a small group; the result is
// laid out in a box of `width` x `height` units.
std::string Group(const std::string& left, const std::string& right, double& width, double& height) {
    // The overlap is about 21.3 units and the drop 25.6, so the box is about 234.7 by 153.6 and
    // the second drawing starts at 106.7, 25.6. It comes later in the markup and so covers the
    // first where they meet.
    const double overlap = kNotoUnits / 6.0, drop = kNotoUnits / 5.0;
    width = 2.0 * kNotoUnits - overlap;
    height = kNotoUnits + drop;
    return "<g>" + left + "</g><g transform=\"translate(" + Number(kNotoUnits - overlap) + " " +
           Number(drop) + ")\">" + right + "</g>";
}

}  // namespace

Image RasteriseSvgText(const std::string& svg, int width) {
    // The stream reads straight from the string without copying it, so `svg` has to stay alive
    // until SDL_RWclose.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!rw) return {};
    // A height of 0 lets SDL_image choose the height that keeps the drawing's proportions.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    if (!surface) return {};
    Image image = Image::FromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

Image RasteriseSvg(const std::string& path, int width) {
    std::string svg = ReadText(path);
    return svg.empty() ? Image{} : RasteriseSvgText(svg, width);
}

std::string FitSvg(const std::string& inner, double width, double height) {
    double longer = std::max(width, height);
    Image measured = RasteriseSvgText(Document(width, height, inner), kMeasureSize);
    Rect visible = measured.VisibleBounds();
    // Nothing visible would give a width and height of 0 and a division by zero below, so callers
    // get an empty string and word the error themselves.
    if (visible.Empty()) return {};
    // Pixels of the measuring raster back to the drawing's units.
    double unit = longer / kMeasureSize;
    double x = visible.x * unit, y = visible.y * unit, w = visible.w * unit, h = visible.h * unit;
    // The longer side of the visible part fills the box and the shorter one follows in proportion.
    double scale = kPictureBox / std::max(w, h);
    // SVG applies the scale before the translation here, so the visible part's left edge sits at x
    // * scale and has to be taken off in picture pixels. For x = 10, w = 100 and scale 2, the edge
    // moves from 20 to (kPictureSize - 200) / 2.
    double dx = (kPictureSize - w * scale) / 2.0 - x * scale;
    double dy = (kPictureSize - h * scale) / 2.0 - y * scale;
    return Document(kPictureSize, kPictureSize,
                    "<g transform=\"translate(" + Number(dx) + " " + Number(dy) + ") scale(" + Number(scale) +
                        ")\">" + inner + "</g>");
}

EmojiDrawings::EmojiDrawings(const std::string& packageDir) {
    namespace fs = std::filesystem;
    fs::path icons = fs::path(packageDir) / "icons.json", chars = fs::path(packageDir) / "chars.json";
    std::error_code ec;
    if (!fs::is_regular_file(icons, ec) || !fs::is_regular_file(chars, ec)) {
        problem = "no Noto emoji drawings at " + packageDir + " (scripts/setup.sh fetches them)";
        return;
    }
    // `at` throws when a key is missing, so a file with the wrong structure ends in the same
    // handler as one that is not JSON.
    try {
        nlohmann::json set = nlohmann::json::parse(ReadText(icons.string()));
        for (const auto& [name, icon] : set.at("icons").items()) bodies[name] = icon.at("body");
        // Aliases name the same drawing twice; they are followed once, here.
        if (set.contains("aliases"))
            for (const auto& [name, alias] : set["aliases"].items())
                if (auto parent = bodies.find(alias.value("parent", "")); parent != bodies.end())
                    bodies.emplace(name, parent->second);
        nlohmann::json codes = nlohmann::json::parse(ReadText(chars.string()));
        for (const auto& [points, name] : codes.items()) names[points] = name;
    } catch (const nlohmann::json::exception& e) {
        // The failure may come after some drawings were stored, so both maps are emptied to keep a
        // half-read package from being used.
        bodies.clear();
        names.clear();
        problem = "unreadable Noto emoji drawings at " + packageDir + ": " + e.what();
    }
}

bool EmojiDrawings::Ready(std::string& error) const {
    // Both maps are needed, because Body goes from code points to a name and from the name to the
    // markup.
    if (!bodies.empty() && !names.empty()) return true;
    error = problem.empty() ? "the Noto emoji package holds no drawings" : problem;
    return false;
}

// Turns the code points into the package's key form, lower case joined by hyphens, so "1F1EB
// 1F1F7" becomes "1f1eb-1f1f7". The plain key is tried first and the one ending in -fe0f second;
// an empty result means that neither leads to a drawing.
std::string EmojiDrawings::Body(std::string_view codePoints) const {
    std::string key;
    for (char c : codePoints) key += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    // The package lists some emoji with their colour selector and some without.
    for (const std::string& form : {key, key + "-fe0f"})
        if (auto name = names.find(form); name != names.end())
            if (auto body = bodies.find(name->second); body != bodies.end()) return body->second;
    return {};
}

PictureMaker::PictureMaker(std::string emojiFont, std::string emojiSvg, std::string sourceDir)
    : fontPath(std::move(emojiFont)), sourceDir(std::move(sourceDir)), drawings(emojiSvg) {
    std::string unused;
    // The font is opened only as a stand-by for missing drawings. SDL_ttf must be initialised
    // before this object is built and stay so until it is destroyed, because the destructor closes
    // the font.
    if (!drawings.Ready(unused)) font = TTF_OpenFont(fontPath.c_str(), kEmojiStrike);
}

PictureMaker::~PictureMaker() {
    if (font) TTF_CloseFont(font);
}

bool PictureMaker::Ready(std::string& error) const {
    std::string unused;
    if (drawings.Ready(unused) || font) return true;
    // TTF_GetError holds the latest SDL_ttf error, so this should be asked soon after
    // construction, before another call replaces the message.
    error = "cannot open the emoji font " + fontPath + ": " + TTF_GetError();
    return false;
}

// When this is true, `why` says what kept the drawings from being used; otherwise it is left
// alone.
bool PictureMaker::FromFont(std::string& why) const {
    return !drawings.Ready(why);
}

std::string PictureMaker::DrawingPath(const Word& word) const {
    return sourceDir + "/art/pictures/" + std::string(word.name) + ".svg";
}

bool PictureMaker::IsDrawn(const Word& word) const {
    return std::filesystem::exists(DrawingPath(word));
}

std::string PictureMaker::SvgEmoji(std::string_view codePoints, std::string& error) const {
    std::vector<std::string> parts;
    std::istringstream in{std::string(codePoints)};
    std::string item;
    while (in >> item) {
        // Each item separated by white space is a drawing of its own. An emoji made of several
        // code points must therefore have them joined by hyphens within one item. One missing
        // drawing fails the whole picture.
        std::string body = drawings.Body(item);
        if (body.empty()) {
            error = "no Noto drawing of emoji " + item;
            return {};
        }
        parts.push_back(body);
    }
    if (parts.empty()) {
        error = "no emoji given";
        return {};
    }
    double width = kNotoUnits, height = kNotoUnits;
    // Group changes width and height to the size of the pair's box, and FitSvg must receive these
    // new values; a single drawing keeps the 128 unit square.
    std::string inner = parts.size() == 1 ? parts[0] : Group(parts[0], parts[1], width, height);
    std::string fitted = FitSvg(inner, width, height);
    if (fitted.empty()) error = "the Noto drawing of " + std::string(codePoints) + " shows nothing";
    return fitted;
}

Image PictureMaker::FontEmoji(std::string_view codePoints, std::string& error) {
    std::vector<Image> glyphs;
    for (Uint32 cp : ParseCodePoints(codePoints)) {
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        if (!surface) {
            error = std::string("emoji glyph missing: ") + TTF_GetError();
            return {};
        }
        Image glyph = Image::FromSurface(surface);
        SDL_FreeSurface(surface);
        Rect visible = glyph.VisibleBounds();
        if (visible.Empty()) {
            error = "emoji glyph is empty";
            return {};
        }
        // Cropping first makes the overlap and drop below depend on what is seen, not on the empty
        // margin around a glyph.
        glyphs.push_back(glyph.Cropped(visible));
    }
    if (glyphs.empty()) {
        error = "no emoji given";
        return {};
    }
    if (glyphs.size() == 1) return glyphs[0];

    // Two emoji side by side, as Group lays out the drawings.
    const Image& left = glyphs[0];
    const Image& right = glyphs[1];
    // For a left glyph of 120 by 120 and a right one of 90 by 100, the overlap is 15 and the drop
    // 24. The canvas becomes 195 by 124 and the right glyph goes to 105, 24, on top of the left
    // one.
    int overlap = std::min(left.Width(), right.Width()) / 6;
    int drop = std::max(left.Height(), right.Height()) / 5;
    Image group(left.Width() + right.Width() - overlap, std::max(left.Height(), right.Height() + drop));
    group.DrawOver(left, 0, 0);
    group.DrawOver(right, left.Width() - overlap, drop);
    return group;
}

Picture PictureMaker::Make(const Word& word, std::string& error) {
    Picture picture;
    std::string why;
    // A drawing in the source tree wins even when the word also has an emoji, and a broken one is
    // an error rather than a reason to fall back to the emoji.
    if (IsDrawn(word)) {
        // Our own drawing: its markup inside the root element, refitted like every other picture.
        std::string text = ReadText(DrawingPath(word));
        // Captures the four viewBox numbers, parted by white space or commas, and needs double
        // quotes around them. It is static so that the expression is compiled only once.
        static const std::regex root(
            R"re(<svg\b[^>]*\bviewBox="\s*([-\d.]+)[\s,]+([-\d.]+)[\s,]+([-\d.]+)[\s,]+([-\d.]+)\s*"[^>]*>)re");
        std::smatch match;
        // The last closing tag is the root's own, so svg elements nested in the drawing stay
        // whole.
        size_t end = text.rfind("</svg>");
        if (!std::regex_search(text, match, root) || end == std::string::npos) {
            error = "cannot read the drawing " + DrawingPath(word) + " (it needs a viewBox)";
            return {};
        }
        double x = std::stod(match[1]), y = std::stod(match[2]);
        size_t start = size_t(match.position(0) + match.length(0));
        // The viewBox origin is moved to 0, 0, where FitSvg's document begins: "-10 -10 120 120"
        // gives translate(10 10) and a size of 120 by 120. The root tag itself is dropped, so
        // attributes set on it, such as a fill, do not reach the picture.
        std::string inner = "<g transform=\"translate(" + Number(-x) + " " + Number(-y) + ")\">" +
                            text.substr(start, end - start) + "</g>";
        picture.svg = FitSvg(inner, std::stod(match[3]), std::stod(match[4]));
        if (picture.svg.empty()) error = "the drawing " + DrawingPath(word) + " shows nothing";
    } else if (word.emoji.empty()) {
        error = "no emoji and no drawing at " + DrawingPath(word);
    } else if (!FromFont(why)) {
        picture.svg = SvgEmoji(word.emoji, error);
    } else {
        Image source = FontEmoji(word.emoji, error);
        if (source.Empty()) return {};
        // Fitted to the same size and box as the SVG route, so pictures from the font match the
        // others.
        picture.raster = FitCentred(source, kPictureSize, kPictureSize, kPictureBox, kPictureBox);
        return picture;
    }
    // Each branch above has already set the error when it leaves the SVG empty.
    if (picture.svg.empty()) return {};
    picture.raster = RasteriseSvgText(picture.svg, kPictureSize);
    if (picture.raster.Empty()) error = "cannot rasterise the picture of " + std::string(word.name);
    return picture;
}

}  // namespace lg::content
