#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/FontFallback.h"
#include "engine/UiWidgets.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Assets;
class Log;
struct FontApi;
struct ImageApi;

// The textures the renderer draws, made on first use and kept: sprites rasterized at the pixel
// size they are drawn at (SVG) or loaded once (PNG), rendered text, and fonts.
class TextureCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        mutable std::uint64_t lastUsed = 0;
    };
    // What one place of the renderer was given last time, so that a screen that did not change
    // looks up no names and no texts: asked again with the same key while no texture went,
    // the same texture comes back (kept as drawn this frame).
    struct SpriteMemo {
        std::string name;
        int w = -1, h = -1;
        std::uint64_t generation = 0;
        const Texture* texture = nullptr;
    };
    struct TextMemo {
        std::string text;
        int pixelSize = 0, wrapWidth = 0;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        std::uint64_t generation = 0;
        const Texture* texture = nullptr;
    };
    // How often the cache had to make something; a frame drawn twice makes nothing new.
    struct Counters {
        int spritesRasterized = 0;
        int textsRendered = 0;
        int fontsOpened = 0;
    };

    TextureCache(SDL_Renderer* sdl, const Assets& assets, Log& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite made for a draw of about w x h pixels; null when it cannot be loaded.
    const Texture* sprite(std::string_view name, float w, float h);
    const Texture* sprite(SpriteMemo& memo, std::string_view name, float w, float h);
    // A sprite whose root tag has data-slice="B" is drawn in nine slices: its corners, B
    // viewBox units wide, stay one canvas unit per viewBox unit while the rest stretches.
    struct Slicing {
        float border = 0;
        float viewW = 0, viewH = 0;
    };
    struct SlicingMemo {
        std::string name;
        bool known = false;
        const Slicing* slicing = nullptr;
    };
    // Null when the sprite stretches whole.
    const Slicing* slicing(std::string_view name);
    const Slicing* slicing(SlicingMemo& memo, std::string_view name);
    // Text rendered in white (tinted when drawn), wrapped at wrapWidth pixels (0: at line
    // breaks only); null for empty text or a missing font.
    const Texture* text(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                        TextAlign align);
    const Texture* text(TextMemo& memo, const std::string& utf8, int pixelSize, bool bold,
                        int wrapWidth, TextAlign align);
    TTF_Font* font(int pixelSize, bool bold);
    // SDL2_ttf, opened on the first text; null (told once in the log) when it cannot be.
    const FontApi* fonts();
    void setFontPath(const std::string& path);
    // A small white texture for plain rectangles.
    SDL_Texture* white();

    // A texture a memo was given, drawn again this frame without being asked for: false when
    // it may be gone (a texture was destroyed since, or there was none).
    bool keep(const SpriteMemo& memo) const { return keep(memo.texture, memo.generation); }
    bool keep(const TextMemo& memo) const { return keep(memo.texture, memo.generation); }
    // Called once a frame: what was not drawn lately goes once the caches grow too big.
    void endFrame();
    const Counters& counters() const { return counters_; }
    // Goes up whenever a texture is destroyed, after which SDL may hand its address out again.
    std::uint64_t generation() const { return generation_; }

  private:
    struct Source;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };

    bool keep(const Texture* t, std::uint64_t generation) const {
        if (!t || generation != generation_) return false;
        t->lastUsed = frame_;
        return true;
    }
    Source* source(std::string_view name);
    // A system font of that file at that size; null when it cannot be opened.
    TTF_Font* fallbackFont(const std::string& file, int pixelSize, bool bold);
    // The text in white; characters the game's font lacks come from a system font that has them.
    SDL_Surface* renderText(TTF_Font* primary, const std::string& utf8, int pixelSize, bool bold,
                            int wrapWidth, TextAlign align);
    SDL_Surface* renderWrapped(TTF_Font* f, const std::string& utf8, int wrapWidth,
                               TextAlign align);
    // Lines made of runs in several fonts, laid side by side; broken at line breaks only.
    SDL_Surface* renderRuns(
        const std::vector<std::vector<std::pair<TTF_Font*, std::string>>>& lines, TTF_Font* primary,
        TextAlign align);
    // SDL2_image, opened on the first sprite; null (told once in the log) when it cannot be.
    const ImageApi* images();
    void destroy(Texture& t);

    SDL_Renderer* sdl_;
    const Assets& assets_;
    Log& log_;
    std::string fontPath_;
    std::uint64_t frame_ = 1;
    Counters counters_;
    std::uint64_t generation_ = 0;
    SDL_Texture* white_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Source>, Hash, std::equal_to<>> sources_;
    std::size_t spriteTextures_ = 0;
    std::unordered_map<std::string, Texture> texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fallbackFonts_;
    FontFallback fallback_;
    bool fontFailed_ = false;
    const ImageApi* images_ = nullptr;
    const FontApi* fontApi_ = nullptr;
    bool imagesTried_ = false;
    bool fontsTried_ = false;
};

}  // namespace engine
