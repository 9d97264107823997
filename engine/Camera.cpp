/*
 * Converts between screen pixels and world units, scaling about the screen's centre so that the
 * two camera conversions undo each other.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Object.h"

namespace engine {

CanvasMapping CanvasMapping::forScreen(Vec2 screen) {
    CanvasMapping m;
    m.screen = screen;
    // The smaller ratio makes the whole canvas fit: 1080 x 2400 gives scale 1 and offset (0, 240).
    m.scale = std::min(screen.x / kWidth, screen.y / kHeight);
    // A screen without area would otherwise lead to division by zero.
    if (m.scale <= 0) m.scale = 1;
    m.offset = {(screen.x - kWidth * m.scale) / 2, (screen.y - kHeight * m.scale) / 2};
    return m;
}

Vec2 Camera::centre() const {
    const Vec3 p = object().transform().position();
    return plane == Plane::XY ? Vec2{p.x, p.y} : Vec2{p.x, p.z};
}

Vec2 Camera::screenToWorld(Vec2 s, const CanvasMapping& m) const {
    const float ppu = pixelsPerUnit(m);
    const Vec2 c = centre();
    return {c.x + (s.x - m.screen.x / 2) / ppu, c.y + (s.y - m.screen.y / 2) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 w, const CanvasMapping& m) const {
    const float ppu = pixelsPerUnit(m);
    const Vec2 c = centre();
    return {m.screen.x / 2 + (w.x - c.x) * ppu, m.screen.y / 2 + (w.y - c.y) * ppu};
}

}  // namespace engine
