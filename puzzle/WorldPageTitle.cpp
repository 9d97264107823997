/*
 * Rewrites the title each frame through engine::trf; text is static, so the instance started last
 * supplies it.
 */
#include "puzzle/WorldPageTitle.h"

#include <string>

#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"
#include "puzzle/PagedView.h"

namespace puzzle {

void WorldPageTitle::onStart() {
    text = object().get<engine::Text>();
}

void WorldPageTitle::onFrame() {
    if (text) text->text = engine::trf("WORLD %d", PagedView::pageInView);
}

}  // namespace puzzle
