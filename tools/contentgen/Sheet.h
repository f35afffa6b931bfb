#pragma once

#include <string>
#include <vector>

#include "Image.h"

// Contact sheets for looking over the content: every picture in a grid with its name underneath.
namespace lg::content {

struct SheetItem {
    std::string label;
    Image image;
};

struct SheetStyle {
    int thumb = 160;      // the width of each picture's place on the sheet
    int thumbHeight = 0;  // its height (0: as wide as high)
    int columns = 10;
    Color background{0.93f, 0.96f, 0.90f, 1.0f};
    Color tile{1.0f, 1.0f, 1.0f, 1.0f};
};

// Lays the items out; labels in the given font (empty path: no labels).
Image MakeSheet(const std::vector<SheetItem>& items, const std::string& labelFont, const SheetStyle& style);

}  // namespace lg::content
