/*
 * Draws a scene's sprites and UI with SDL, doing as little as possible on frames where nothing
 * changed. Drawing is split in two: the world and UI passes append commands to frame_, and the SDL
 * draw calls come afterwards, only if that list differs from presented_ or a redraw is forced. The
 * object lists are rebuilt when the engine's live clock moves, and memos carried between frames
 * let an unchanged item replay its old commands. Each pass clears allAsDrawn_ when it has to draw
 * an item afresh, which tells draw whether the two lists must be compared. Engine rectangles have
 * y pointing up, so they are flipped on their way to SDL.
 */
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/FontLibrary.h"
#include "engine/ImageLibrary.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"

namespace engine {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Clears the screen when the scene has no main camera; the UI is still drawn over it.
constexpr Color kNoCameraBackground{0.16f, 0.16f, 0.18f, 1};
constexpr Color kInputBox{0.97f, 0.97f, 0.98f, 1};
constexpr Color kInputBorder{0.74f, 0.76f, 0.8f, 1};
constexpr Color kInputFocusBorder{0.23f, 0.6f, 1.0f, 1};
constexpr Color kPlaceholder{0.56f, 0.57f, 0.61f, 1};
constexpr float kInputPadding = 20;  // canvas units
constexpr std::uint64_t kCaretBlinkFrames = 30;

// Clamps before scaling, so an out-of-range colour saturates instead of wrapping round: 1.2 gives
// 255, -0.1 gives 0, and 0.5 gives 127.5, which rounds to 128.
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Tints one colour by another, channel by channel, alpha included; white at full alpha leaves the
// other unchanged.
Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Edges on whole pixels: rectangles that share an edge meet without a gap or an overlap.
SDL_FRect snap(const SDL_FRect& r) {
    // Both edges are rounded and the size is taken from them, rather than rounding the size
    // itself. With x = 10.4 and w = 5.2 the edges land on 10 and 16, so w becomes 6, and a
    // neighbour starting at 15.6 also starts at 16.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// The first live component of type T on the object, or null. Types derived from T match too, and
// components that are not live are passed over, so a later live one can still be found.
template <class T>
T* live(const Object& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->isLive()) return t;
    return nullptr;
}

// True when the object or any ancestor has a UiRect, so a widget without a rectangle of its own
// still counts if it sits below one that has it.
bool inUi(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (p->get<UiRect>()) return true;
    return false;
}

// Width in pixels of one unwrapped line. An empty string and a failed measurement both give 0, so
// the word wrap treats text it cannot measure as fitting.
int textWidth(const FontApi& ttf, TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || ttf.sizeUtf8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy word wrap of one paragraph, so a text input knows where its caret goes.
void wrapParagraph(const FontApi& ttf, TTF_Font* font, std::string_view para, int width,
                   std::vector<std::string>& lines) {
    // Measures the whole candidate line each time instead of adding up word widths, so spacing
    // between neighbouring glyphs is counted as the font lays it out.
    auto fits = [&](const std::string& s) { return textWidth(ttf, font, s) <= width; };
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
        std::size_t j = i;
        while (j < para.size() && para[j] != ' ')
            ++j;
        const std::string word(para.substr(i, j - i));
        const std::size_t wordEnd = j;
        // The spaces after a word stay on its line but are not counted when that word is tested,
        // so they may hang past the width. No character is dropped: the lines joined together give
        // the paragraph back, which keeps the caret after everything typed.
        while (j < para.size() && para[j] == ' ')
            ++j;
        const std::string spaces(para.substr(wordEnd, j - wordEnd));
        i = j;
        // If "aaa bbb" fits and "aaa bbb cc" does not, the lines become "aaa bbb " and "cc".
        // Leading spaces arrive here as an empty word followed by spaces.
        if (fits(line + word)) {
            line += word + spaces;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        // A moved-from string has an unspecified value, so it is cleared before being used again.
        line.clear();
        if (fits(word)) {
            line = word + spaces;
            continue;
        }
        // A word wider than a whole line is broken between characters. Its last piece stays open
        // as the current line, so the next word can follow it there.
        std::string piece;
        for (std::size_t k = 0; k < word.size();) {
            std::size_t len = 1;
            // UTF-8 continuation bytes have the form 10xxxxxx, so they are taken along with their
            // lead byte. Cutting between them would hand the font half a character.
            while (k + len < word.size() &&
                   (static_cast<unsigned char>(word[k + len]) & 0xC0) == 0x80)
                ++len;
            const std::string cp = word.substr(k, len);
            k += len;
            // The test for an empty piece lets one character through even when it alone is too
            // wide, so no empty lines are emitted for a very narrow box.
            if (!piece.empty() && !fits(piece + cp)) {
                lines.push_back(std::move(piece));
                piece.clear();
            }
            piece += cp;
        }
        line = piece + spaces;
    }
    // Pushed even when empty, so a blank paragraph still takes up one line.
    lines.push_back(std::move(line));
}

// Splits at newlines and wraps each part on its own. The result has at least one line, which
// drawInput relies on for front() and back(). "a\n" gives "a" and an empty line, so the caret
// moves down as soon as Enter is typed.
std::vector<std::string> wrapLines(const FontApi& ttf, TTF_Font* font, const std::string& text,
                                   int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para =
            std::string_view(text).substr(start, nl == std::string::npos ? nl : nl - start);
        wrapParagraph(ttf, font, para, width, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

Renderer::Renderer(Engine& engine, SDL_Renderer* sdl)
    : engine_(engine), sdl_(sdl), cache_(sdl, engine.assets(), engine.log()) {
    // A GPU's back buffer is undefined after a present; a software surface is the picture.
    SDL_RendererInfo info;
    // If the renderer cannot be queried this stays false, and every changed frame is then redrawn
    // in full.
    keepsPixels_ = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() = default;

// ScreenRect has its origin at the bottom left, SDL at the top left. On a screen 600 high, a
// rectangle with y = 100 and h = 50 gets its SDL top at 600 - 100 - 50 = 450.
SDL_FRect Renderer::toSdl(const ScreenRect& r) const {
    return {r.x, screenH_ - r.y - r.h, r.w, r.h};
}

// Builds the frame and submits it if needed; returns whether anything was submitted. It does not
// present, so that is left to the caller. With force the whole screen is redrawn even if the
// picture is the same.
bool Renderer::draw(bool force) {
    screenH_ = engine_.input().screenSize().y;
    cache_.setFontPath(engine_.settings().getString("font", kDefaultFont));
    const CanvasMapping m = engine_.ui().mapping();
    // The lists hold raw pointers to objects and components, so they must be rebuilt before
    // anything below uses them once the live clock has moved.
    const bool relisted = !everListed_ || listed_ != engine_.liveClock();
    if (relisted) list();
    // Starts false after a relisting, because items may have come, gone or changed places even if
    // each one left draws as before.
    allAsDrawn_ = !relisted;
    const Camera* camera = camera_;
    const Color bg = camera ? camera->background : kNoCameraBackground;
    frame_.commands.clear();
    overflows_.clear();
    frame_.clearR = byte(bg.r);
    frame_.clearG = byte(bg.g);
    frame_.clearB = byte(bg.b);
    // An unknown size is stored as -1, which makes damaged refuse a partial redraw.
    if (SDL_GetRendererOutputSize(sdl_, &frame_.outputW, &frame_.outputH) != 0)
        frame_.outputW = frame_.outputH = -1;
    unclip();
    // Runs before the real passes, because it records into frame_ and then takes its commands out
    // again.
    if (engine_.sceneLoads() != warmedScene_) warmUp(m);
    if (camera) drawWorld(*camera, m);
    drawUi(m);
    // A texture made where an evicted one was may have its address: then nothing is the same.
    frame_.textureGeneration = cache_.generation();
    frame_.valid = true;
    // Every item drew what it drew the last frame, from the same list: the same picture, known
    // without comparing the two lists.
    const bool asDrawn = allAsDrawn_ && presented_.valid && frame_.clearR == presented_.clearR &&
                         frame_.clearG == presented_.clearG && frame_.clearB == presented_.clearB &&
                         frame_.outputW == presented_.outputW &&
                         frame_.outputH == presented_.outputH &&
                         frame_.textureGeneration == presented_.textureGeneration;
    assert(!asDrawn || frame_ == presented_);
    // The full comparison runs only when the shortcut above could not prove the frames equal. An
    // item redrawn to the same commands, such as an input box whose caret has not blinked,
    // therefore still leads to no submit.
    const bool changed = force || !(asDrawn || frame_ == presented_);
    if (changed) {
        SDL_Rect damage;
        submit(frame_, !force && damaged(&damage) ? &damage : nullptr);
        // Swapping keeps both command buffers allocated. On an unchanged frame there is no swap,
        // so presented_ remains what was last submitted.
        std::swap(frame_, presented_);
    }
    // Called on unchanged frames as well, so the cache sees the end of every frame drawn.
    cache_.endFrame();
    return changed;
}

// Appends one copy with the current clip stored in it, since submit runs after the clip state has
// moved on. A null texture records nothing. Leaving src null keeps the command's source unset,
// which submit takes as the whole texture.
void Renderer::record(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color c,
                      float angle, int flip) {
    if (!texture) return;
    Command& k = frame_.commands.emplace_back();
    k.texture = texture;
    if (src) {
        k.srcX = src->x;
        k.srcY = src->y;
        k.srcW = src->w;
        k.srcH = src->h;
    }
    k.x = dst.x;
    k.y = dst.y;
    k.w = dst.w;
    k.h = dst.h;
    k.r = byte(c.r);
    k.g = byte(c.g);
    k.b = byte(c.b);
    k.a = byte(c.a);
    k.angle = angle;
    k.flip = flip;
    k.clipX = clipX_;
    k.clipY = clipY_;
    k.clipW = clipW_;
    k.clipH = clipH_;
}

namespace {

// The pixels a copy can touch, with a pixel to spare for filtering.
SDL_Rect reach(float x, float y, float w, float h, float angle) {
    // A rotated copy stays within the circle through its corners. For 30 by 40 at (100, 100) the
    // radius is 25, so the square starts at (90, 95) and is 50 wide, whatever the angle.
    if (angle != 0) {
        const float r = std::sqrt(w * w + h * h) / 2;
        x += w / 2 - r;
        y += h / 2 - r;
        w = h = 2 * r;
    }
    const int x0 = static_cast<int>(std::floor(x)) - 1, y0 = static_cast<int>(std::floor(y)) - 1;
    const int x1 = static_cast<int>(std::ceil(x + w)) + 1;
    const int y1 = static_cast<int>(std::ceil(y + h)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Grows a rectangle to cover another one. An empty target holds nothing yet, so the first
// rectangle simply replaces it.
void unite(SDL_Rect* into, const SDL_Rect& r) {
    if (into->w <= 0 || into->h <= 0) {
        *into = r;
        return;
    }
    SDL_UnionRect(into, &r, into);
}

}  // namespace

// Finds the part of the screen to redraw and returns false when all of it must be. That needs a
// renderer that keeps its pixels, and an earlier frame with the same background, output size and
// texture generation.
bool Renderer::damaged(SDL_Rect* damage) const {
    const Frame& a = presented_;
    const Frame& b = frame_;
    if (!keepsPixels_ || !a.valid || a.clearR != b.clearR || a.clearG != b.clearG ||
        a.clearB != b.clearB || a.outputW != b.outputW || a.outputH != b.outputH ||
        a.textureGeneration != b.textureGeneration || b.outputW <= 0 || b.outputH <= 0)
        return false;
    // A pixel outside every copy that differs at its place in the lists sees the same copies in
    // the same order as before, so it keeps its colour.
    *damage = {0, 0, 0, 0};
    // Commands are compared by position, so one inserted near the front makes those after it count
    // as changed too. That enlarges the area but never misses a pixel.
    const std::size_t n = std::max(a.commands.size(), b.commands.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Command* before = i < a.commands.size() ? &a.commands[i] : nullptr;
        const Command* now = i < b.commands.size() ? &b.commands[i] : nullptr;
        if (before && now && *before == *now) continue;
        // Both places count: the old one must be cleared of what was there, and the new one must
        // be painted.
        for (const Command* k : {before, now})
            if (k) unite(damage, reach(k->x, k->y, k->w, k->h, k->angle));
    }
    const SDL_Rect screen{0, 0, b.outputW, b.outputH};
    // An empty intersection means the changes lie off screen or no command differs; the caller
    // then redraws everything.
    if (!SDL_IntersectRect(damage, &screen, damage)) return false;
    // Most of the screen changed: drawing it all costs no more and clears faster.
    return static_cast<long>(damage->w) * damage->h * 2 < static_cast<long>(b.outputW) * b.outputH;
}

// Replays a frame into SDL, in full or only within the damage rectangle. Order matters, since
// later commands cover earlier ones.
void Renderer::submit(const Frame& f, const SDL_Rect* damage) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, f.clearR, f.clearG, f.clearB, 255);
    // SDL_RenderClear ignores the clip rectangle, so a partial redraw paints the background with a
    // fill. Blending is off, so the colour replaces the old pixels.
    if (damage) {
        SDL_RenderSetClipRect(sdl_, damage);
        SDL_RenderFillRect(sdl_, damage);
    } else {
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderClear(sdl_);
    }
    SDL_Rect clip = damage ? *damage : SDL_Rect{0, 0, 0, 0};
    for (const Command& k : f.commands) {
        SDL_Rect want{k.clipX, k.clipY, k.clipW, k.clipH};
        // Unchanged commands that reach into the damage are drawn again too, because the
        // background fill has just wiped them there. A command with its own clip is narrowed to
        // where the clip and the damage overlap, and skipped if they do not.
        if (damage) {
            const SDL_Rect touched = reach(k.x, k.y, k.w, k.h, k.angle);
            if (!SDL_HasIntersection(&touched, damage)) continue;
            if (want.w <= 0) {
                want = *damage;
            } else if (!SDL_IntersectRect(&want, damage, &want)) {
                continue;
            }
        }
        // The clip is set only when it differs from the one in force. A width of 0 stands for no
        // clip.
        if (want.w != clip.w || want.x != clip.x || want.y != clip.y || want.h != clip.h) {
            clip = want;
            SDL_RenderSetClipRect(sdl_, clip.w > 0 ? &clip : nullptr);
        }
        if (k.texture == cache_.white() && k.angle == 0 && k.srcW == 0) {
            // A plain colour is a filled rectangle: far cheaper than stretching a texture over
            // it in software (a full-screen dimmed panel cost a whole frame).
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl_, k.r, k.g, k.b, k.a);
            const SDL_FRect area{k.x, k.y, k.w, k.h};
            SDL_RenderFillRectF(sdl_, &area);
            continue;
        }
        // Colour and alpha modulation belong to the texture, not to the copy, and several commands
        // can share a texture, so they are set before each copy.
        SDL_SetTextureColorMod(k.texture, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(k.texture, k.a);
        const SDL_Rect src{k.srcX, k.srcY, k.srcW, k.srcH};
        const SDL_Rect* from = k.srcW > 0 ? &src : nullptr;
        const SDL_FRect to{k.x, k.y, k.w, k.h};
        if (k.angle == 0 && k.flip == 0) {
            SDL_RenderCopyF(sdl_, k.texture, from, &to);
        } else {
            SDL_RenderCopyExF(sdl_, k.texture, from, &to, static_cast<double>(k.angle), nullptr,
                              static_cast<SDL_RendererFlip>(k.flip));
        }
    }
    // Leaves the renderer unclipped for whoever draws next.
    if (clip.w > 0) SDL_RenderSetClipRect(sdl_, nullptr);
}

// Copies a whole texture to a rectangle moved onto whole pixels; for places where no rotation or
// source part is needed.
void Renderer::copy(SDL_Texture* texture, const SDL_FRect& dst, Color c) {
    record(texture, nullptr, snap(dst), c);
}

// Uses the cache's white texture, tinted. submit recognises that texture and turns the command
// into a filled rectangle.
void Renderer::fill(const SDL_FRect& dst, Color c) {
    copy(cache_.white(), dst, c);
}

// Rebuilds the world and UI lists from the active objects, moving over the memos of those that
// stay. Old and new lists are walked side by side, which works only because ids rise in both.
void Renderer::list() {
    listed_ = engine_.liveClock();
    everListed_ = true;
    sortPending_ = true;
    camera_ = engine_.ui().mainCamera();
    // What stays keeps what it looked up (objects are listed in the order they were made, and
    // their ids rise in that order).
    std::vector<WorldItem> oldItems;
    oldItems.swap(items_);
    // drawWorld left the items in drawing order, so they are put back in creation order for the
    // walk.
    std::sort(oldItems.begin(), oldItems.end(),
              [](const WorldItem& a, const WorldItem& b) { return a.index < b.index; });
    std::vector<WorldMemo> oldWorld;
    oldWorld.swap(worldMemos_);
    std::vector<UiItem> oldUi;
    oldUi.swap(ui_);
    links_.clear();
    buttons_.clear();
    std::size_t nextOldItem = 0, nextOldUi = 0;
    for (const auto& o : engine_.objects()) {
        if (!o->activeInHierarchy() || o->removed()) continue;
        for (const auto& c : o->components()) {
            auto* s = dynamic_cast<const SpriteRenderer*>(c.get());
            if (!s || !s->isLive()) continue;
            const std::size_t index = worldMemos_.size();
            items_.push_back({s, s->order, 0.0f, index});
            WorldMemo& memo = worldMemos_.emplace_back();
            while (nextOldItem < oldItems.size() &&
                   oldWorld[oldItems[nextOldItem].index].objectId < o->id())
                ++nextOldItem;
            // Both the pointer and the id must match, since a new component can be given the
            // address of a deleted one. A mismatch only costs a fresh lookup.
            if (nextOldItem < oldItems.size() && oldItems[nextOldItem].sprite == s &&
                oldWorld[oldItems[nextOldItem].index].objectId == o->id())
                memo = std::move(oldWorld[oldItems[nextOldItem++].index]);
            memo.objectId = o->id();
        }
        const Image* image = live<Image>(*o);
        const TextInput* input = live<TextInput>(*o);
        const Text* text = live<Text>(*o) ? o->get<Text>() : nullptr;
        if ((!image && !input && !text) || !inUi(*o)) continue;
        UiItem& item = ui_.emplace_back();
        while (nextOldUi < oldUi.size() && oldUi[nextOldUi].objectId < o->id())
            ++nextOldUi;
        // Only the texture memos are carried over, not the recorded commands, as the item's place
        // in the tree may have changed.
        if (nextOldUi < oldUi.size() && oldUi[nextOldUi].objectId == o->id()) {
            item.imageMemo = std::move(oldUi[nextOldUi].imageMemo);
            item.textMemo = std::move(oldUi[nextOldUi].textMemo);
            ++nextOldUi;
        }
        item.object = o.get();
        item.objectId = o->id();
        item.image = image;
        item.input = input;
        item.text = text;
        item.chainBegin = links_.size();
        // Collects the item and the unbroken run of ancestors that have a UiRect, then reverses it
        // so that drawUi can lay out from the outermost inwards. The item itself is always
        // included, so the chain has at least one link, and the item is its last.
        for (const Object* p = o.get();; p = p->parent()) {
            links_.push_back({p, p->get<UiRect>()});
            if (!p->parent() || !p->parent()->get<UiRect>()) break;
        }
        item.chainEnd = links_.size();
        std::reverse(links_.begin() + static_cast<std::ptrdiff_t>(item.chainBegin), links_.end());
        item.buttonsBegin = buttons_.size();
        // Goes up through all ancestors, not just those in the layout chain, so a disabled button
        // dims whatever hangs below it.
        for (const Object* p = o.get(); p; p = p->parent())
            if (const Button* b = live<Button>(*p)) buttons_.push_back(b);
        item.buttonsEnd = buttons_.size();
    }
}

// Brings an item's stored position, scale and rotation up to date. moves rises only when a value
// really differs, so a transform written with the same values does not cause a redraw.
Renderer::WorldMemo& Renderer::placed(const WorldItem& item) {
    WorldMemo& memo = worldMemos_[item.index];
    const std::uint64_t clock = engine_.transformClock();
    if (memo.placed && memo.placedAt == clock) return memo;  // no transform changed at all
    const Transform& t = item.sprite->object().transform();
    if (!memo.placed || t.changedSince(memo.placedAt)) {
        const Vec3 position = t.position(), scale = t.lossyScale();
        const float rotation = t.rotation();
        if (!memo.placed || !(position == memo.position) || !(scale == memo.scale) ||
            rotation != memo.rotation)
            ++memo.moves;
        memo.placed = true;
        memo.position = position;
        memo.scale = scale;
        memo.rotation = rotation;
    }
    // Stamped even when nothing changed, so further calls at the same clock return at once.
    memo.placedAt = clock;
    return memo;
}

// Sorts the sprites if needed, then replays or redraws each. In the XY plane the sort key is order
// alone; otherwise the y position comes second, so higher sprites cover lower ones of the same
// order.
void Renderer::drawWorld(const Camera& camera, const CanvasMapping& m) {
    const bool xy = camera.plane == Plane::XY;
    bool keysMoved = sortPending_;
    for (WorldItem& item : items_) {
        const int order = item.sprite->order;
        const float height = xy ? 0.0f : placed(item).position.y;
        if (order != item.order || height != item.height) {
            item.order = order;
            item.height = height;
            keysMoved = true;
        }
    }
    // Creation order breaks ties; the list is sorted again only when a key moved.
    const auto before = [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.height != b.height) return a.height < b.height;
        return a.index < b.index;
    };
    // A moved key need not change the order. When it does, the memos stay valid but their commands
    // land in other places, so the frame can no longer be taken as drawn before.
    if (keysMoved && !std::is_sorted(items_.begin(), items_.end(), before)) {
        std::sort(items_.begin(), items_.end(), before);
        allAsDrawn_ = false;
    }
    sortPending_ = false;

    const float ppu = camera.pixelsPerUnit(m);
    const View view{camera.centre(), ppu, screenH_, m.screen, xy};
    // Views are numbered, so each sprite compares one number instead of the whole camera state.
    if (!(view == view_)) {
        view_ = view;
        ++views_;
    }
    const std::uint64_t clock = engine_.transformClock();
    for (const WorldItem& item : items_) {
        const SpriteRenderer& s = *item.sprite;
        WorldMemo& memo = worldMemos_[item.index];
        // In the XY plane the first loop did not place the items, so it happens here.
        if (!memo.placed || memo.placedAt != clock) placed(item);
        // Position, view and size decide where the sprite lies and whether it is visible; look and
        // texture are tested further in, and only for sprites on screen.
        if (memo.drawn && memo.drawnMoves == memo.moves && memo.drawnView == views_ &&
            memo.drawnSize == s.size) {
            if (memo.offScreen) continue;  // out of sight whatever it looks like
            if (memo.drawnGeneration == cache_.generation() && memo.drawnColor == s.color &&
                memo.drawnSprite == s.sprite.name && memo.drawnMaterial == s.material.name &&
                (!memo.usesSprite || cache_.keep(memo.sprite))) {
                if (memo.hasCommand) frame_.commands.push_back(memo.command);
                continue;
            }
        }
        allAsDrawn_ = false;
        const std::size_t from = frame_.commands.size();
        memo.offScreen = memo.usesSprite = false;
        // (A texture that could not be had is asked for again next frame, as before.)
        memo.drawn = drawSprite(s, memo, camera, m, ppu, xy);
        memo.drawnMoves = memo.moves;
        memo.drawnView = views_;
        memo.drawnSize = s.size;
        memo.drawnGeneration = cache_.generation();
        memo.drawnColor = s.color;
        memo.drawnSprite = s.sprite.name;
        memo.drawnMaterial = s.material.name;
        // drawSprite records at most one command, so the last one in the list is this sprite's.
        memo.hasCommand = frame_.commands.size() > from;
        if (memo.hasCommand) memo.command = frame_.commands.back();
    }
}

// Records one sprite, or nothing if it cannot be seen. Returns false only when a texture was
// lacking, which leaves the memo undrawn so that the next frame tries again.
bool Renderer::drawSprite(const SpriteRenderer& s, WorldMemo& memo, const Camera& camera,
                          const CanvasMapping& m, float ppu, bool xy) {
    const Vec3 p = memo.position;
    const Vec3 scale = memo.scale;
    // The sign is kept here for mirroring further down, while the drawn size uses the absolute
    // value. Outside the XY plane the sprite's height runs along z.
    const float sx = s.size.x * scale.x, sy = s.size.y * (xy ? scale.y : scale.z);
    const float w = std::abs(sx) * ppu, h = std::abs(sy) * ppu;
    const Vec2 screen = m.screen;
    if (!(w > 0 && h > 0)) {
        memo.offScreen = true;
        return true;
    }
    const Vec2 centre = camera.worldToScreen(xy ? Vec2{p.x, p.y} : Vec2{p.x, p.z}, m);
    // Half the sum of the sides is never less than half the diagonal: 30 by 40 gives 35 against
    // 25.
    const float reach = (w + h) / 2;  // covers the rotated sprite too
    if (centre.x + reach < 0 || centre.x - reach > screen.x || centre.y + reach < 0 ||
        centre.y - reach > screen.y) {
        memo.offScreen = true;
        return true;
    }
    const Material* material = nullptr;
    if (!s.material.empty()) {
        // The result is remembered even if no material was found, so a name is looked up again
        // only after it changes.
        if (!memo.materialKnown || memo.materialName != s.material.name) {
            memo.materialName = s.material.name;
            memo.material = engine_.assets().material(s.material.name);
            memo.materialKnown = true;
        }
        material = memo.material;
    }
    const Color c = material ? times(material->color, s.color) : s.color;
    if (c.a <= 0) return true;
    const float angle = -memo.rotation;  // SDL's y points down: clockwise is positive there
    SDL_FRect dst{centre.x - w / 2, screenH_ - centre.y - h / 2, w, h};
    // Rotated sprites keep their fractional place, since their edges do not follow the pixel grid
    // anyway.
    if (angle == 0) dst = snap(dst);
    // The sprite's own name wins over the material's. With neither, the white texture gives a
    // plain rectangle in the sprite's colour.
    const std::string& name = !s.sprite.empty() ? s.sprite.name
                              : material        ? material->sprite
                                                : s.sprite.name;
    const TextureCache::Texture* tex =
        name.empty() ? nullptr : cache_.sprite(memo.sprite, name, dst.w, dst.h);
    if (!name.empty() && !tex) return false;
    memo.usesSprite = tex != nullptr;
    SDL_Texture* texture = tex ? tex->texture : cache_.white();
    if (!texture) return false;
    const int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
    record(texture, nullptr, dst, c, angle, flip);
    return true;
}

// Whether the recorded commands can be replayed as they are. Inputs never qualify, since focus,
// composition and the caret change what they show. Every value that drawImage and drawText read
// must be compared here and stored in keepDrawn, or a change to it would not reach the screen.
bool Renderer::sameAsDrawn(const UiItem& item, const ScreenRect& r, float alpha,
                           float scale) const {
    const UiDrawn& d = item.drawn;
    if (!d.valid || item.input || clipW_ != 0 || d.generation != cache_.generation() ||
        !(d.rect == r) || d.alpha != alpha || d.scale != scale || d.screenH != screenH_)
        return false;
    if (const Image* i = item.image;
        i && (i->sprite.name != d.sprite || !(i->color == d.imageColor) || i->fill != d.fill ||
              i->fillAmount() != d.fillAmount))
        return false;
    if (const Text* t = item.text;
        t && (t->text != d.text || t->fontSize != d.fontSize || !(t->color == d.textColor) ||
              t->align != d.align || t->bold != d.bold))
        return false;
    return (!d.usesSprite || cache_.keep(item.imageMemo.sprite)) &&
           (!d.usesText || cache_.keep(item.textMemo));
}

// Stores what an item drew, from index from to the end of the list, with the values it was drawn
// from. The generation is read after drawing, so a change caused by drawing this item is already
// included.
void Renderer::keepDrawn(UiItem& item, const ScreenRect& r, float alpha, float scale,
                         std::size_t from) {
    UiDrawn& d = item.drawn;
    d.valid = !item.input;
    if (!d.valid) return;
    d.rect = r;
    d.alpha = alpha;
    d.scale = scale;
    d.screenH = screenH_;
    d.generation = cache_.generation();
    d.commands.assign(frame_.commands.begin() + static_cast<std::ptrdiff_t>(from),
                      frame_.commands.end());
    const TextureCache::Texture* sprite = item.imageMemo.sprite.texture;
    const TextureCache::Texture* text = item.textMemo.texture;
    d.usesSprite = d.usesText = false;
    bool plain = false;
    // Finds out from the commands which textures were really used, since a memo may hold a texture
    // although nothing was drawn with it.
    for (const Command& k : d.commands) {
        d.usesSprite = d.usesSprite || (sprite && k.texture == sprite->texture);
        d.usesText = d.usesText || (text && k.texture == text->texture);
        plain = plain || k.texture == cache_.white();
    }
    if (const Image* i = item.image) {
        d.sprite = i->sprite.name;
        d.imageColor = i->color;
        d.fill = i->fill;
        d.fillAmount = i->fillAmount();
        // A sprite that could not be had, drawn as a plain rectangle: asked for again next frame.
        if (!i->sprite.name.empty() && !d.usesSprite && plain) d.valid = false;
    }
    if (const Text* t = item.text) {
        d.text = t->text;
        d.fontSize = t->fontSize;
        d.textColor = t->color;
        d.align = t->align;
        d.bold = t->bold;
        // A text that should show but had no texture: asked for again next frame.
        const bool shows =
            t->color.a * alpha > 0 && std::lround(t->fontSize * scale) >= 1 && !t->text.empty();
        if (shows && !d.usesText) d.valid = false;
    }
}

// Lays out each item afresh every frame, then replays or redraws it. Comparing the resulting
// rectangle catches a moved ancestor without tracking it. List order is drawing order, so later
// items cover earlier ones.
void Renderer::drawUi(const CanvasMapping& m) {
    for (UiItem& item : ui_) {
        ScreenRect r = Ui::canvasRect(m);
        for (std::size_t k = item.chainBegin; k < item.chainEnd; ++k)
            r = Ui::placeIn(r, *links_[k].object, links_[k].rect, m);
        // (As Ui::rectOf: a widget of its own layout covering the canvas covers the screen.)
        if (links_[item.chainEnd - 1].rect) r = Ui::reachScreen(r, m, engine_.input().screenSize());
        bool dimmed = false;
        // One button that is not interactable, on the item or above it, is enough to halve the
        // alpha.
        for (std::size_t k = item.buttonsBegin; k < item.buttonsEnd && !dimmed; ++k)
            dimmed = !buttons_[k]->interactable;
        const float alpha = dimmed ? 0.5f : 1.0f;
        if (sameAsDrawn(item, r, alpha, m.scale)) {
            frame_.commands.insert(frame_.commands.end(), item.drawn.commands.begin(),
                                   item.drawn.commands.end());
            // The same words in the same box: they fit, or not, as they did.
            overflows_.insert(overflows_.end(), item.overflows.begin(), item.overflows.end());
            continue;
        }
        allAsDrawn_ = false;
        const std::size_t from = frame_.commands.size();
        const std::size_t noted = overflows_.size();
        if (item.image) drawImage(*item.image, r, alpha, m.scale, &item.imageMemo);
        if (item.input) drawInput(*item.object, r, alpha, m.scale);
        if (item.text) drawText(*item.text, r, alpha, m.scale, &item.textMemo);
        item.overflows.assign(overflows_.begin() + static_cast<std::ptrdiff_t>(noted),
                              overflows_.end());
        keepDrawn(item, r, alpha, m.scale, from);
    }
}

// Makes the textures of the scene's hidden UI (win, lose and pause panels) once, when the scene
// has loaded, so that a panel opening in play does not pay for rasterising its art mid-frame.
void Renderer::warmUp(const CanvasMapping& m) {
    // Marked first, so this runs once for each scene load even when a texture could not be made.
    warmedScene_ = engine_.sceneLoads();
    const Ui& ui = engine_.ui();
    const std::size_t recorded = frame_.commands.size();
    const std::size_t noted = overflows_.size();
    for (const auto& o : engine_.objects()) {
        if (o->activeInHierarchy() || o->removed() || !inUi(*o)) continue;
        const ScreenRect r = ui.rectOf(*o);
        if (const Image* image = o->get<Image>()) drawImage(*image, r, 1.0f, m.scale);
        if (const Text* text = o->get<Text>()) drawText(*text, r, 1.0f, m.scale);
    }
    // Only the textures were wanted, so the commands recorded along the way are dropped.
    frame_.commands.resize(recorded);
    // Nothing of it is on screen: none of its words spill out of anything.
    overflows_.erase(overflows_.begin() + static_cast<std::ptrdiff_t>(noted), overflows_.end());
    unclip();
}

// Sets the clip for the commands that follow and returns false if no whole pixel is left, keeping
// the old clip. An empty clip must not be stored, because a width of 0 means unclipped. Clips do
// not nest: a new one replaces the last, and the caller ends it with unclip.
bool Renderer::clipTo(const ScreenRect& r) {
    const SDL_FRect f = toSdl(r);
    const int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
    const int x1 = static_cast<int>(std::lround(f.x + f.w));
    const int y1 = static_cast<int>(std::lround(f.y + f.h));
    if (x1 <= x0 || y1 <= y0) return false;
    clipX_ = x0;
    clipY_ = y0;
    clipW_ = x1 - x0;
    clipH_ = y1 - y0;
    return true;
}

void Renderer::drawSliced(const std::string& name, const TextureCache::Slicing& slicing,
                          const SDL_FRect& dst, Color c, float scale,
                          TextureCache::SpriteMemo* memo) {
    // Corners keep their size in canvas units, shrunk only to fit a small rect; edges and the
    // centre stretch.
    const float border = std::min(slicing.border * scale, std::min(dst.w, dst.h) / 2);
    // With a border of 20 units and a scale of 0.5 the corners would be 10 pixels; in a rectangle
    // 12 high they shrink to 6. pixelsPerUnit is then 6 / 20 = 0.3, and a view 100 wide asks for a
    // texture 30 wide.
    if (border <= 0) return;
    const float pixelsPerUnit = border / slicing.border;
    const float w = slicing.viewW * pixelsPerUnit, h = slicing.viewH * pixelsPerUnit;
    const TextureCache::Texture* tex =
        memo ? cache_.sprite(*memo, name, w, h) : cache_.sprite(name, w, h);
    if (!tex) return fill(dst, c);
    // The centre keeps at least one texel, for sprites sliced right through their middle.
    const int bx = std::min(
        static_cast<int>(std::lround(slicing.border * static_cast<float>(tex->w) / slicing.viewW)),
        (tex->w - 1) / 2);
    const int by = std::min(
        static_cast<int>(std::lround(slicing.border * static_cast<float>(tex->h) / slicing.viewH)),
        (tex->h - 1) / 2);
    // Four cuts per axis give three columns and three rows. Neighbouring pieces share a rounded
    // destination edge, so no seam opens between them.
    const int srcX[4] = {0, bx, tex->w - bx, tex->w};
    const int srcY[4] = {0, by, tex->h - by, tex->h};
    const float dstX[4] = {std::round(dst.x), std::round(dst.x + border),
                           std::round(dst.x + dst.w - border), std::round(dst.x + dst.w)};
    const float dstY[4] = {std::round(dst.y), std::round(dst.y + border),
                           std::round(dst.y + dst.h - border), std::round(dst.y + dst.h)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col],
                               srcY[row + 1] - srcY[row]};
            const SDL_FRect to{dstX[col], dstY[row], dstX[col + 1] - dstX[col],
                               dstY[row + 1] - dstY[row]};
            // Empty pieces must be skipped: a source width of 0 would later be read as the whole
            // texture.
            if (src.w > 0 && src.h > 0 && to.w > 0 && to.h > 0) record(tex->texture, &src, to, c);
        }
    }
}

// Draws an image's filled part: from the left for a horizontal fill, otherwise from the bottom.
// Without a usable texture it falls back to a plain rectangle in the image's colour. warmUp passes
// no memo, and the cache is then asked by name.
void Renderer::drawImage(const Image& image, const ScreenRect& r, float alpha, float scale,
                         ImageMemo* memo) {
    Color c = image.color;
    c.a *= alpha;
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    const float f = image.fill == FillMethod::None ? 1.0f : image.fillAmount();
    if (f <= 0) return;
    const bool horizontal = image.fill == FillMethod::Horizontal;
    ScreenRect part = r;
    (horizontal ? part.w : part.h) *= f;
    const std::string& name = image.sprite.name;
    if (name.empty()) return fill(toSdl(part), c);
    const TextureCache::Slicing* slicing =
        memo ? cache_.slicing(memo->slicing, name) : cache_.slicing(name);
    if (slicing) {
        // A sliced sprite is laid out over the whole rect and seen through its filled part.
        if (f < 1 && !clipTo(part)) return;
        drawSliced(name, *slicing, toSdl(r), c, scale, memo ? &memo->sprite : nullptr);
        if (f < 1) unclip();
        return;
    }
    // The texture is requested for the whole rectangle, so a bar that fills up asks for the same
    // size throughout and only the part copied changes.
    const SDL_FRect whole = snap(toSdl(r));
    const TextureCache::Texture* tex = memo ? cache_.sprite(memo->sprite, name, whole.w, whole.h)
                                            : cache_.sprite(name, whole.w, whole.h);
    if (!tex) return fill(toSdl(part), c);
    SDL_Rect src{0, 0, tex->w, tex->h};
    if (horizontal) {
        src.w = static_cast<int>(std::lround(static_cast<float>(tex->w) * f));
    } else {
        // With a fill of 0.25 and a texture 64 high, 16 rows are copied starting at row 48, as
        // texture rows count from the top.
        src.h = static_cast<int>(std::lround(static_cast<float>(tex->h) * f));
        src.y = tex->h - src.h;  // the bottom part
    }
    const SDL_FRect dst = snap(toSdl(part));
    // A sliver that rounds to nothing is dropped here, since a source width of 0 stands for the
    // whole texture.
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    record(tex->texture, &src, dst, c);
}

// Draws wrapped text, aligned across the box and centred in its height. Text larger than the box
// is still drawn in full, and is noted in overflows_.
void Renderer::drawText(const Text& text, const ScreenRect& r, float alpha, float scale,
                        TextureCache::TextMemo* memo) {
    Color c = text.color;
    c.a *= alpha;
    const int px = static_cast<int>(std::lround(text.fontSize * scale));
    if (c.a <= 0 || px < 1 || text.text.empty()) return;
    // Widths below one pixel turn wrapping off by passing 0.
    const int wrap = r.w >= 1 ? static_cast<int>(r.w) : 0;
    const TextureCache::Texture* tex =
        memo ? cache_.text(*memo, text.text, px, text.bold, wrap, text.align)
             : cache_.text(text.text, px, text.bold, wrap, text.align);
    if (!tex) return;
    // A pixel of slack either way: the box is placed in fractions, the words in whole pixels.
    if (static_cast<float>(tex->w) > r.w + 1 || static_cast<float>(tex->h) > r.h + 1)
        overflows_.push_back({text.object().name(), text.text, tex->w, tex->h, r.w, r.h});
    float x = r.x + (r.w - static_cast<float>(tex->w)) / 2;
    if (text.align == TextAlign::Left) x = r.x;
    if (text.align == TextAlign::Right) x = r.x + r.w - static_cast<float>(tex->w);
    // On a screen 600 high, a box with y = 100 and h = 50 has its middle 475 from the top, so text
    // 20 high starts at 465.
    const float top = screenH_ - (r.y + r.h / 2) - static_cast<float>(tex->h) / 2;
    // Whole pixels keep the glyphs as sharp as they were rendered.
    const SDL_FRect dst{std::round(x), std::round(top), static_cast<float>(tex->w),
                        static_cast<float>(tex->h)};
    copy(tex->texture, dst, c);
}

// Draws a text box with its border, text or placeholder, and caret. The object must have a live
// TextInput; drawUi calls this only for items listed with one.
void Renderer::drawInput(const Object& o, const ScreenRect& r, float alpha, float scale) {
    const TextInput& input = *live<TextInput>(o);
    const SDL_FRect box = toSdl(r);
    if (box.w <= 0 || box.h <= 0) return;
    const bool focused = input.focused();
    auto faded = [alpha](Color c) {
        c.a *= alpha;
        return c;
    };
    // Never thinner than a pixel, however small the canvas. The caret uses the same width.
    const float line = std::max(1.0f, std::round(3 * scale));
    fill(box, faded(kInputBox));
    const Color border = faded(focused ? kInputFocusBorder : kInputBorder);
    fill({box.x, box.y, box.w, line}, border);
    fill({box.x, box.y + box.h - line, box.w, line}, border);
    fill({box.x, box.y, line, box.h}, border);
    fill({box.x + box.w - line, box.y, line, box.h}, border);

    const int px = static_cast<int>(std::lround(input.fontSize * scale));
    TTF_Font* font = cache_.font(px, false);
    if (!font) return;
    const FontApi& ttf = *cache_.fonts();  // there since a font opened
    const float pad = kInputPadding * scale;
    const ScreenRect inner{r.x + pad, r.y + pad / 2, r.w - 2 * pad, r.h - pad};
    const int innerW = static_cast<int>(inner.w);
    if (innerW < 1 || !clipTo(inner)) return;

    // What a phone's keyboard is still composing shows after the text, as it will be typed.
    const std::string typed = focused ? input.text + engine_.input().composition() : input.text;
    const bool empty = typed.empty();
    std::string shown = empty ? input.placeholder : typed;
    // A single-line input shows newlines as spaces; the stored text is not changed.
    if (!input.multiline) std::replace(shown.begin(), shown.end(), '\n', ' ');
    const std::vector<std::string> lines =
        input.multiline ? wrapLines(ttf, font, shown, innerW) : std::vector<std::string>{shown};
    const float skip = static_cast<float>(ttf.fontLineSkip(font));
    const float height = static_cast<float>(ttf.fontHeight(font));
    const float innerTop = screenH_ - inner.y - inner.h;
    const float total = skip * static_cast<float>(lines.size());

    float x = inner.x;
    float y = innerTop;
    if (!input.multiline) {
        y = box.y + (box.h - height) / 2;
        const float w = static_cast<float>(textWidth(ttf, font, lines.front()));
        // Scrolls so that the end of the text, where the caret sits, stays in view: text 140 wide
        // in an inner width of 100 starts 40 to the left. Without focus the beginning shows.
        if (focused && !empty && w > inner.w) x = inner.x + inner.w - w;
    } else if (focused && total > inner.h) {
        // Too many lines are aligned to the bottom for the same reason, and the clip hides those
        // above.
        y = innerTop + inner.h - total;
    }
    const Color ink = faded(empty ? kPlaceholder : input.color);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The lines are already wrapped, so wrapping is off. Each line's place comes from its
        // index, so one without a texture still leaves its gap.
        const TextureCache::Texture* tex = cache_.text(lines[i], px, false, 0, TextAlign::Left);
        if (!tex) continue;
        const float top = y + skip * static_cast<float>(i);
        copy(tex->texture,
             {std::round(x), std::round(top), static_cast<float>(tex->w),
              static_cast<float>(tex->h)},
             ink);
    }
    // Shown for frames 0 to 29, hidden for 30 to 59, and so on. It sits after the last line, or at
    // the start when only the placeholder shows.
    if (focused && (engine_.time().frame() / kCaretBlinkFrames) % 2 == 0) {
        const float caretX =
            x + (empty ? 0.0f : static_cast<float>(textWidth(ttf, font, lines.back())));
        const float caretY = empty ? y : y + skip * static_cast<float>(lines.size() - 1);
        fill({std::round(caretX), std::round(caretY), line, height}, faded(input.color));
    }
    unclip();
}

// Saves the renderer's current pixels as a PNG. The picture goes to a temporary file that is then
// renamed, so a failed write leaves an existing file at path as it was. Failures are logged and
// return false.
bool Renderer::savePng(const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) {
        engine_.log().write("Cannot save " + path + ": " + SDL_GetError());
        return false;
    }
    std::string missing;
    const ImageApi* img = imageApi(&missing);
    if (!img) {
        engine_.log().write("Cannot save " + path + ": " + missing);
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = shot && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                           shot->pitch) == 0;
    const std::string temporary = path + ".tmp";
    ok = ok && img->savePng(shot, temporary.c_str()) == 0;
    // The reason is taken at once, before later calls can replace SDL's error text or errno.
    std::string why = ok ? "" : SDL_GetError();
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        engine_.log().write("Cannot save " + path + ": " + why);
        std::remove(temporary.c_str());
    }
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
