/*
 * Turns sprite names and strings into SDL textures on demand and keeps them for reuse from frame
 * to frame. A sprite request finds or loads the source for its name, and an SVG source is then
 * rasterized once for each rounded size; a text request finds or opens a font, renders a surface
 * and uploads it. Callers may hold memos that skip these lookups, and the memos holding a texture
 * stay valid only while the shared generation number is unchanged. Each texture handed out is
 * stamped with the current frame, and endFrame, called once after drawing, uses those stamps to
 * choose what to drop.
 */
#include "engine/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/AssetFile.h"
#include "engine/Assets.h"
#include "engine/FontLibrary.h"
#include "engine/ImageLibrary.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The sprite and text limits are thresholds that endFrame checks, not hard caps: a frame that
// really uses 300 sized sprites keeps all 300. The font limit applies separately to the main fonts
// and to the fallback fonts.
constexpr std::size_t kMaxSpriteTextures = 256;
constexpr std::size_t kMaxTexts = 512;
constexpr std::size_t kMaxFonts = 48;
constexpr int kBucket = 16;
constexpr int kMaxSide = 4096;

// Rounds a drawn size up so that small changes of size reuse one rasterization.
int bucket(float pixels) {
    // A NaN or infinite size counts as 1 pixel, because converting it to int would be undefined;
    // the result is then the smallest bucket, 16.
    const float p = std::isfinite(pixels) ? std::max(pixels, 1.0f) : 1.0f;
    // 33 pixels gives ceil(2.06) = 3 steps, so 48, and every size above 32 up to 48 shares that
    // raster. A size of 5000 would round to 5008 and is cut to 4096.
    const int n = static_cast<int>(std::ceil(p / kBucket)) * kBucket;
    return std::min(n, kMaxSide);
}

// The byte range lets renderText copy a character's original bytes into a run instead of encoding
// the code point again.
struct CodePoint {
    char32_t code;
    std::size_t from, to;  // its bytes
};

// Code points with their byte ranges; a byte that starts no valid sequence stands for itself.
std::vector<CodePoint> decodeUtf8(const std::string& s) {
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot lead, such as a stray continuation byte.
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // A sequence cut off by the end of the string fails here, before the loop below could read
        // past it.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (n >> 6) == 2;
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and 3 shifted by
            // six with 0x29 added gives 0xE9, the letter é.
            c = (c << 6) | (n & 0x3F);
        }
        // A broken sequence uses up only its first byte, so the bytes after it are decoded afresh
        // and a newline right behind it is still seen.
        const std::size_t len = ok ? static_cast<std::size_t>(extra) + 1 : 1;
        out.push_back({ok ? c : b, i, i + len});
        i += len;
    }
    return out;
}

// The value of an attribute inside one tag's text, empty when it is not there.
std::string attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        // The name must follow white space, so that a search does not stop at the tail of a longer
        // attribute name; a match that fails this or has no quoted value moves the search on.
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
            ++p;
        if (!startsWord || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
            ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const char quote = tag[p];
        const std::size_t end = tag.find(quote, p + 1);
        // A value whose closing quote is missing counts as absent.
        if (end == std::string_view::npos) return {};
        return std::string(tag.substr(p + 1, end - p - 1));
    }
    return {};
}

}  // namespace

// What is known about one sprite name. A raster image fills only png, one texture for all sizes;
// an SVG keeps its text and fills sized, one texture for each pair of rounded width and height.
// When failed is set, sprite() returns null without trying again.
struct TextureCache::Source {
    bool failed = false;
    bool svg = false;
    std::string svgText;
    // Where sprite() inserts the width and height. It stays npos when the root tag has no usable
    // viewBox, and the SVG text is then loaded unchanged.
    std::size_t sizeAttributesAt = std::string::npos;  // inside the root tag
    Slicing slicing;
    Texture png;
    std::map<std::pair<int, int>, Texture> sized;
};

TextureCache::TextureCache(SDL_Renderer* sdl, const Assets& assets, Log& log)
    : sdl_(sdl), assets_(assets), log_(log), fallback_(log) {}

// Must run while the SDL renderer still exists, since destroying a renderer also frees its
// textures. The font loops may use fontApi_ unchecked: a font is stored only after fonts() has
// returned a library.
TextureCache::~TextureCache() {
    for (auto& [name, s] : sources_) {
        destroy(s->png);
        for (auto& [size, t] : s->sized)
            destroy(t);
    }
    for (auto& [key, t] : texts_)
        destroy(t);
    for (auto& [key, f] : fonts_)
        fontApi_->closeFont(f);
    // An entry can be null here, because fallbackFont also remembers the files that did not open.
    for (auto& [key, f] : fallbackFonts_)
        if (f) fontApi_->closeFont(f);
    if (white_) SDL_DestroyTexture(white_);
}

// Opens the image library at the first sprite that needs it. The flag is set before the attempt,
// so a failure is logged once and later calls just return null.
const ImageApi* TextureCache::images() {
    if (imagesTried_) return images_;
    imagesTried_ = true;
    std::string why;
    images_ = imageApi(&why);
    if (!images_)
        log_.write("Renderer: no image library (" + why + "), sprites are plain rectangles");
    return images_;
}

const FontApi* TextureCache::fonts() {
    if (fontsTried_) return fontApi_;
    fontsTried_ = true;
    std::string why;
    fontApi_ = fontApi(&why);
    if (!fontApi_) log_.write("Renderer: no font library (" + why + "), text is not drawn");
    return fontApi_;
}

// Every texture that may sit in a memo must be released through here. Raising the generation makes
// each memo fail its check before it follows its pointer, at the cost of one fresh lookup even for
// textures that are still alive.
void TextureCache::destroy(Texture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    ++generation_;
    t.texture = nullptr;
}

// Loads a name once and stores the result even when it failed, so a missing sprite costs one
// message and not one each frame. The sources are held by unique_ptr, so the returned pointer
// stays good as more names are added.
TextureCache::Source* TextureCache::source(std::string_view name) {
    if (auto it = sources_.find(name); it != sources_.end()) return it->second.get();
    auto s = std::make_unique<Source>();
    const std::string path = assets_.spritePath(name);
    if (path.empty()) {
        log_.write("No sprite named \"" + std::string(name) + "\"");
        s->failed = true;
    } else if (!images()) {
        s->failed = true;
    } else if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0) {
        AssetError why;
        std::optional<std::string> bytes = readAsset(path, &why);
        if (!bytes) {
            log_.write("Cannot read the sprite " + path + " (" + why.reason + ")");
            s->failed = true;
        } else {
            s->svg = true;
            s->svgText = std::move(*bytes);
            const std::size_t open = s->svgText.find("<svg");
            const std::size_t close = open == std::string::npos ? open : s->svgText.find('>', open);
            if (close != std::string::npos) {
                const std::string_view tag(s->svgText.data() + open, close - open);
                std::istringstream box(attribute(tag, "viewBox"));
                float x = 0, y = 0, w = 0, h = 0;
                // All four numbers must parse and the size must be positive; otherwise the sprite
                // gets neither a stretch to the exact size nor a slice border.
                if (box >> x >> y >> w >> h && w > 0 && h > 0) {
                    s->slicing.viewW = w;
                    // In a self-closing root tag the new attributes must go before the slash, so
                    // the insertion point is one character earlier.
                    s->slicing.viewH = h;
                    s->sizeAttributesAt =
                        close > 0 && s->svgText[close - 1] == '/' ? close - 1 : close;
                    // A missing attribute gives an empty string, which strtof reads as 0, so no
                    // border is set. The border is held to half the shorter side so that opposite
                    // borders cannot overlap: 15 in a 40 by 20 viewBox becomes 10.
                    const float border = std::strtof(attribute(tag, "data-slice").c_str(), nullptr);
                    if (border > 0) s->slicing.border = std::min(border, std::min(w, h) / 2);
                }
            }
        }
    } else {
        AssetError why;
        SDL_RWops* rw = openAsset(path, &why);
        // The 1 hands the stream over to the loader, which closes it on success and on failure, so
        // it is not closed here.
        SDL_Surface* surface = rw ? images_->loadRw(rw, 1) : nullptr;
        SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(sdl_, surface) : nullptr;
        if (!texture) {
            log_.write("Cannot load the sprite " + path + ": " +
                       (rw ? SDL_GetError() : why.reason));
            s->failed = true;
        } else {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            s->png = {texture, surface->w, surface->h, 0};
            ++counters_.spritesRasterized;
        }
        if (surface) SDL_FreeSurface(surface);
    }
    return sources_.emplace(std::string(name), std::move(s)).first->second.get();
}

// Null means the sprite is drawn without slicing, either because it has no positive border or
// because it failed to load.
const TextureCache::Slicing* TextureCache::slicing(std::string_view name) {
    Source* s = source(name);
    return s->failed || s->slicing.border <= 0 ? nullptr : &s->slicing;
}

const TextureCache::Slicing* TextureCache::slicing(SlicingMemo& memo, std::string_view name) {
    // A sprite's source stays for the cache's life, and so does its slicing.
    if (memo.known && memo.name == name) return memo.slicing;
    // A null answer is remembered as well, which is why known is a flag of its own.
    memo.name.assign(name);
    memo.known = true;
    memo.slicing = slicing(name);
    return memo.slicing;
}

// Compares rounded sizes, so a sprite growing from 33 to 40 pixels still hits its memo. A null
// result is not reused from the memo but asked for again, which is cheap once the source is marked
// as failed.
const TextureCache::Texture* TextureCache::sprite(SpriteMemo& memo, std::string_view name, float w,
                                                  float h) {
    const int bw = bucket(w), bh = bucket(h);
    if (memo.texture && memo.generation == generation_ && memo.w == bw && memo.h == bh &&
        memo.name == name) {
        // A memo hit has to count as a use, or endFrame could drop a texture that was drawn in
        // this very frame.
        memo.texture->lastUsed = frame_;
        return memo.texture;
    }
    memo.texture = sprite(name, w, h);
    memo.name.assign(name);
    memo.w = bw;
    memo.h = bh;
    memo.generation = generation_;
    return memo.texture;
}

const TextureCache::Texture* TextureCache::sprite(std::string_view name, float w, float h) {
    Source* s = source(name);
    if (s->failed) return nullptr;
    // A raster image has its one texture whatever size is asked for, and endFrame does not drop
    // it.
    if (!s->svg) {
        s->png.lastUsed = frame_;
        return &s->png;
    }
    const std::pair<int, int> size{bucket(w), bucket(h)};
    if (auto it = s->sized.find(size); it != s->sized.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    std::string text;
    if (s->sizeAttributesAt != std::string::npos) {
        // The viewBox is stretched over exactly this size, so the raster is never scaled again.
        text = s->svgText;
        // For a request of 33 by 20 this adds a width of 48 and a height of 32; with
        // preserveAspectRatio off, the drawing fills both instead of being letterboxed.
        text.insert(s->sizeAttributesAt, " width=\"" + std::to_string(size.first) + "\" height=\"" +
                                             std::to_string(size.second) +
                                             "\" preserveAspectRatio=\"none\"");
    }
    const std::string& svg = text.empty() ? s->svgText : text;
    // The stream reads straight from the string without copying it, so the string must live until
    // the surface is loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? images_->loadSizedSvg(rw, size.first, size.second) : nullptr;
    // Unlike the raster path, the sized SVG loader does not take over the stream, so it is closed
    // here.
    if (rw) SDL_RWclose(rw);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(sdl_, surface) : nullptr;
    if (!texture) {
        log_.write("Cannot draw the sprite " + assets_.spritePath(name) + ": " + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        // One failed size gives up the whole sprite, so the rasterization and its message are not
        // repeated every frame.
        s->failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++counters_.spritesRasterized;
    // Counts the sized textures of all sources together; endFrame lowers it for each one it drops,
    // and the two must stay in step.
    ++spriteTextures_;
    Texture& t = s->sized[size];
    t = {texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    return &t;
}

// The open fonts are keyed by size and weight alone, so they must be closed when the file changes.
// A new path also gets a fresh try after an earlier failure, while setting the same path again
// changes nothing.
void TextureCache::setFontPath(const std::string& path) {
    if (path == fontPath_) return;
    fontPath_ = path;
    fontFailed_ = false;
    for (auto& [key, f] : fonts_)
        fontApi_->closeFont(f);
    fonts_.clear();
}

// Returns a font that the cache owns. A later call may close it to make room, so use it at once
// and do not store it.
TTF_Font* TextureCache::font(int pixelSize, bool bold) {
    if (auto it = fonts_.find({pixelSize, bold}); it != fonts_.end()) return it->second;
    if (fontFailed_ || pixelSize < 1) return nullptr;
    const FontApi* ttf = fonts();
    if (!ttf) return nullptr;
    // At the limit all fonts are closed together. Rendered text lives on in its own textures, so
    // the only cost is opening fonts again.
    if (fonts_.size() >= kMaxFonts) {
        for (auto& [key, f] : fonts_)
            ttf->closeFont(f);
        fonts_.clear();
    }
    AssetError why;
    SDL_RWops* rw = openAsset(fontPath_, &why);
    TTF_Font* f = rw ? ttf->openFontRw(rw, 1, pixelSize) : nullptr;
    if (!f) {
        log_.write("Cannot open the font " + fontPath_ + ": " + (rw ? SDL_GetError() : why.reason));
        // One failure stops further attempts at every size until setFontPath brings another path;
        // fonts already open are still found above.
        fontFailed_ = true;
        return nullptr;
    }
    if (bold) ttf->setFontStyle(f, TTF_STYLE_BOLD);
    ++counters_.fontsOpened;
    fonts_.emplace(std::pair{pixelSize, bold}, f);
    return f;
}

const TextureCache::Texture* TextureCache::text(TextMemo& memo, const std::string& utf8,
                                                int pixelSize, bool bold, int wrapWidth,
                                                TextAlign align) {
    // The numbers are compared before the string, so most mismatches are settled without reading
    // the text.
    if (memo.texture && memo.generation == generation_ && memo.pixelSize == pixelSize &&
        memo.bold == bold && memo.wrapWidth == wrapWidth && memo.align == align &&
        memo.text == utf8) {
        memo.texture->lastUsed = frame_;
        return memo.texture;
    }
    memo.texture = text(utf8, pixelSize, bold, wrapWidth, align);
    memo.text = utf8;
    memo.pixelSize = pixelSize;
    memo.bold = bold;
    memo.wrapWidth = wrapWidth;
    memo.align = align;
    memo.generation = generation_;
    return memo.texture;
}

// Null for empty text, a size below 1, or a font or surface that cannot be made. The colour is not
// part of the request: text is rendered white and can be tinted when drawn.
const TextureCache::Texture* TextureCache::text(const std::string& utf8, int pixelSize, bool bold,
                                                int wrapWidth, TextAlign align) {
    if (utf8.empty() || pixelSize < 1) return nullptr;
    // Size 24, bold, wrap width 300, an align value of 0 and the text Hi give 24b3000|Hi. The
    // align value is the single character before the first bar, so it cannot be confused with the
    // width, and bars inside the text do no harm.
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) +
                      static_cast<char>('0' + static_cast<int>(align)) + '|' + utf8;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    SDL_Surface* surface = renderText(f, utf8, pixelSize, bold, wrapWidth, align);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(sdl_, surface) : nullptr;
    if (!texture) {
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++counters_.textsRendered;
    Texture& t = texts_[std::move(key)];
    t = {texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    return &t;
}

TTF_Font* TextureCache::fallbackFont(const std::string& file, int pixelSize, bool bold) {
    const auto key = std::tuple{file, pixelSize, bold};
    if (auto it = fallbackFonts_.find(key); it != fallbackFonts_.end()) return it->second;
    if (fallbackFonts_.size() >= kMaxFonts) {
        for (auto& [k, f] : fallbackFonts_)
            if (f) fontApi_->closeFont(f);
        fallbackFonts_.clear();
    }
    AssetError why;
    SDL_RWops* rw = openAsset(file, &why);
    TTF_Font* f = rw ? fontApi_->openFontRw(rw, 1, pixelSize) : nullptr;
    if (f && bold) fontApi_->setFontStyle(f, TTF_STYLE_BOLD);
    // A null is stored too, so a file that does not open is not tried again for each character
    // that needs it.
    fallbackFonts_.emplace(key, f);
    return f;
}

SDL_Surface* TextureCache::renderWrapped(TTF_Font* f, const std::string& utf8, int wrapWidth,
                                         TextAlign align) {
    // The alignment is a state of the font, which texts of different alignments share, so it is
    // set before each render.
    fontApi_->setFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                     : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_CENTER);
    return fontApi_->renderUtf8BlendedWrapped(f, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                              static_cast<Uint32>(std::max(0, wrapWidth)));
}

// Tries three ways in turn: the primary font alone, one fallback font for the whole text, then a
// separate font for each run of characters. The surface returned belongs to the caller.
SDL_Surface* TextureCache::renderText(TTF_Font* primary, const std::string& utf8, int pixelSize,
                                      bool bold, int wrapWidth, TextAlign align) {
    const std::vector<CodePoint> pieces = decodeUtf8(utf8);
    // Runs parallel to pieces: entry i is the font for character i. A character for which no other
    // font is found stays with the primary one.
    std::vector<TTF_Font*> fontOf(pieces.size(), primary);
    bool lacking = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const char32_t c = pieces[i].code;
        if (c == '\n' || fontApi_->glyphIsProvided32(primary, c)) continue;
        const std::string& file = fallback_.fileFor(c);
        if (file.empty()) continue;
        if (TTF_Font* other = fallbackFont(file, pixelSize, bold)) {
            fontOf[i] = other;
            lacking = true;
        }
    }
    if (!lacking) return renderWrapped(primary, utf8, wrapWidth, align);
    // One system font with every character keeps the wrapping; mixed scripts go run by run.
    for (TTF_Font* candidate : fontOf) {
        if (candidate == primary) continue;
        bool all = true;
        // The candidate must also have the characters the primary font could draw, since it would
        // replace that font for the whole text.
        for (const CodePoint& p : pieces)
            all = all && (p.code == '\n' || fontApi_->glyphIsProvided32(candidate, p.code));
        if (all) return renderWrapped(candidate, utf8, wrapWidth, align);
    }
    // Starts with one line so that lines.back() is valid from the first character. Lines break
    // only at newlines on this path.
    std::vector<std::vector<std::pair<TTF_Font*, std::string>>> lines(1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].code == '\n') {
            lines.emplace_back();
            continue;
        }
        auto& line = lines.back();
        const std::string bytes = utf8.substr(pieces[i].from, pieces[i].to - pieces[i].from);
        // Neighbours with the same font join into one run: two primary letters, one fallback
        // character and another primary letter make three runs.
        if (line.empty() || line.back().first != fontOf[i])
            line.emplace_back(fontOf[i], bytes);
        else
            line.back().second += bytes;
    }
    return renderRuns(lines, primary, align);
}

// Renders every run first, because the size of the output and the offset of each line depend on
// the widest line; then it copies the runs into one surface and frees them.
SDL_Surface* TextureCache::renderRuns(
    const std::vector<std::vector<std::pair<TTF_Font*, std::string>>>& lines, TTF_Font* primary,
    TextAlign align) {
    struct Drawn {
        std::vector<SDL_Surface*> runs;
        int w = 0, h = 0;
    };
    std::vector<Drawn> drawn;
    int width = 0, height = 0;
    for (const auto& line : lines) {
        Drawn d;
        // Starting from the primary font's line height keeps an empty line as tall as a normal
        // one.
        d.h = fontApi_->fontLineSkip(primary);
        for (const auto& [f, text] : line) {
            SDL_Surface* run =
                fontApi_->renderUtf8Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!run) continue;
            d.runs.push_back(run);
            d.w += run->w;
            d.h = std::max({d.h, run->h, fontApi_->fontLineSkip(f)});
        }
        width = std::max(width, d.w);
        height += d.h;
        drawn.push_back(std::move(d));
    }
    SDL_Surface* out = width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(
                                                     0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                               : nullptr;
    int y = 0;
    for (Drawn& d : drawn) {
        // With a widest line of 100, a line of 40 starts at 0, 60 or 30 for left, right and
        // centre.
        int x = align == TextAlign::Left    ? 0
                : align == TextAlign::Right ? width - d.w
                                            : (width - d.w) / 2;
        for (SDL_Surface* run : d.runs) {
            if (out) {
                // Copies the pixels with their alpha. Blending onto the transparent surface would
                // darken the soft edges: white at alpha 128 would turn into grey 128 at alpha 128.
                SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, y + (d.h - run->h), run->w, run->h};
                SDL_BlitSurface(run, nullptr, out, &at);
            }
            x += run->w;
            // The runs are freed even when no output surface could be made.
            SDL_FreeSurface(run);
        }
        y += d.h;
    }
    return out;
}

// A small opaque white texture, made at the first call and kept until the cache is destroyed. If
// it cannot be made the result is null, and the next call tries again.
SDL_Texture* TextureCache::white() {
    if (white_) return white_;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    white_ = SDL_CreateTextureFromSurface(sdl_, surface);
    SDL_FreeSurface(surface);
    if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    return white_;
}

// Call it after everything in the frame has been drawn: above a limit, whatever was not used in
// this frame is dropped, not just the excess.
void TextureCache::endFrame() {
    if (spriteTextures_ > kMaxSpriteTextures) {
        for (auto& [name, s] : sources_) {
            for (auto it = s->sized.begin(); it != s->sized.end();) {
                if (it->second.lastUsed == frame_) {
                    ++it;
                    continue;
                }
                destroy(it->second);
                it = s->sized.erase(it);
                --spriteTextures_;
            }
        }
    }
    if (texts_.size() > kMaxTexts) {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (it->second.lastUsed == frame_) {
                ++it;
                continue;
            }
            destroy(it->second);
            it = texts_.erase(it);
        }
    }
    // Must come last, since the loops above compare against the number that this frame's uses were
    // stamped with.
    ++frame_;
}

}  // namespace engine
