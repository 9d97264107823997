#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/OffscreenTarget.h"
#include "engine/TextureCache.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;

namespace engine {

class Camera;
class Engine;
class Button;
class Image;
class Object;
class SpriteRenderer;
class Text;
class TextInput;
class UiRect;
struct Material;
struct CanvasMapping;
struct ScreenRect;

// Draws the engine's current scene onto an SDL renderer: a window's or an OffscreenTarget's.
// The layout follows engine.input().screenSize(), which the front end keeps equal to the
// renderer's output size. World sprites first, in (order, height above the floor for a camera
// looking down, creation) order; then the UI, in the scene's object order.
// A frame is first recorded as a list of draw calls; when the list, the clear colour and the
// output size are those of the last frame drawn, nothing is drawn: the target still holds it.
// A software target keeps its pixels between frames, so there only the part where the two
// lists differ is drawn again.
class Renderer {
  public:
    Renderer(Engine& engine, SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // True when it drew (and the window should present); false when the picture is unchanged.
    // Forced, it always draws: after the system lost or damaged the window's picture.
    bool draw(bool force = false);
    // The current output as a PNG file, replaced atomically; false (and logged) on failure.
    bool savePng(const std::string& path);
    TextureCache& textures() { return cache_; }

    // A text of the last draw whose words, as the font lays them out in its box's width, are
    // wider or taller than the box: they spill out of it, or are cut where the box ends.
    struct Overflow {
        std::string object;
        std::string text;
        int textW = 0, textH = 0;  // the words, in pixels
        float boxW = 0, boxH = 0;  // the box, in pixels
    };
    const std::vector<Overflow>& overflows() const { return overflows_; }

  private:
    // One texture copy; whole pixels and bytes as SDL is given them, so equal means same picture.
    struct Command {
        SDL_Texture* texture = nullptr;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // srcW 0: the whole texture
        float x = 0, y = 0, w = 0, h = 0;
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        float angle = 0;
        int flip = 0;
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // clipW 0: not clipped
        bool operator==(const Command&) const = default;
    };
    struct Frame {
        std::vector<Command> commands;
        std::uint8_t clearR = 0, clearG = 0, clearB = 0;
        int outputW = 0, outputH = 0;
        std::uint64_t textureGeneration = 0;
        bool valid = false;
        bool operator==(const Frame&) const = default;
    };
    std::vector<Overflow> overflows_;
    // What is drawn is listed once and kept until something is made, destroyed, activated,
    // enabled or moved to another parent (the engine's live clock): a still screen then walks
    // only what it draws, with no search among the components, and looks up no texture by name.
    struct WorldItem {
        const SpriteRenderer* sprite;
        int order;
        float height;
        std::size_t index;  // in creation order: ties keep it
    };
    struct WorldMemo {
        std::uint64_t objectId = 0;
        bool materialKnown = false;
        std::string materialName;
        const Material* material = nullptr;
        TextureCache::SpriteMemo sprite;
        // Where its object stood, worked out again only when a transform up its chain changed.
        bool placed = false;
        std::uint64_t placedAt = 0;  // the transform clock then
        std::uint64_t moves = 0;     // goes up whenever the place above is worked out anew
        Vec3 position, scale;
        float rotation = 0;
        // What it drew last time (no copy, or one) and what that was drawn from: drawn again
        // as it is while none of that changed.
        bool drawn = false;
        std::uint64_t drawnMoves = 0, drawnView = 0, drawnGeneration = 0;
        Vec2 drawnSize;
        bool offScreen = false;  // nothing to draw wherever its looks: outside the view, or flat
        Color drawnColor;
        std::string drawnSprite, drawnMaterial;
        bool hasCommand = false, usesSprite = false;
        Command command;
    };
    struct ImageMemo {
        TextureCache::SlicingMemo slicing;
        TextureCache::SpriteMemo sprite;
    };
    // What a UI element drew last time, and what it was drawn from.
    struct UiDrawn {
        bool valid = false;
        ScreenRect rect;
        float alpha = 0, scale = 0, screenH = 0;
        std::uint64_t generation = 0;
        std::string sprite;  // the image's
        Color imageColor;
        FillMethod fill = FillMethod::None;
        float fillAmount = 0;
        std::string text;  // the text's
        float fontSize = 0;
        Color textColor;
        TextAlign align = TextAlign::Center;
        bool bold = false;
        bool usesSprite = false, usesText = false;
        std::vector<Command> commands;
    };
    struct UiItem {
        std::uint64_t objectId = 0;
        const Object* object = nullptr;
        const Image* image = nullptr;
        const TextInput* input = nullptr;
        const Text* text = nullptr;  // the object's first text, shown when one is live
        std::size_t chainBegin = 0, chainEnd = 0;      // the layouts it stands in, outermost first
        std::size_t buttonsBegin = 0, buttonsEnd = 0;  // the live buttons on it and above it
        ImageMemo imageMemo;
        TextureCache::TextMemo textMemo;
        UiDrawn drawn;
        std::vector<Overflow> overflows;  // its text's, as last drawn
    };
    // Where the world is seen from: when any of it changes, every sprite is placed anew.
    struct View {
        Vec2 centre;
        float pixelsPerUnit = 0, screenH = 0;
        Vec2 screen;
        bool xy = true;
        bool operator==(const View&) const = default;
    };
    struct Link {
        const Object* object;
        const UiRect* rect;  // null: the object has no layout of its own
    };

    void list();
    WorldMemo& placed(const WorldItem& item);
    void drawWorld(const Camera& camera, const CanvasMapping& m);
    // False when a texture could not be had (the result is not kept).
    bool drawSprite(const SpriteRenderer& s, WorldMemo& memo, const Camera& camera,
                    const CanvasMapping& m, float ppu, bool xy);
    bool sameAsDrawn(const UiItem& item, const ScreenRect& r, float alpha, float scale) const;
    void keepDrawn(UiItem& item, const ScreenRect& r, float alpha, float scale, std::size_t from);
    void drawUi(const CanvasMapping& m);
    void warmUp(const CanvasMapping& m);
    void drawImage(const Image& image, const ScreenRect& r, float alpha, float scale,
                   ImageMemo* memo = nullptr);
    void drawText(const Text& text, const ScreenRect& r, float alpha, float scale,
                  TextureCache::TextMemo* memo = nullptr);
    void drawInput(const Object& o, const ScreenRect& r, float alpha, float scale);
    void drawSliced(const std::string& name, const TextureCache::Slicing& slicing,
                    const SDL_FRect& dst, Color c, float scale, TextureCache::SpriteMemo* memo);
    void fill(const SDL_FRect& dst, Color c);
    void copy(SDL_Texture* texture, const SDL_FRect& dst, Color c);
    void record(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color c,
                float angle = 0, int flip = 0);
    // Everything, or only what falls inside *damage.
    void submit(const Frame& frame, const SDL_Rect* damage);
    bool damaged(SDL_Rect* damage) const;
    bool clipTo(const ScreenRect& r);
    void unclip() { clipW_ = 0; }
    SDL_FRect toSdl(const ScreenRect& r) const;

    Engine& engine_;
    SDL_Renderer* sdl_;
    TextureCache cache_;
    float screenH_ = 0;
    bool keepsPixels_ = false;
    std::uint64_t listed_ = 0;  // the live clock when the lists were made
    bool everListed_ = false;
    const Camera* camera_ = nullptr;
    std::vector<WorldItem> items_;       // sorted for drawing
    std::vector<WorldMemo> worldMemos_;  // by WorldItem::index
    std::vector<UiItem> ui_;
    std::vector<Link> links_;
    std::vector<const Button*> buttons_;
    bool sortPending_ = true;        // the world list was made anew: sort it before drawing
    View view_;                      // the last frame's
    std::uint64_t views_ = 0;        // goes up whenever the view changes
    bool allAsDrawn_ = false;        // every item of this frame drew what it drew the last one
    std::uint64_t warmedScene_ = 0;  // the scene load whose hidden panels were prepared
    Frame frame_;                    // being recorded
    Frame presented_;                // last drawn
    int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
};

}  // namespace engine
