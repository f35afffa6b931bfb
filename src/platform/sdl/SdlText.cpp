#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "platform/Log.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/TurnCache.h"

namespace lg {
namespace {

// Text not drawn for this many frames is let go (a typed-out question makes a new text every frame), and
// text drawn long ago goes first when the kept texts take more than a megabyte (a scene's texts are
// mostly drawn each frame; at 3 MB a scene's first frame still held most of the last scene's).
constexpr uint64_t kBlockFrames = 30;
constexpr size_t kMostBlockBytes = 1u * 1024 * 1024;
// Text whose size moves (a letter growing in) is drawn from renderings in quarter-octave steps from this.
constexpr float kSmallestStep = 8.0f;
// Room around the glyphs for what reaches past the advance width.
constexpr int kPad = 2;
constexpr int kLargestTexture = 8192;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Keys are packed values, not printed ones: formatting two keys for each text element in every frame took
// about half of what placing text cost.
void Pack(std::string& key, int32_t v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    key.append(bytes, sizeof v);
}

// A size in whole steps of 1/per: hundredths of a pixel for a letter size.
int32_t Steps(float v, float per) {
    if (!std::isfinite(v)) return INT32_MIN;
    return static_cast<int32_t>(std::lround(std::clamp(v * per, -2e9f, 2e9f)));
}

// What a text element shows, whatever its size: its text, colour and setting.
std::string FamilyKey(const TextDraw& d) {
    std::string key = d.text;
    key.push_back('\x1f');
    for (int v : {static_cast<int>(Byte(d.color.r)), static_cast<int>(Byte(d.color.g)),
                  static_cast<int>(Byte(d.color.b)), static_cast<int>(d.bestFit), static_cast<int>(d.align),
                  static_cast<int>(d.bold)})
        key.push_back(static_cast<char>(v));
    return key;
}

// Its sizes: of the letters and of the rectangle. The smallest size counts in the whole pixels the layout
// takes it in: a rendering at the next size step scales it with the rest, and the breathing title's name
// was set anew in every frame for a smallest size it never comes near.
std::string SizeKey(const TextDraw& d) {
    std::string key;
    key.reserve(6 * sizeof(int32_t));
    for (int32_t v : {Steps(d.fontSize, 100.0f), Steps(d.maxSize, 100.0f), Steps(d.minSize, 1.0f),
                      Steps(d.markupScale, 1000.0f), Steps(d.size.x, 1.0f), Steps(d.size.y, 1.0f)})
        Pack(key, v);
    return key;
}

// The size step a moving size is drawn from: the next quarter octave up.
float SizeStep(float pixels) {
    if (!(pixels > kSmallestStep)) return kSmallestStep;
    return kSmallestStep * std::exp2(std::ceil(4.0f * std::log2(pixels / kSmallestStep) - 1e-4f) / 4.0f);
}

TextDraw Scaled(TextDraw d, float scale) {
    d.fontSize *= scale;
    d.maxSize *= scale;
    d.minSize *= scale;
    d.markupScale *= scale;
    d.size *= scale;
    return d;
}

}  // namespace

std::string SdlText::FindFontFile(bool bold) {
    const char* wanted = bold ? "Andika-Bold.ttf" : "Andika-Regular.ttf";
    const char* fallback = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::error_code ec;
    for (std::string dir : {"/usr/share/fonts/truetype/andika", "/usr/share/fonts"}) {
        std::string direct = dir + "/" + wanted;
        if (std::filesystem::is_regular_file(direct, ec)) return direct;
    }
    std::string found, plain;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!std::filesystem::is_directory(root, ec)) continue;
        auto options = std::filesystem::directory_options::skip_permission_denied;
        for (auto it = std::filesystem::recursive_directory_iterator(root, options, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            std::string name = it->path().filename().string();
            if (name == wanted) return it->path().string();
            if (name == fallback && plain.empty()) plain = it->path().string();
        }
    }
    return plain;
}

SdlText::SdlText(SDL_Renderer* r, TurnCache* t) : renderer(r), turns(t) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Write(std::string("Text cannot be drawn: ") + TTF_GetError());
        return;
    }
    std::string regularFile = FindFontFile(false);
    std::string boldFile = FindFontFile(true);
    if (regularFile.find("Andika") == std::string::npos)
        Log::Write("Andika is not installed (fonts-sil-andika); text uses " +
                   (regularFile.empty() ? std::string("nothing") : regularFile));
    regular.Open(regularFile);
    if (!boldFile.empty()) boldFace.Open(boldFile);
}

SdlText::~SdlText() {
    for (auto& [key, block] : blocks) {
        if (turns) turns->Forget(block.texture);
        SDL_DestroyTexture(block.texture);
    }
    for (FontEntry& entry : fonts)
        if (entry.font) TTF_CloseFont(entry.font);
}

TTF_Font* SdlText::Font(int pixels, bool bold) {
    if (bold && !boldFace.Size()) bold = false;
    const MappedFile& face = bold ? boldFace : regular;
    if (!face.Size()) return nullptr;
    FontEntry& entry = fonts[bold ? 1 : 0];
    if (entry.font && entry.pixels == pixels) return entry.font;
    if (entry.font) {
        // The same face set to another size: its glyphs are made again at that size.
        if (TTF_SetFontSize(entry.font, pixels) != 0) return nullptr;
        entry.pixels = pixels;
        return entry.font;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(face.Data(), static_cast<int>(face.Size()));
    // The point size at 72 dots per inch is the size in pixels.
    TTF_Font* font = TTF_OpenFontRW(rw, 1, pixels);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    entry = {font, pixels};
    return font;
}

float SdlText::Width(std::string_view text, int pixels, bool bold) {
    TTF_Font* font = Font(pixels, bold);
    if (!font || text.empty()) return 0.0f;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

void SdlText::Metrics(int pixels, bool bold, float& ascent, float& descent, float& lineSkip) {
    TTF_Font* font = Font(pixels, bold);
    if (!font) {
        ascent = static_cast<float>(pixels) * 0.8f;
        descent = static_cast<float>(pixels) * 0.2f;
        lineSkip = static_cast<float>(pixels);
        return;
    }
    ascent = static_cast<float>(TTF_FontAscent(font));
    descent = static_cast<float>(-TTF_FontDescent(font));
    lineSkip = static_cast<float>(TTF_FontLineSkip(font));
}

SdlText::Block SdlText::Render(const TextDraw& draw) {
    Block block;
    // Colours go into the pixels; the element's opacity is applied when drawing, so a fade reuses them.
    std::vector<TextRun> runs = ParseMarkup(draw.text, glm::vec4(glm::vec3(draw.color), 1.0f));
    TextLayout layout = LayOutText(runs, draw, *this);
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    for (const LaidLine& line : layout.lines) {
        if (line.pieces.empty()) continue;
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
        top = std::min(top, line.baseline - line.ascent);
        bottom = std::max(bottom, line.baseline + line.descent);
    }
    if (right <= left || bottom <= top) return block;
    int w = static_cast<int>(std::ceil(right - left)) + 2 * kPad;
    int h = static_cast<int>(std::ceil(bottom - top)) + 2 * kPad;
    if (w > kLargestTexture || h > kLargestTexture) return block;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return block;
    SDL_FillRect(surface, nullptr, 0);
    for (const LaidLine& line : layout.lines) {
        for (const LaidPiece& piece : line.pieces) {
            if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
            TTF_Font* font = Font(piece.pixels, draw.bold);
            if (!font) continue;
            const glm::vec4& c = runs[piece.run].color;
            SDL_Color color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), color);
            if (!glyphs) continue;
            // Pieces sit side by side: copying keeps the glyphs' own alpha instead of blending with nothing.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect at{static_cast<int>(std::lround(line.x + piece.x - left)) + kPad,
                        static_cast<int>(std::lround(line.baseline - TTF_FontAscent(font) - top)) + kPad, 0,
                        0};
            SDL_BlitSurface(glyphs, nullptr, surface, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    block.texture = MakeTexture(renderer, surface, turns != nullptr);
    SDL_FreeSurface(surface);
    if (!block.texture) return block;
    block.x = left - kPad;
    block.y = top - kPad;
    block.w = static_cast<float>(w);
    block.h = static_cast<float>(h);
    return block;
}

SdlText::Placed SdlText::Place(const TextDraw& draw) {
    Placed placed;
    if (!HasFont() || draw.text.empty() || draw.color.a <= 0.0f) return placed;
    std::string family = FamilyKey(draw);
    std::string sizes = SizeKey(draw);
    Family& seen = families[family];
    if (seen.pass != frame) {
        seen.fresh = seen.pass == 0;
        seen.before.swap(seen.now);
        seen.now.clear();
        seen.pass = frame;
    }
    // A text drawn at the same sizes as in the last pass (or new in this pass) is rendered at its size; one
    // whose size moves is drawn from a rendering at the next size step, so that a growing letter is not set
    // anew in every frame. Asking again in the same pass gives the same answer.
    bool steady = seen.fresh || std::find(seen.before.begin(), seen.before.end(), sizes) != seen.before.end();
    if (seen.now.size() < 8 && std::find(seen.now.begin(), seen.now.end(), sizes) == seen.now.end())
        seen.now.push_back(sizes);
    float scale = steady ? 1.0f : SizeStep(draw.fontSize) / draw.fontSize;
    TextDraw made = steady ? draw : Scaled(draw, scale);

    std::string key = family + (steady ? sizes : SizeKey(made));
    auto it = blocks.find(key);
    if (it == blocks.end()) {
        it = blocks.emplace(key, Render(made)).first;
        blockBytes += static_cast<size_t>(it->second.w * it->second.h) * 4;
    }
    Block& block = it->second;
    block.lastUsed = frame;
    if (!block.texture) return placed;
    glm::vec2 corner = draw.center - draw.size * 0.5f;
    placed.block = &block;
    placed.x = corner.x + block.x / scale;
    placed.y = corner.y + block.y / scale;
    placed.w = block.w / scale;
    placed.h = block.h / scale;
    placed.steady = steady;
    if (steady) {
        // A rendering at its own size lands on whole pixels, so that drawing it is a plain copy.
        placed.x = std::round(placed.x);
        placed.y = std::round(placed.y);
    }
    return placed;
}

bool SdlText::Bounds(const TextDraw& draw, Covered& covered, uint64_t pass) {
    Placed placed = Place(draw);
    if (!placed.block) return false;
    covered.drawing = placed.block->texture;
    if (turns && draw.angle != 0.0f)
        turns->Touch(placed.block->texture, {placed.x, placed.y, placed.w, placed.h}, draw.angle,
                     draw.center.x, draw.center.y, pass);
    float left = placed.x, top = placed.y, right = placed.x + placed.w, bottom = placed.y + placed.h;
    // A rendering at another size is stretched as it is painted, each pixel sampled where it lies.
    covered.clipSafe = placed.steady || (turns && turns->CanPaint(placed.block->texture));
    covered.copied = placed.steady && draw.angle == 0.0f;
    if (draw.angle != 0.0f) {
        // Turned about the rectangle's centre: the box around the turned corners.
        float a = glm::radians(draw.angle), c = std::cos(a), s = std::sin(a);
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (float x : {left, right})
            for (float y : {top, bottom}) {
                glm::vec2 d = glm::vec2(x, y) - draw.center;
                glm::vec2 t = draw.center + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
                minX = std::min(minX, t.x);
                maxX = std::max(maxX, t.x);
                minY = std::min(minY, t.y);
                maxY = std::max(maxY, t.y);
            }
        left = minX, top = minY, right = maxX, bottom = maxY;
        covered.clipSafe = turns != nullptr;
    }
    int x0 = static_cast<int>(std::floor(left)) - 2, y0 = static_cast<int>(std::floor(top)) - 2;
    covered.bounds = {x0, y0, static_cast<int>(std::ceil(right)) + 2 - x0,
                      static_cast<int>(std::ceil(bottom)) + 2 - y0};
    return true;
}

void SdlText::Draw(const TextDraw& draw, uint64_t pass) {
    Placed placed = Place(draw);
    if (!placed.block) return;
    SDL_Texture* texture = placed.block->texture;
    SDL_SetTextureAlphaMod(texture, Byte(draw.color.a));
    SDL_FRect dst{placed.x, placed.y, placed.w, placed.h};
    TurnCache::Rect rect{dst.x, dst.y, dst.w, dst.h};
    if (draw.angle == 0.0f || (turns && TurnCache::Upright(rect, draw.angle, draw.center.x, draw.center.y))) {
        // A rendering at another size (a breathing title) is stretched as it is painted, where SDL would
        // make stretched copies of it first.
        if (!placed.steady && turns && turns->Paint(texture, rect, 0.0f, draw.center.x, draw.center.y, pass))
            return;
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    } else if (turns) {
        turns->Draw(texture, rect, draw.angle, draw.center.x, draw.center.y, pass);
    } else {
        // Turned about the rectangle's centre, as the element is.
        SDL_FPoint pivot{draw.center.x - dst.x, draw.center.y - dst.y};
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, draw.angle, &pivot, SDL_FLIP_NONE);
    }
}

void SdlText::EndFrame() {
    auto drop = [&](std::map<std::string, Block>::iterator it) {
        if (it->second.texture) {
            if (turns) turns->Forget(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
        }
        blockBytes -= std::min(blockBytes, static_cast<size_t>(it->second.w * it->second.h) * 4);
        return blocks.erase(it);
    };
    for (auto it = blocks.begin(); it != blocks.end();)
        it = frame - it->second.lastUsed > kBlockFrames ? drop(it) : std::next(it);
    while (blockBytes > kMostBlockBytes) {
        auto oldest = std::min_element(blocks.begin(), blocks.end(), [](auto& a, auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        if (oldest == blocks.end() || oldest->second.lastUsed >= frame) break;
        drop(oldest);
    }
    std::erase_if(families, [&](auto& f) { return frame - f.second.pass > 2; });
    ++frame;
}

}  // namespace lg
