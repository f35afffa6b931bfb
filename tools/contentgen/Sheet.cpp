/*
 * Draws the items row by row into a grid of equal cells, each a tile with the picture fitted
 * inside and its label below. SDL_ttf must be initialised before labels can be drawn; if the font
 * does not open, the sheet is made without them.
 */
#include "Sheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace lg::content {

namespace {

constexpr int kGap = 12;
constexpr int kLabelHeight = 30;

}  // namespace

Image MakeSheet(const std::vector<SheetItem>& items, const std::string& labelFont, const SheetStyle& style) {
    // Never below 1, since the next line divides by it. With 10 columns, 23 items give (23 + 9) /
    // 10 = 3 rows; no items give 0 rows and a blank strip kGap high.
    int columns = std::max(1, std::min(style.columns, int(items.size())));
    int rows = (int(items.size()) + columns - 1) / columns;
    int thumbH = style.thumbHeight > 0 ? style.thumbHeight : style.thumb;
    int cellW = style.thumb + kGap;
    int cellH = thumbH + kLabelHeight + kGap;
    Image sheet(columns * cellW + kGap, rows * cellH + kGap);
    sheet.Fill(style.background);

    TTF_Font* font = labelFont.empty() ? nullptr : TTF_OpenFont(labelFont.c_str(), 20);
    for (std::size_t i = 0; i < items.size(); ++i) {
        int x = kGap + int(i % columns) * cellW;
        int y = kGap + int(i / columns) * cellH;
        sheet.FillRect({x, y, style.thumb, thumbH}, style.tile);
        const Image& picture = items[i].image;
        if (!picture.Empty()) {
            // The smaller ratio keeps the proportions and fits both sides; small pictures are
            // enlarged too.
            float scale = std::min(float(style.thumb) / picture.Width(), float(thumbH) / picture.Height());
            int w = std::max(1, int(std::lround(picture.Width() * scale)));
            int h = std::max(1, int(std::lround(picture.Height() * scale)));
            sheet.DrawOver(picture.Resized(w, h), x + (style.thumb - w) / 2, y + (thumbH - h) / 2);
        }
        if (font) {
            SDL_Surface* text =
                TTF_RenderUTF8_Blended(font, items[i].label.c_str(), SDL_Color{40, 40, 60, 255});
            if (text) {
                Image label = Image::FromSurface(text);
                SDL_FreeSurface(text);
                // A label may reach half a gap past the tile on either side. With a thumb of 160
                // the limit is 172, so a 344 x 24 label shrinks to 172 x 12.
                if (label.Width() > style.thumb + kGap)
                    label = label.Resized(style.thumb + kGap,
                                          label.Height() * (style.thumb + kGap) / label.Width());
                sheet.DrawOver(label, x + (style.thumb - label.Width()) / 2, y + thumbH + 2);
            }
        }
    }
    if (font) TTF_CloseFont(font);
    return sheet;
}

}  // namespace lg::content
