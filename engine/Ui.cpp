/*
 * Places widgets in screen pixels and turns presses, releases and typing into clicks, focus and
 * Behaviour hooks. A press comes in two steps: takePress notes the widget it landed on, and
 * dispatchPointer later adopts that target or looks for a collider, follows the gesture to its
 * release and then feeds typing to the focused field. Overlays report through cover, which updates
 * the input block and the held clocks together. Objects are held as plain pointers, so forget and
 * sceneLoaded have to clear them before they go stale.
 */
#include "engine/Ui.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/UiWidgets.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

// Liveness is tested just before each call, so a behaviour switched off by an earlier one's hook
// is skipped.
template <class Hook>
void tellBehaviours(Object& o, Hook hook) {
    for (Behaviour* b : o.getAll<Behaviour>())
        if (b->isLive() && b->started()) (b->*hook)();
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts once.
std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

CanvasMapping Ui::mapping() const {
    return CanvasMapping::forScreen(engine_.input().screenSize());
}

ScreenRect Ui::canvasRect(const CanvasMapping& m) {
    return {m.offset.x, m.offset.y, CanvasMapping::kWidth * m.scale,
            CanvasMapping::kHeight * m.scale};
}

ScreenRect Ui::reachScreen(const ScreenRect& r, const CanvasMapping& m, Vec2 screen) {
    // A widget that covers the whole 9:16 canvas (a background, a panel's backdrop) covers the
    // whole screen, also where a taller or wider screen reaches past the canvas; what it holds
    // keeps to the canvas.
    const float w = CanvasMapping::kWidth * m.scale, h = CanvasMapping::kHeight * m.scale;
    // Half a pixel of tolerance, so that float rounding in the layout does not stop a full-canvas
    // widget from being recognised.
    constexpr float kSlack = 0.5f;
    if (r.x <= m.offset.x + kSlack && r.y <= m.offset.y + kSlack &&
        r.x + r.w >= m.offset.x + w - kSlack && r.y + r.h >= m.offset.y + h - kSlack) {
        // With scale 1 and offset (0, 240) on a 1080 x 2400 screen, the canvas rect (0, 240, 1080,
        // 1920) becomes (0, 0, 1080, 2400). The min and max keep a widget that already reaches
        // past the screen from being cut down to it.
        return {std::min(r.x, 0.0f), std::min(r.y, 0.0f),
                std::max(r.x + r.w, screen.x) - std::min(r.x, 0.0f),
                std::max(r.y + r.h, screen.y) - std::min(r.y, 0.0f)};
    }
    return r;
}

ScreenRect Ui::rectOf(const Object& object) const {
    const ScreenRect r = layoutOf(object);
    if (!object.get<UiRect>()) return r;
    return reachScreen(r, mapping(), engine_.input().screenSize());
}

ScreenRect Ui::layoutOf(const Object& object) const {
    const CanvasMapping m = mapping();
    ScreenRect parent = canvasRect(m);
    // Only the direct parent counts: under a parent without a UiRect the object is laid out on the
    // whole canvas. The recursion uses layoutOf, not rectOf, so a backdrop widened to the screen
    // does not move its children.
    if (object.parent() && object.parent()->get<UiRect>()) parent = layoutOf(*object.parent());
    return placeIn(parent, object, object.get<UiRect>(), m);
}

ScreenRect Ui::placeIn(const ScreenRect& parent, const Object& object, const UiRect* r,
                       const CanvasMapping& m) {
    // Stretching ignores anchor, pivot, position, size and local scale alike.
    if (!r || r->stretch) return parent;
    // In a 1080 x 1920 parent at (0, 0) with mapping scale 1, a default 100 x 100 widget has its
    // anchor at (540, 960) and its corner at (490, 910). Local scale resizes the widget around its
    // pivot but leaves the position offset alone.
    const Vec3 scale = object.transform().localScale();
    const float w = r->size.x * m.scale * scale.x, h = r->size.y * m.scale * scale.y;
    const float ax = parent.x + r->anchor.x * parent.w, ay = parent.y + r->anchor.y * parent.h;
    return {ax + r->position.x * m.scale - r->pivot.x * w,
            ay + r->position.y * m.scale - r->pivot.y * h, w, h};
}

Camera* Ui::mainCamera() const {
    return engine_.findComponent<Camera>();
}

bool Ui::screenPointOf(const Object& object, Vec2* out) const {
    if (object.get<UiRect>()) {
        *out = rectOf(object).centre();
        return true;
    }
    const Camera* camera = mainCamera();
    // Here *out is left as it was, so callers must check the result first.
    if (!camera) return false;
    const Vec3 p = object.transform().position();
    *out = camera->worldToScreen(camera->plane == Plane::XY ? Vec2{p.x, p.y} : Vec2{p.x, p.z},
                                 mapping());
    return true;
}

Object* Ui::hitAt(Vec2 p) const {
    const auto& objects = engine_.objects();
    // Drawn in creation order, so the last one made is on top.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        Object& o = **it;
        if (!o.activeInHierarchy() || o.removed()) continue;
        const Button* b = o.get<Button>();
        const TextInput* t = o.get<TextInput>();
        const Image* i = o.get<Image>();
        // A button that is not interactable still takes the press, and so shields what lies under
        // it; interactable is only looked at on release.
        if (!(b && b->isLive()) && !(t && t->isLive()) && !(i && i->hitTest && i->isLive()))
            continue;
        if (covered() && !insideOverlay(o)) continue;
        if (rectOf(o).contains(p)) return &o;
    }
    return nullptr;
}

// Only the newest overlay counts, so widgets of an older one beneath it are blocked too. The walk
// starts at the object itself, which makes the overlay's own object part of it.
bool Ui::insideOverlay(const Object& object) const {
    if (overlays_.empty()) return false;
    const Object& top = overlays_.back()->object();
    for (const Object* o = &object; o; o = o->parent())
        if (o == &top) return true;
    return false;
}

bool Ui::takePress(Vec2 p, bool pointer) {
    Object* hit = hitAt(p);
    if (pointer) {
        // An image with hitTest takes the press but has nothing to do on release, so it leaves no
        // target.
        const bool widget = hit && ((hit->get<Button>() && hit->get<Button>()->isLive()) ||
                                    (hit->get<TextInput>() && hit->get<TextInput>()->isLive()));
        pressTarget_ = widget ? hit : nullptr;
    }
    return hit || covered();
}

void Ui::cover(Overlay& overlay, bool on) {
    // Erasing first keeps an overlay from being listed twice and moves one that goes live again to
    // the newest place.
    std::erase(overlays_, &overlay);
    if (on) overlays_.push_back(&overlay);
    engine_.input().covered_ = covered();
    // Set from the list's size rather than counted up and down, so the clocks run again exactly
    // when the last overlay has gone.
    engine_.time().holds_ = static_cast<int>(overlays_.size());
}

void Overlay::onLiveChanged(bool live) {
    engine().ui().cover(*this, live);
}

Object* Ui::colliderAt(Vec2 p) const {
    const Camera* camera = mainCamera();
    if (!camera) return nullptr;
    return engine_.physics().pick(camera->screenToWorld(p, mapping()), camera->plane);
}

void Ui::focus(TextInput* input) {
    // Moving the focus drops half-composed text, so it does not carry over to the next field.
    if (focused_ != input) engine_.input().setComposition("");
    if (focused_) focused_->focused_ = false;
    focused_ = input;
    if (focused_) focused_->focused_ = true;
}

void Ui::type(TextInput& input, const std::string& typed) {
    // What is typed is UTF-8 from here on: what the field shows is what is sent or kept.
    const std::string utf8 = validUtf8(typed);
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the length, which holds only because validUtf8 has already
        // replaced every broken sequence.
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::string cp = utf8.substr(i, len);
        i += len;
        if ((cp == "\n" || cp == "\r") && !input.multiline) continue;
        if (cp == "\r") cp = "\n";
        // Checked before each code point: with maxLength 3 and "ab" in the field, typing "éz" adds
        // "é" and stops at "z". Text that is already longer is not cut.
        if (input.maxLength > 0 &&
            codePoints(input.text) >= static_cast<std::size_t>(input.maxLength))
            break;
        input.text += cp;
    }
}

void Ui::dispatchPointer() {
    Input& in = engine_.input();
    const Vec2 p = in.anyPointer();
    if (in.anyPressed()) {
        // The press was given to the UI or to the game when it came in, at the frame's start.
        pressedWidget_ = in.uiGesture() ? pressTarget_ : nullptr;
        pressedCollider_ = nullptr;
        // A press anywhere but on the focused field takes its focus away at once, before any
        // release.
        if (focused_ && (!pressedWidget_ || pressedWidget_->get<TextInput>() != focused_))
            focus(nullptr);
        if (!in.uiGesture()) {
            pressedCollider_ = colliderAt(p);
            if (pressedCollider_) tellBehaviours(*pressedCollider_, &Behaviour::onPointerPressed);
        }
    }
    pressTarget_ = nullptr;
    // A collider's gesture goes quiet while an overlay covers the game.
    if (pressedCollider_ && covered()) pressedCollider_ = nullptr;
    // The release frame also sends a drag, so onPointerDragged comes before onPointerReleased.
    if (pressedCollider_ && (in.anyHeld() || in.anyReleased()))
        tellBehaviours(*pressedCollider_, &Behaviour::onPointerDragged);
    if (in.anyReleased()) {
        if (Object* w = pressedWidget_) {
            // A click needs the release over the same widget, still active and not shut off by an
            // overlay that appeared during the press.
            if (w->activeInHierarchy() && rectOf(*w).contains(p) &&
                (!covered() || insideOverlay(*w))) {
                if (auto* b = w->get<Button>(); b && b->isLive() && b->interactable) {
                    const auto bindings = b->onClick;  // a handler may change the button
                    for (const auto& binding : bindings)
                        engine_.callHandler(binding);
                } else if (auto* t = w->get<TextInput>(); t && t->isLive()) {
                    focus(t);
                }
            }
        }
        if (pressedCollider_) tellBehaviours(*pressedCollider_, &Behaviour::onPointerReleased);
        pressedWidget_ = nullptr;
        pressedCollider_ = nullptr;
    }
    if (focused_ && focused_->isLive() && (!covered() || insideOverlay(focused_->object()))) {
        // In the order they came: "one", Enter, "two" is two lines, whatever frame they share.
        for (const Input::Typed& t : in.anyTyping()) {
            // Enter in a single-line field drops the focus, and the rest of this frame's typing
            // goes with it.
            if (!focused_) break;
            if (!t.isKey) {
                type(*focused_, t.text);
            } else if (t.key == Key::Backspace && !focused_->text.empty()) {
                std::string& s = focused_->text;
                std::size_t cut = s.size() - 1;
                // Steps back over continuation bytes to remove a whole code point: in "aé" (61 C3
                // A9) cut goes from 2 to 1, leaving "a".
                while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
                    --cut;
                s.erase(cut);
            } else if (t.key == Key::Enter) {
                if (focused_->multiline) {
                    // Goes through type so that maxLength holds for line breaks too.
                    type(*focused_, "\n");
                } else {
                    focus(nullptr);
                }
            }
        }
    }
}

void Ui::forget(const Object& object) {
    if (pressTarget_ == &object) pressTarget_ = nullptr;
    if (pressedWidget_ == &object) pressedWidget_ = nullptr;
    if (pressedCollider_ == &object) pressedCollider_ = nullptr;
    // focus(nullptr) writes to the field, so this must run while the object still exists.
    if (focused_ && &focused_->object() == &object) focus(nullptr);
}

// Assigns directly instead of calling focus, which would write to the old scene's field. The
// overlays are left alone, as they leave through cover.
void Ui::sceneLoaded() {
    pressTarget_ = pressedWidget_ = pressedCollider_ = nullptr;
    focused_ = nullptr;
}

}  // namespace engine
