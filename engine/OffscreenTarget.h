#pragma once

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A picture in memory that a Renderer draws into, for screenshots and tests: a surface with
// SDL's software renderer on it. It needs no window and no video driver.
class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when SDL could not make the surface or the renderer (SDL_GetError tells why).
    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The colour at a screen pixel (origin bottom-left, y up), after everything drawn so far.
    Color pixel(int x, int y) const;

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
