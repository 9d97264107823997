#include "battle/SecondBattleManager.h"

#include "engine/Assets.h"
#include "engine/Engine.h"

namespace battle {

void SecondBattleManager::onCreate() {
    levels = loadLevelTable(engine().assets().root());
    guns = loadGunCatalogue(engine().assets().root());
    for (const auto& e : levels.errors)
        log(e);
    for (const auto& e : guns.errors)
        log(e);
    tmp_Level1 = levels.level(1) ? *levels.level(1) : LevelRecord{};
    tmp_Level2 = levels.fallback();
    log("tmp_Level1.Gold " + std::to_string(tmp_Level1.Gold));
    log("tmp_Level2.Gold " + std::to_string(tmp_Level2.Gold));
    tmpLevel = tmp_Level2;
    PlayingLevel(SelectLevel);
    log("PlayingLevel: " + std::to_string(SelectLevel));
    log("tmpLevel.Gold " + std::to_string(tmpLevel.Gold));
}

void SecondBattleManager::PlayingLevel(int Level) {
    copyLevel(levels, Level, tmpLevel);
}

}  // namespace battle
