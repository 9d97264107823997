/*
 * Slides a UI rectangle by the distance of the paged view's parent from the resting place of the
 * page in view, converted from world to canvas units.
 */
#include "puzzle/PageFollower.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "puzzle/PagedView.h"

namespace puzzle {

void PageFollower::onStart() {
    if (auto* rect = object().get<engine::UiRect>()) home_ = rect->position;
}

void PageFollower::onFrame() {
    auto* rect = object().get<engine::UiRect>();
    const engine::Camera* camera = engine().ui().mainCamera();
    if (!rect || !view || !view->objectsParent || !camera || camera->size <= 0) return;
    const int page = PagedView::pageInView;
    // pageInView is shared between views, and positions is empty until the view has started, so
    // the index needs checking.
    if (page < 1 || page > static_cast<int>(view->positions.size())) return;
    const float rest = view->positions[static_cast<std::size_t>(page - 1)];
    const float offset = view->objectsParent->transform().position().x - rest;
    // The camera spans 2 * size world units in height: at size 5 one unit is a tenth of kHeight.
    const float canvasPerUnit = engine::CanvasMapping::kHeight / (2 * camera->size);
    rect->position = {home_.x + offset * canvasPerUnit, home_.y};
}

}  // namespace puzzle
