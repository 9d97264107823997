#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Refs.h"

namespace engine {

// Places a UI widget on the 1080 x 1920 reference canvas: `anchor` is a point of the parent's
// rectangle (0..1 each way, from the bottom-left), `position` the offset of the widget's
// `pivot` from it in canvas units, `size` its size. With `stretch` it fills its parent.
class UiRect : public Component {
  public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
    bool stretch = false;
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
  public:
    std::string text;
    float fontSize = 48;  // canvas units
    Color color;
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

enum class FillMethod { None, Horizontal, Vertical };

// An image; with a fill method only the `fillAmount` (0..1) part of it is drawn. With `hitTest`
// it takes the presses that land on it, like a button that does nothing: a panel's backdrop
// keeps them from the buttons, colliders and swipes under it. Off by default, so that icons,
// bars and labels never swallow a press.
class Image : public Component {
  public:
    SpriteRef sprite;
    Color color;
    FillMethod fill = FillMethod::None;
    bool hitTest = false;
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }

  private:
    float fillAmount_ = 1;
};

// Calls its handlers when pressed and released over it while interactable.
class Button : public Component {
  public:
    bool interactable = true;
    std::vector<HandlerBinding> onClick;
};

// Covers the game as a full-screen ad does on a phone: while it is live the game gets no input
// (presses, touches, keys and typing reach only the UI under this object) and its scaled clocks
// stand still (fixed steps and physics, game and level time, timed routines and invocations).
// When it goes, both run on as they were, at the time scale the game had set.
class Overlay : public Component {
  protected:
    void onLiveChanged(bool live) override;
};

// A line (or with `multiline`, a box) the player types into.
class TextInput : public Component {
  public:
    std::string text;
    std::string placeholder;
    bool multiline = false;
    int maxLength = 0;  // 0: no limit, in code points
    float fontSize = 44;
    Color color{0.1f, 0.1f, 0.12f, 1};
    // The phone keyboard it asks for: "text" or "email" (no capitals, the e-mail layout).
    std::string keyboard = "text";
    bool focused() const { return focused_; }

  private:
    friend class Ui;
    bool focused_ = false;
};

}  // namespace engine
