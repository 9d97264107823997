/*
 * Sets the map's title once, at start, from the name of the world scene.
 */
#include "puzzle/MapWorldTitle.h"

#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"
#include "shell/WorldButtons.h"

namespace puzzle {

void MapWorldTitle::onStart() {
    const std::string& world = shell::WorldButtons::worldScene;
    // Skips a four-character prefix: "Main2" gives "2". Shorter names, an empty one included, give
    // "1".
    const std::string number = world.size() > 4 ? world.substr(4) : "1";
    if (auto* text = object().get<engine::Text>()) text->text = engine::trf("WORLD %s", number);
}

}  // namespace puzzle
