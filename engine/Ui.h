#pragma once

#include <vector>

#include "engine/Camera.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class Object;
class Button;
class Overlay;
class TextInput;
class UiRect;

// A rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
    bool operator==(const ScreenRect&) const = default;
};

// Lays out the UI on the screen and routes the pointer. A press goes to the topmost element
// under it that takes presses (a live button, text input, or image with `hitTest`) and to
// nothing under that; a press on none of them goes to the game: the collider under it in the
// main camera's view, and behaviours reading Input. While an Overlay is live, every press is
// the UI's and only the overlay's own elements are hit.
class Ui {
  public:
    explicit Ui(Engine& engine) : engine_(engine) {}

    CanvasMapping mapping() const;
    // Where a widget is on the screen (its parents' rectangles first, then its own). One that
    // covers the whole canvas covers the whole screen, beyond the canvas.
    ScreenRect rectOf(const Object& object) const;
    // Where it is laid out: the same, but one that covers the canvas is the canvas its children
    // keep to.
    ScreenRect layoutOf(const Object& object) const;
    // The steps of those: the layout of an object with the layout r (none: its parent's) inside
    // its parent's, the whole canvas (the layout of an object whose parent has none), and the
    // rect drawn for a layout of an object with a UiRect (the whole screen for one covering
    // the canvas).
    static ScreenRect placeIn(const ScreenRect& parent, const Object& object, const UiRect* r,
                              const CanvasMapping& m);
    static ScreenRect canvasRect(const CanvasMapping& m);
    static ScreenRect reachScreen(const ScreenRect& layout, const CanvasMapping& m, Vec2 screen);
    Camera* mainCamera() const;
    // The screen point a finger would press to hit this object (widget or collider).
    bool screenPointOf(const Object& object, Vec2* out) const;
    TextInput* focusedInput() const { return focused_; }
    // The element a press at p lands on, as above; null when the press goes to the game.
    Object* hitAt(Vec2 p) const;
    // True while a full-screen overlay covers the game.
    bool covered() const { return !overlays_.empty(); }
    // Puts text into a text input as typing would (line breaks only where multiline); bytes
    // that are not UTF-8 go in as U+FFFD (engine/Utf8.h).
    static void type(TextInput& input, const std::string& typed);
    // The collider under a screen point in the main camera's view, as a press there finds it.
    Object* colliderAt(Vec2 p) const;

  private:
    // The engine routes presses, scene loads and removals here, an overlay its coming and going.
    friend class Engine;
    friend class Overlay;
    void dispatchPointer();
    void sceneLoaded();
    void forget(const Object& object);
    // At every press, before the frame's hooks: true when the UI takes it.
    bool takePress(Vec2 p, bool pointer);
    void cover(Overlay& overlay, bool on);

    bool insideOverlay(const Object& object) const;
    void focus(TextInput* input);

    Engine& engine_;
    Object* pressTarget_ = nullptr;  // the widget the pointer's press landed on
    Object* pressedWidget_ = nullptr;
    Object* pressedCollider_ = nullptr;
    TextInput* focused_ = nullptr;
    std::vector<Overlay*> overlays_;  // live overlays, newest last
};

}  // namespace engine
