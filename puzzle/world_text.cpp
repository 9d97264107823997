/*
 * Writes the current page number into the title each frame; the static text belongs to the last
 * started instance.
 */
#include "puzzle/world_text.h"

#include <string>

#include "engine/Object.h"
#include "engine/UiWidgets.h"
#include "puzzle/ScrollViewScript.h"

namespace puzzle {

void world_text::onStart() {
    text = object().get<engine::Text>();
}

void world_text::onFrame() {
    if (text) text->text = "WORLD " + std::to_string(ScrollViewScript::currentScreenNum);
}

}  // namespace puzzle
