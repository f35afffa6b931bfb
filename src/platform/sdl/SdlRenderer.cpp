#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/LineMesh.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTexture.h"

namespace lg {
namespace {

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Applies a tint and opacity to a raster; false when nothing would show. An opaque picture drawn fully
// opaque and upright is copied rather than blended.
bool Tint(const SdlTexture::Raster& raster, const glm::vec4& color, bool upright = true) {
    if (!raster.texture || color.a <= 0.0f) return false;
    SDL_SetTextureColorMod(raster.texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(raster.texture, Byte(color.a));
    bool copy = upright && raster.opaque && Byte(color.a) == 255;
    SDL_SetTextureBlendMode(raster.texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

// Where a raster goes for a drawing centred at a point: a raster made at the drawing's size lands on whole
// pixels, so that drawing it is a plain copy.
SDL_FRect Place(const SdlTexture::Raster& raster, glm::vec2 center, glm::vec2 size) {
    glm::ivec2 whole = glm::max(glm::ivec2(glm::round(size)), glm::ivec2(1));
    if (whole == raster.size) {
        glm::vec2 corner = glm::round(center - glm::vec2(whole) * 0.5f);
        return {corner.x, corner.y, static_cast<float>(whole.x), static_cast<float>(whole.y)};
    }
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// True for an OpenGL renderer that runs on the CPU (Mesa's llvmpipe, softpipe or swrast, as under Xvfb or in
// a virtual machine): there, SDL's own software renderer costs a fraction of it.
bool OnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, soft)) return true;
    return false;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, std::string& error) {
    // The software renderer presents through shared memory rather than through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0);
    bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (r && !chosen && OnSoftwareGl(r)) {
        SDL_DestroyRenderer(r);
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, window, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(glm::ivec2 size, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("no off-screen picture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        error = std::string("no software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Window* w, SDL_Surface* t)
    : context(std::make_shared<SdlContext>()), renderer(r), window(w), target(t) {
    context->renderer = r;
    SDL_RendererInfo info;
    context->resample = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    text = std::make_unique<SdlText>(r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Refresh();
}

SdlRenderer::~SdlRenderer() {
    text.reset();
    // Pictures still held elsewhere learn that their textures went with the renderer.
    context->renderer = nullptr;
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (lastFrame) SDL_FreeSurface(lastFrame);
}

void SdlRenderer::Refresh() {
    int w = 0, h = 0;
    if (target) {
        w = target->w;
        h = target->h;
    } else if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        return;
    }
    size = {std::max(1, w), std::max(1, h)};
    redraw = true;
}

std::shared_ptr<TextureData> SdlRenderer::LoadTexture(const std::string& file, glm::ivec2& pixels) {
    return SdlTexture::Load(context, file, pixels);
}

void SdlRenderer::Hash(const void* data, size_t bytes) {
    // FNV-1a: fast, and a frame has at most a few hundred draw calls.
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
}

void SdlRenderer::Begin(const glm::vec4& clear) {
    commands.clear();
    sprites.clear();
    texts.clear();
    lines.clear();
    screens.clear();
    hash = 1469598103934665603ull;
    clearColor = clear;
    Hash(&clearColor, sizeof clearColor);
    Hash(&size, sizeof size);
}

void SdlRenderer::Draw(const SpriteDraw& d) {
    commands.push_back({Command::Kind::Sprite, sprites.size()});
    sprites.push_back(d);
    Hash(&d.sprite, sizeof d.sprite);
    if (d.sprite) {
        const TextureData* t = d.sprite->texture.get();
        Hash(&t, sizeof t);
        Hash(d.sprite->file.data(), d.sprite->file.size());
    }
    Hash(&d.center, sizeof d.center);
    Hash(&d.size, sizeof d.size);
    Hash(&d.angle, sizeof d.angle);
    Hash(&d.color, sizeof d.color);
}

void SdlRenderer::Draw(const TextDraw& d) {
    commands.push_back({Command::Kind::Text, texts.size()});
    texts.push_back(d);
    Hash(d.text.data(), d.text.size());
    for (float v : {d.fontSize, d.maxSize, d.minSize, d.markupScale, d.center.x, d.center.y, d.size.x,
                    d.size.y, d.angle, d.color.r, d.color.g, d.color.b, d.color.a})
        Hash(&v, sizeof v);
    int flags = (d.bestFit ? 1 : 0) | (d.bold ? 2 : 0) | (static_cast<int>(d.align) << 2);
    Hash(&flags, sizeof flags);
}

void SdlRenderer::Draw(const LineDraw& d) {
    commands.push_back({Command::Kind::Line, lines.size()});
    lines.push_back(d);
    Hash(d.points.data(), d.points.size() * sizeof(glm::vec2));
    for (float v : {d.startWidth, d.endWidth}) Hash(&v, sizeof v);
    Hash(&d.startColor, sizeof d.startColor);
    Hash(&d.endColor, sizeof d.endColor);
}

void SdlRenderer::Draw(const ScreenDraw& d) {
    commands.push_back({Command::Kind::Screen, screens.size()});
    screens.push_back(d);
    Hash(&d.sprite, sizeof d.sprite);
    Hash(&d.rect, sizeof d.rect);
    Hash(&d.color, sizeof d.color);
}

// A rectangle of one colour: on the CPU a stretched picture is first scaled into a picture as large as
// the drawing, every frame, where a fill only touches the pixels on screen.
void SdlRenderer::Fill(glm::vec2 center, glm::vec2 size, const glm::vec4& color) {
    if (color.a <= 0.0f) return;
    SDL_FRect dst{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    SDL_SetRenderDrawColor(renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRectF(renderer, &dst);
}

void SdlRenderer::Execute(const SpriteDraw& d) {
    if (!d.sprite || !d.sprite->texture) return;
    auto* picture = dynamic_cast<SdlTexture*>(d.sprite->texture.get());
    if (const glm::vec4* flat = picture ? picture->FlatColor() : nullptr; flat && d.angle == 0.0f) {
        Fill(d.center, d.size, *flat * d.color);
        return;
    }
    const SdlTexture::Raster* raster = picture ? picture->ForSize(d.size, frameNumber) : nullptr;
    if (!raster || !Tint(*raster, d.color, d.angle == 0.0f)) return;
    SDL_FRect dst = Place(*raster, d.center, d.size);
    if (d.angle == 0.0f)
        SDL_RenderCopyF(renderer, raster->texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer, raster->texture, nullptr, &dst, d.angle, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::Execute(const TextDraw& d) {
    text->Draw(d);
}

void SdlRenderer::Execute(const LineDraw& d) {
    Mesh mesh;
    BuildLineMesh(d, mesh);
    if (mesh.indices.empty()) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const Mesh::Vertex& v : mesh.vertices)
        vertices.push_back({{v.position.x, v.position.y},
                            {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                            {0.0f, 0.0f}});
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void SdlRenderer::Execute(const ScreenDraw& d) {
    if (d.color.a <= 0.0f) return;
    glm::vec2 size(d.rect.z, d.rect.w);
    glm::vec2 center = glm::vec2(d.rect.x, d.rect.y) + size * 0.5f;
    auto* picture = d.sprite ? dynamic_cast<SdlTexture*>(d.sprite->texture.get()) : nullptr;
    if (const glm::vec4* flat = picture ? picture->FlatColor() : nullptr) {
        Fill(center, size, *flat * d.color);
        return;
    }
    if (picture) {
        const SdlTexture::Raster* raster = picture->ForSize(size, frameNumber);
        SDL_FRect dst = raster ? Place(*raster, center, size) : SDL_FRect{};
        if (raster && Tint(*raster, d.color)) SDL_RenderCopyF(renderer, raster->texture, nullptr, &dst);
        return;
    }
    // An overlay without a picture is a plain veil of its colour.
    SDL_FRect dst{d.rect.x, d.rect.y, d.rect.z, d.rect.w};
    SDL_SetRenderDrawColor(renderer, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a));
    SDL_RenderFillRectF(renderer, &dst);
}

void SdlRenderer::End() {
    ++frameNumber;
    lastChanged = redraw || hash != lastHash;
    if (lastChanged) {
        lastHash = hash;
        redraw = false;
        ++framesDrawn;
        SDL_SetRenderDrawColor(renderer, Byte(clearColor.r), Byte(clearColor.g), Byte(clearColor.b), 255);
        SDL_RenderClear(renderer);
        for (const Command& c : commands) {
            switch (c.kind) {
                case Command::Kind::Sprite:
                    Execute(sprites[c.index]);
                    break;
                case Command::Kind::Text:
                    Execute(texts[c.index]);
                    break;
                case Command::Kind::Line:
                    Execute(lines[c.index]);
                    break;
                case Command::Kind::Screen:
                    Execute(screens[c.index]);
                    break;
            }
        }
        if (window && keepLastFrame) {
            if (lastFrame && (lastFrame->w != size.x || lastFrame->h != size.y)) {
                SDL_FreeSurface(lastFrame);
                lastFrame = nullptr;
            }
            if (!lastFrame)
                lastFrame = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
            if (lastFrame)
                SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, lastFrame->pixels,
                                     lastFrame->pitch);
        }
        SDL_RenderPresent(renderer);
    }
    text->EndFrame();
}

bool SdlRenderer::SaveScreenshot(const std::string& file) {
    SDL_Surface* frame = target ? target : lastFrame;
    if (!frame || framesDrawn == 0) return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return false;
    std::string why;
    bool ok = SavePngFile(rgb, file, why);
    SDL_FreeSurface(rgb);
    return ok;
}

glm::vec4 SdlRenderer::PixelAt(glm::ivec2 p) const {
    const SDL_Surface* frame = target ? target : lastFrame;
    if (!frame || framesDrawn == 0 || p.x < 0 || p.y < 0 || p.x >= frame->w || p.y >= frame->h)
        return glm::vec4(0);
    uint32_t pixel = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                        p.y * frame->pitch + p.x * 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(pixel, frame->format, &r, &g, &b, &a);
    return glm::vec4(r, g, b, a) / 255.0f;
}

}  // namespace lg
