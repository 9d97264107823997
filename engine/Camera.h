#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Where the reference canvas (1080 x 1920) sits on a screen of any size: scaled to fit,
// centred. Screen pixels have their origin at the bottom-left, y up.
struct CanvasMapping {
    float scale = 1;
    Vec2 offset;
    Vec2 screen{1080, 1920};
    static constexpr float kWidth = 1080, kHeight = 1920;
    static CanvasMapping forScreen(Vec2 screen);
    Vec2 canvasToScreen(Vec2 c) const { return {offset.x + c.x * scale, offset.y + c.y * scale}; }
    Vec2 screenToCanvas(Vec2 s) const {
        return {(s.x - offset.x) / scale, (s.y - offset.y) / scale};
    }
};

// An orthographic camera looking at the x-y plane (battle) or down at the x-z plane (puzzle).
// `size` is half the height of the canvas in world units; the camera's position is the centre.
class Camera : public Component {
  public:
    float size = 5;
    Plane plane = Plane::XY;
    Color background{0.08f, 0.09f, 0.13f, 1};

    // World point in the camera's plane (x-y, or x-z as (x, z)).
    Vec2 screenToWorld(Vec2 screenPixel, const CanvasMapping& m) const;
    Vec2 worldToScreen(Vec2 planePoint, const CanvasMapping& m) const;
    float pixelsPerUnit(const CanvasMapping& m) const {
        return CanvasMapping::kHeight * m.scale / (2 * size);
    }
    // The camera's centre in its plane.
    Vec2 centre() const;
};

}  // namespace engine
