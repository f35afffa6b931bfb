#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace lg {

// The surface in the screen's pixel format (ARGB8888), converted once here so that drawing it never swaps
// colour channels; frees the surface it was given when it converts. Null stays null.
SDL_Surface* ToScreenFormat(SDL_Surface* surface);

// A texture of a surface's pixels, blended and smoothed when scaled. Lockable textures (SDL's streaming
// access) can be read back, which a renderer on the CPU does to turn them once instead of every frame; there
// they cost nothing more, since a texture is a picture in memory either way.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool lockable);

}  // namespace lg
