#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/OffscreenTarget.h"
#include "engine/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace engine {

class Camera;
class Engine;
class Image;
class Object;
class SpriteRenderer;
struct CanvasMapping;
struct ScreenRect;

// Draws the engine's current scene onto an SDL renderer: a window's or an OffscreenTarget's.
// The layout follows engine.input().screenSize(), which the front end keeps equal to the
// renderer's output size. World sprites first, in (order, height above the floor for a camera
// looking down, creation) order; then the UI, in the scene's object order.
class Renderer {
  public:
    Renderer(Engine& engine, SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw();
    // The current output as a PNG file, replaced atomically; false (and logged) on failure.
    bool savePng(const std::string& path);
    TextureCache& textures() { return cache_; }

  private:
    struct WorldItem {
        const SpriteRenderer* sprite;
        float height;
    };

    void drawWorld(const Camera& camera, const CanvasMapping& m);
    void drawUi(const CanvasMapping& m);
    void drawImage(const Image& image, const ScreenRect& r, float alpha, float scale);
    void drawText(const Object& o, const ScreenRect& r, float alpha, float scale);
    void drawInput(const Object& o, const ScreenRect& r, float alpha, float scale);
    void drawSliced(const std::string& name, const TextureCache::Slicing& slicing,
                    const SDL_FRect& dst, Color c, float scale);
    void fill(const SDL_FRect& dst, Color c);
    void copy(SDL_Texture* texture, const SDL_FRect& dst, Color c);
    bool clipTo(const ScreenRect& r);
    SDL_FRect toSdl(const ScreenRect& r) const;

    Engine& engine_;
    SDL_Renderer* sdl_;
    TextureCache cache_;
    float screenH_ = 0;
    std::vector<WorldItem> items_;
};

}  // namespace engine
