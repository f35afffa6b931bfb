#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/sdl/MappedFile.h"
#include "platform/sdl/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace lg {

class TurnCache;

// Text on SDL in Andika, the typeface made for beginning readers (single-storey a and g): one font of each
// weight, set to the pixel size asked for, each text element laid out with its markup and drawn as one
// texture, kept for as long as the same text is drawn the same way. A font open at each size held its own
// copy of the typeface's tables and shaping data (16 sizes took 4 MB); setting one font's size gives the
// same glyphs.
class SdlText : public TextMeasure {
  public:
    // turns: where turned text is made once, on a renderer that draws on the CPU (else null).
    SdlText(SDL_Renderer* renderer, TurnCache* turns);
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Draws one text element.
    void Draw(const TextDraw& draw, uint64_t frame);
    // What a text element covers on screen.
    struct Covered {
        glm::ivec4 bounds{0};  // x, y, width and height in pixels
        // False when it is drawn scaled: then drawing only part of it may give other pixels than drawing it
        // whole.
        bool clipSafe = false;
        const void* drawing = nullptr;  // the rendering it is drawn from
        // Drawn upright as a plain copy on whole pixels: the rendering, its bounds and its opacity then say
        // what every pixel shows, wherever in its pixel the element lies.
        bool copied = false;
    };
    // The pixels a text element covers, rendering it if needed. False when nothing shows. A turned text's
    // kept drawing is kept for the pass, drawn or not.
    bool Bounds(const TextDraw& draw, Covered& covered, uint64_t pass);
    // Ends a frame: forgets text not drawn for a while.
    void EndFrame();
    // True when a typeface was found.
    bool HasFont() const { return regular.Size() > 0; }

    float Width(std::string_view text, int pixels, bool bold) override;
    void Metrics(int pixels, bool bold, float& ascent, float& descent, float& lineSkip) override;

    // The typeface files used: Andika from the system's fonts, else a plain sans; empty when none.
    static std::string FindFontFile(bool bold);

  private:
    struct Block {
        SDL_Texture* texture = nullptr;
        float x = 0.0f, y = 0.0f;  // top-left corner from the rectangle's top-left corner
        float w = 0.0f, h = 0.0f;
        uint64_t lastUsed = 0;
    };
    // The sizes a text was drawn at in this pass and the one before.
    struct Family {
        std::vector<std::string> now, before;
        uint64_t pass = 0;
        bool fresh = false;  // first drawn in this pass
    };
    struct FontEntry {
        TTF_Font* font = nullptr;
        int pixels = 0;  // the size it is set to
    };
    // A text element as it is drawn: its rendering and where it goes.
    struct Placed {
        Block* block = nullptr;
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        bool steady = false;
    };
    // The font of a weight set to a size; valid until the next call.
    TTF_Font* Font(int pixels, bool bold);
    Block Render(const TextDraw& draw);
    Placed Place(const TextDraw& draw);

    SDL_Renderer* renderer;
    TurnCache* turns;
    MappedFile regular, boldFace;
    FontEntry fonts[2];  // regular, bold
    std::map<std::string, Block> blocks;
    std::map<std::string, Family> families;
    size_t blockBytes = 0;
    uint64_t frame = 1;
};

}  // namespace lg
