#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

// A picture in memory as premultiplied RGBA floats, so that scaling, blurring and layering never darken
// the soft edges of emoji and letters.
namespace lg::content {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

class Image {
  public:
    Image() = default;
    Image(int width, int height);

    // Copies an SDL surface of any format.
    static Image FromSurface(SDL_Surface* surface);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }

    // Pixel access, premultiplied: r, g, b never exceed a.
    float* At(int x, int y) { return &pixels[(std::size_t(y) * width + x) * 4]; }
    const float* At(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }

    // The smallest box holding every pixel whose alpha is above the threshold.
    Rect VisibleBounds(float alphaThreshold = 0.02f) const;
    // Number of pixels whose alpha is above the threshold.
    long CountVisible(float alphaThreshold = 0.02f) const;
    Image Cropped(const Rect& box) const;
    // Resampled to a new size with a cubic filter (box-widened when shrinking).
    Image Resized(int newWidth, int newHeight) const;
    // Soft blur of the given radius in pixels (three box passes).
    Image Blurred(int radius) const;
    // The same shape in one flat colour, keeping each pixel's coverage.
    Image Recoloured(const Color& color) const;

    // Lays another picture over this one with its top-left corner at (x, y).
    void DrawOver(const Image& top, int x, int y);
    // Fills the whole picture with one colour.
    void Fill(const Color& color);
    // Fills a box with one colour, laid over what is there.
    void FillRect(const Rect& box, const Color& color);

    // Writes an RGBA PNG; false with an SDL error when it cannot.
    bool SavePng(const std::string& path) const;

  private:
    int width = 0;
    int height = 0;
    std::vector<float> pixels;
};

// Scales a picture so that its visible part fits a box of the given size, keeping its proportions, and
// centres it on a transparent canvas.
Image FitCentred(const Image& picture, int canvasWidth, int canvasHeight, int boxWidth, int boxHeight);

}  // namespace lg::content
