#include "Letters.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace lg::content {

namespace {

// Letters are drawn large and scaled down, which keeps the outline even and the edges clean. The outline is
// thin and barely softened, so that a tinted letter keeps a crisp edge and small counters (the eye of e) stay
// open.
constexpr int kDrawSize = 300;
constexpr int kOutline = 5;
constexpr int kSoftness = 1;
constexpr int kFitBox = 232;
const Color kOutlineColour{0.16f, 0.12f, 0.22f, 0.85f};

struct Glyph {
    Image image;
    Rect visible;
};

Image Render(TTF_Font* font, Uint32 ch) {
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    Image image = Image::FromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

// White face over a blurred dark outline, trimmed to what can be seen.
Glyph DrawGlyph(TTF_Font* face, TTF_Font* outline, Uint32 ch) {
    Image fill = Render(face, ch);
    Image ring = Render(outline, ch);
    int pad = kSoftness * 4;
    Image glyph(ring.Width() + 2 * pad, ring.Height() + 2 * pad);
    glyph.DrawOver(ring.Recoloured(kOutlineColour), pad, pad);
    glyph = glyph.Blurred(kSoftness);
    // The outline font's glyph is larger by the outline on every side.
    glyph.DrawOver(fill, pad + kOutline, pad + kOutline);
    Rect visible = glyph.VisibleBounds(0.03f);
    return {glyph.Cropped(visible), visible};
}

}  // namespace

LetterSprites MakeLetters(const std::string& fontPath, std::string& error) {
    TTF_Font* face = TTF_OpenFont(fontPath.c_str(), kDrawSize);
    TTF_Font* outline = TTF_OpenFont(fontPath.c_str(), kDrawSize);
    if (!face || !outline) {
        error = "cannot open the letter font " + fontPath + ": " + TTF_GetError();
        if (face) TTF_CloseFont(face);
        if (outline) TTF_CloseFont(outline);
        return {};
    }
    TTF_SetFontOutline(outline, kOutline);

    LetterSprites sprites;
    for (bool capital : {true, false}) {
        std::map<char, Glyph> glyphs;
        for (char c = 'a'; c <= 'z'; ++c)
            glyphs[c] = DrawGlyph(face, outline, Uint32(capital ? c - 'a' + 'A' : c));
        // One scale for the whole case, set by a full-height letter, so that letters keep their
        // proportions to each other; a letter that would not fit (W, j) is shrunk on its own.
        char reference = capital ? 'h' : 'b';
        float common = float(kFitBox) / float(glyphs[reference].image.Height());
        auto& out = capital ? sprites.capitals : sprites.smalls;
        for (auto& [c, glyph] : glyphs) {
            const Image& g = glyph.image;
            float scale = std::min({common, float(kFitBox) / g.Width(), float(kFitBox) / g.Height()});
            int w = std::max(1, int(std::lround(g.Width() * scale)));
            int h = std::max(1, int(std::lround(g.Height() * scale)));
            Image canvas(kLetterSize, kLetterSize);
            canvas.DrawOver(g.Resized(w, h), (kLetterSize - w) / 2, (kLetterSize - h) / 2);
            out[c] = std::move(canvas);
        }
    }
    TTF_CloseFont(face);
    TTF_CloseFont(outline);
    return sprites;
}

}  // namespace lg::content
