#include "Letters.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <algorithm>
#include <cstdio>

#include "Pictures.h"

namespace lg::content {

namespace {

// The outline reaches this share of an em outside the letter's edge: thin, so that a tinted letter keeps a
// crisp edge and small counters (the eye of e) stay open.
constexpr double kOutlineEm = 5.0 / 300.0;
// The letters' common height fills this much of the sprite.
constexpr double kFitBox = 232.0;
constexpr const char* kOutlineColour = "#291f38";
constexpr double kOutlineOpacity = 0.85;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// An outline in font units as SVG path data, y pointing up as in the font.
struct PathWriter {
    std::string d;
    void Point(const FT_Vector* p) { d += Number(double(p->x)) + " " + Number(double(p->y)) + " "; }
};

int MoveTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<PathWriter*>(user);
    if (!w->d.empty()) w->d += "Z ";
    w->d += "M";
    w->Point(to);
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<PathWriter*>(user);
    w->d += "L";
    w->Point(to);
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* w = static_cast<PathWriter*>(user);
    w->d += "Q";
    w->Point(control);
    w->Point(to);
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* w = static_cast<PathWriter*>(user);
    w->d += "C";
    w->Point(c1);
    w->Point(c2);
    w->Point(to);
    return 0;
}

struct Glyph {
    std::string path;
    FT_BBox box{};
    bool Empty() const { return path.empty() || box.xMax <= box.xMin || box.yMax <= box.yMin; }
};

Glyph Outline(FT_Face face, FT_ULong ch) {
    Glyph glyph;
    if (FT_Load_Char(face, ch, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return glyph;
    FT_Outline* outline = &face->glyph->outline;
    FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    PathWriter writer;
    if (FT_Outline_Decompose(outline, &funcs, &writer) != 0) return glyph;
    if (!writer.d.empty()) writer.d += "Z";
    glyph.path = writer.d;
    FT_Outline_Get_BBox(outline, &glyph.box);
    return glyph;
}

// The letter scaled by `scale` (sprite pixels per font unit) and centred in the sprite, its outline drawn
// first and its white face over it.
std::string Sprite(const Glyph& glyph, double scale, double outlineUnits) {
    double w = double(glyph.box.xMax - glyph.box.xMin) * scale;
    double h = double(glyph.box.yMax - glyph.box.yMin) * scale;
    double dx = (kLetterSize - w) / 2.0 - double(glyph.box.xMin) * scale;
    double dy = (kLetterSize - h) / 2.0 + double(glyph.box.yMax) * scale;
    std::string size = std::to_string(kLetterSize);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
           "\" viewBox=\"0 0 " + size + " " + size + "\"><g transform=\"translate(" + Number(dx) + " " +
           Number(dy) + ") scale(" + Number(scale) + " " + Number(-scale) + ")\"><path d=\"" + glyph.path +
           "\" fill=\"none\" stroke=\"" + kOutlineColour + "\" stroke-opacity=\"" + Number(kOutlineOpacity) +
           "\" stroke-width=\"" + Number(2.0 * outlineUnits) + "\" stroke-linejoin=\"round\"/><path d=\"" +
           glyph.path + "\" fill=\"#ffffff\"/></g></svg>\n";
}

}  // namespace

LetterSprites MakeLetters(const std::string& fontPath, std::string& error) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        error = "cannot open the letter font " + fontPath;
        if (library) FT_Done_FreeType(library);
        return {};
    }
    const double outlineUnits = kOutlineEm * face->units_per_EM;

    LetterSprites sprites;
    for (bool capital : {true, false}) {
        std::map<char, Glyph> glyphs;
        for (char c = 'a'; c <= 'z'; ++c) glyphs[c] = Outline(face, FT_ULong(capital ? c - 'a' + 'A' : c));
        // One scale for the whole case, set by a full-height letter, so that letters keep their
        // proportions to each other; a letter that would not fit (W, j) is shrunk on its own. The outline
        // counts as part of the letter.
        const Glyph& reference = glyphs[capital ? 'h' : 'b'];
        if (reference.Empty()) {
            error = "the letter font " + fontPath + " has no outline for its letters";
            break;
        }
        double common = kFitBox / (double(reference.box.yMax - reference.box.yMin) + 2.0 * outlineUnits);
        auto& out = capital ? sprites.capitals : sprites.smalls;
        for (auto& [c, glyph] : glyphs) {
            if (glyph.Empty()) {
                error = std::string("the letter font has no outline for ") + c;
                continue;
            }
            double w = double(glyph.box.xMax - glyph.box.xMin) + 2.0 * outlineUnits;
            double h = double(glyph.box.yMax - glyph.box.yMin) + 2.0 * outlineUnits;
            double scale = std::min({common, kFitBox / w, kFitBox / h});
            LetterSprite sprite;
            sprite.svg = Sprite(glyph, scale, outlineUnits);
            sprite.raster = RasteriseSvgText(sprite.svg, kLetterSize);
            out[c] = std::move(sprite);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!error.empty()) return {};
    return sprites;
}

}  // namespace lg::content
