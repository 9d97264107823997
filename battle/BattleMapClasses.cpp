/*
 * Registers the two behaviours of the battle map together with the fields that each exposes by
 * name.
 */
#include "battle/BattleMapClasses.h"

#include "battle/BattleMap.h"
#include "battle/LevelElements.h"
#include "engine/Registry.h"
#include "engine/UiWidgets.h"

namespace battle {

void registerBattleMapClasses(engine::Registry& registry) {
    // The whole levelNumberTexts array goes under the one name "TextLevel01", which differs from
    // the member's own name.
    registry.add<BattleMap>("BattleMap")
        .field("TextLevel01", &BattleMap::levelNumberTexts)
        .field("message", &BattleMap::message)
        .field("messageSeconds", &BattleMap::messageSeconds);
    registry.add<LevelElements>("LevelElements")
        .field("caption", &LevelElements::caption)
        .field("advice", &LevelElements::advice)
        .field("places", &LevelElements::places);
}

}  // namespace battle
