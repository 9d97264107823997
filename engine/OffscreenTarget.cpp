/*
 * Pairs an SDL surface with a software renderer drawing into it, and reads pixels back as 0 to 1
 * colours.
 */
#include "engine/OffscreenTarget.h"

#include <SDL.h>

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Color OffscreenTarget::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Drawing is batched; what is still queued must reach the surface first.
    if (renderer_) SDL_RenderFlush(renderer_);
    // Surface rows run top down while y runs up: with height 10, y = 0 reads row 9.
    const int row = height_ - 1 - y;
    // Pitch counts bytes, padding included, hence the byte pointer until the row is found.
    const auto* line = static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(line)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace engine
