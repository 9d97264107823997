/*
 * Lays pages out in a row and moves their common parent so that one of them is in view. A press
 * records where the parent was grabbed, a held finger drags it, and the release lets settle()
 * choose a page and glide() carry the parent there over the next frames. The chosen page lives in
 * the shared pageInView, which the dots and other map classes read, and positions holds the
 * parent's resting x for each page.
 */
#include "puzzle/PagedView.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Ui.h"

namespace puzzle {

namespace {

// A dot's look: on the dot itself, or on the first child that has one (a dot may draw off its
// own centre to balance an even row).
engine::SpriteRenderer* lookOf(engine::Object& dot) {
    if (auto* look = dot.get<engine::SpriteRenderer>()) return look;
    // The search goes depth first through deeper descendants too, and gives null when none has a
    // renderer.
    for (engine::Object* child : dot.children())
        if (auto* look = lookOf(*child)) return look;
    return nullptr;
}

}  // namespace

void PagedView::onStart() {
    moving = false;
    maxScreens = static_cast<std::int32_t>(objects.size());
    // The first page, unless the map asked for another one of this view's.
    pageInView = openOn >= 1 && openOn <= maxScreens ? openOn : 1;
    // A request serves one start; without this the next view to start would open on the same page.
    openOn = 0;
    positions.assign(objects.size(), 0.0f);
    layOutPages();
    if (objectsParent && pageInView > 1) {
        engine::Vec3 at = objectsParent->transform().position();
        at.x = positions[static_cast<std::size_t>(pageInView - 1)];
        objectsParent->transform().setPosition(at);
    }
    makeIndicators();
    refreshIndicators();
}

void PagedView::layOutPages() {
    currentPosition = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (engine::Object* page = objects[i])
            page->transform().setLocalPosition(
                {currentPosition, page->transform().position().y, 0});
        // The parent moves opposite to the page: with a spacing of 10, page 3 sits at 20 and rests
        // when the parent is at -20.
        positions[i] = -currentPosition;
        currentPosition += twoObjectsDistance;
    }
}

void PagedView::makeIndicators() {
    indicators.assign(objects.size(), nullptr);
    const float d = distanceBetweenIndicators;
    // With a distance of 2, three pages give w = 6 - 2 = 4 and dots at -2, 0, 2; four give w = 8
    // and dots at -4, -2, 0, 2.
    float w = static_cast<float>(maxScreens) * d;
    if (maxScreens % 2 == 1) w -= d;
    float x = -w / 2;
    for (std::size_t i = 0; i < indicators.size(); ++i, x += d) {
        // x advances in the loop header, so a dot that can't be made keeps its slot, which stays
        // null and is skipped when refreshing.
        if (indicatorPrefabRef.empty()) continue;
        engine::Object* dot = engine().instantiate(indicatorPrefabRef, positionIndicatorsParent);
        if (!dot) continue;
        const engine::Vec3 at = dot->transform().position();
        dot->transform().setPosition({x, at.y + kIndicatorRise, 0});
        indicators[i] = dot;
    }
}

void PagedView::refreshIndicators() {
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        if (!indicators[i]) continue;
        if (auto* look = lookOf(*indicators[i]))
            look->sprite =
                static_cast<std::int32_t>(i) + 1 == pageInView ? SelectedSpriteRef : blankSpriteRef;
    }
}

// Leaves *out untouched when there is no main camera, so test the result before using the point.
bool PagedView::pointerInWorld(engine::Vec3* out) const {
    const engine::Camera* camera = engine().ui().mainCamera();
    if (!camera) return false;
    const engine::Vec2 p = camera->screenToWorld(input().pointer(), engine().ui().mapping());
    *out =
        camera->plane == engine::Plane::XY ? engine::Vec3{p.x, p.y, 0} : engine::Vec3{p.x, 0, p.y};
    return true;
}

bool PagedView::oneFingerDown() const {
    const auto& touches = input().touches();
    if (touches.size() != 1) return false;
    const engine::TouchPhase phase = touches.front().phase;
    return phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved ||
           phase == engine::TouchPhase::Stationary;
}

void PagedView::onFrame() {
    if (!objectsParent) return;
    engine::Transform& parent = objectsParent->transform();
    engine::Vec3 pointer;
    const bool seen = pointerInWorld(&pointer);
    if (input().pressed()) {
        if (seen) {
            // Takes over y and z as well, since dragging changes x alone.
            targetPosition = parent.position();
            // Keeping the grab offset stops the page from jumping to the pointer on the first drag
            // frame.
            positionDiff = pointer - parent.position();
            moving = true;
            startingPosition = pointer.x;
        }
    } else if (input().released()) {
        if (moving && seen) {
            performLerp = true;
            settle();
        }
        // Cleared before the drag test below, so the glide begins in the frame of the release.
        moving = false;
    }
    if (moving && seen && oneFingerDown()) {
        targetPosition.x = pointer.x - positionDiff.x;
        parent.setPosition(targetPosition);
    } else if (performLerp) {
        glide();
    }
}

void PagedView::settle() {
    engine::Vec3 pointer;
    if (!pointerInWorld(&pointer)) return;
    // Positive when the pointer went left: from 3 to 1 is a swipe of 2, which turns to the next
    // page if minDistanceToScroll is below 2. A shorter swipe keeps the page and glides back.
    const float swipe = startingPosition - pointer.x;
    if (swipe > minDistanceToScroll) {
        if (pageInView < maxScreens) ++pageInView;
    } else if (swipe < -minDistanceToScroll) {
        if (pageInView >= 2) --pageInView;
    }
    refreshIndicators();
    targetPosition = objectsParent->transform().position();
    // A page number from another screen may lie outside this view's pages.
    if (pageInView >= 1 && pageInView <= maxScreens)
        targetPosition.x = positions[static_cast<std::size_t>(pageInView - 1)];
}

void PagedView::glide() {
    engine::Transform& parent = objectsParent->transform();
    engine::Vec3 at = parent.position();
    // A tenth of the way in every sixtieth of a second, whatever the screen's refresh rate.
    const float sixtieths = time().unscaledDeltaTime() * 60.0f;
    // At 30 frames a second sixtieths is 2 and the step is 1 - 0.81 = 0.19, the same as two steps
    // at 60: 0.1 + 0.09.
    at.x += (targetPosition.x - at.x) * (1.0f - std::pow(0.9f, sixtieths));
    parent.setPosition(at);
    // Each step covers just a share of what is left, so the last stretch is snapped to end the
    // glide.
    if (std::fabs(at.x - targetPosition.x) < 0.1f) {
        performLerp = false;
        parent.setPosition(targetPosition);
    }
}

}  // namespace puzzle
