#pragma once

#include "engine/Camera.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class Object;
class Button;
class TextInput;

// A rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

// Lays out the UI on the screen and routes the pointer: to the topmost button or text input
// under it, else to the collider under it in the main camera's view.
class Ui {
  public:
    explicit Ui(Engine& engine) : engine_(engine) {}

    CanvasMapping mapping() const;
    // Where a widget is on the screen (its parents' rectangles first, then its own).
    ScreenRect rectOf(const Object& object) const;
    Camera* mainCamera() const;
    // The screen point a finger would press to hit this object (widget or collider).
    bool screenPointOf(const Object& object, Vec2* out) const;
    TextInput* focusedInput() const { return focused_; }
    // Puts text into a text input as typing would (line breaks only where multiline).
    static void type(TextInput& input, const std::string& utf8);

    // --- called by the engine ---
    void dispatchPointer();
    void sceneLoaded();
    void forget(const Object& object);

  private:
    Object* widgetAt(Vec2 p) const;
    Object* colliderAt(Vec2 p) const;
    void focus(TextInput* input);

    Engine& engine_;
    Object* pressedWidget_ = nullptr;
    Object* pressedCollider_ = nullptr;
    TextInput* focused_ = nullptr;
};

}  // namespace engine
