/*
 * Turns the progress stored for the scene in SceneMode into opened level buttons and keeps the
 * page's numbers current. onStart reads the progress once and has open enable each button's
 * collider and swap its sprite. onFrame does not depend on that; it follows ScrollViewScript's
 * current page.
 */
#include "puzzle/StartMap.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/Colliders.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "puzzle/ManagerLevel.h"
#include "puzzle/ProgressFile.h"
#include "puzzle/ScrollViewScript.h"
#include "shell/LevelName.h"
#include "shell/Move_To_Scene.h"

namespace puzzle {

void StartMap::onStart() {
    chekrun = 1;
    const std::int64_t stored = readProgress(engine(), shell::Move_To_Scene::SceneMode);
    // The stored number is the next level to play: 4 gives three won levels in Blue and Level_4 in
    // BlueLight. The upper clamp keeps the loop to 100 lookups, however large the number is.
    tmp_CountLevel =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(stored - 1, -1, kLastButton));
    for (i = 1; i <= tmp_CountLevel; ++i)
        open(i, Blue);
    open(tmp_CountLevel + 1, BlueLight);
    // Play starts this world's next level until a button says otherwise; a level chosen on
    // another world's map may be locked here.
    ManagerLevel::SelectLevel = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(stored, 1, std::numeric_limits<std::int32_t>::max()));
}

void StartMap::open(std::int32_t level, const engine::SpriteRef& look) {
    tmpStart = find("Level_" + std::to_string(level));
    if (!tmpStart) return;
    if (auto* box = tmpStart->get<engine::BoxCollider>()) box->setEnabled(true);
    if (auto* sprite = tmpStart->get<engine::SpriteRenderer>()) sprite->sprite = look;
}

void StartMap::onFrame() {
    const std::int32_t page = ScrollViewScript::currentScreenNum;
    if (page < 1 || page > kLastButton / kButtonsPerPage) return;
    // Page 2 gives first = 20, so slots 1 to 20 take the numbers 21 to 40; slot 0 is not used.
    const std::int32_t first = (page - 1) * kButtonsPerPage;
    for (std::int32_t k = 1; k <= kButtonsPerPage; ++k) {
        engine::Text* number = TextLevel01[static_cast<std::size_t>(k)];
        if (!number) continue;
        number->text = shell::levelNumberText(first + k);
    }
}

}  // namespace puzzle
