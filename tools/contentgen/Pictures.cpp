#include "Pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace lg::content {

namespace {

// The emoji font has a single bitmap strike of 109 pixels per em; any other size is scaled by us.
constexpr int kEmojiStrike = 109;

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

}  // namespace

Image RasteriseSvg(const std::string& path, int width) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return {};
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    if (!surface) return {};
    Image image = Image::FromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

PictureMaker::PictureMaker(std::string emojiFont, std::string sourceDir)
    : fontPath(std::move(emojiFont)), sourceDir(std::move(sourceDir)) {
    font = TTF_OpenFont(fontPath.c_str(), kEmojiStrike);
}

PictureMaker::~PictureMaker() {
    if (font) TTF_CloseFont(font);
}

bool PictureMaker::Ready(std::string& error) const {
    if (font) return true;
    error = "cannot open the emoji font " + fontPath + ": " + TTF_GetError();
    return false;
}

std::string PictureMaker::DrawingPath(const Word& word) const {
    return sourceDir + "/art/pictures/" + std::string(word.name) + ".svg";
}

bool PictureMaker::IsDrawn(const Word& word) const {
    return std::filesystem::exists(DrawingPath(word));
}

Image PictureMaker::Emoji(std::string_view codePoints, std::string& error) {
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
        glyphs.push_back(glyph.Cropped(visible));
    }
    if (glyphs.empty()) {
        error = "no emoji given";
        return {};
    }
    if (glyphs.size() == 1) return glyphs[0];

    // Two emoji side by side, the second a little lower and overlapping, like a small group.
    const Image& left = glyphs[0];
    const Image& right = glyphs[1];
    int overlap = std::min(left.Width(), right.Width()) / 6;
    int drop = std::max(left.Height(), right.Height()) / 5;
    Image group(left.Width() + right.Width() - overlap, std::max(left.Height(), right.Height() + drop));
    group.DrawOver(left, 0, 0);
    group.DrawOver(right, left.Width() - overlap, drop);
    return group;
}

Image PictureMaker::Make(const Word& word, std::string& error) {
    Image source;
    if (IsDrawn(word)) {
        // Drawn larger than needed so that the fitted picture is a clean downscale.
        source = RasteriseSvg(DrawingPath(word), 3 * kPictureSize);
        if (source.Empty()) error = "cannot rasterise " + DrawingPath(word) + ": " + IMG_GetError();
    } else if (!word.emoji.empty()) {
        source = Emoji(word.emoji, error);
    } else {
        error = "no emoji and no drawing at " + DrawingPath(word);
    }
    if (source.Empty()) return {};
    return FitCentred(source, kPictureSize, kPictureSize, kPictureBox, kPictureBox);
}

}  // namespace lg::content
