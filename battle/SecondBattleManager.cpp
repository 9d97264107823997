/*
 * Loads the level table and gun catalogue, logs the errors of both, and fills static level records
 * that outlive the behaviour.
 */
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
    // Without a level 1 the record is default-constructed, so nothing null is dereferenced.
    firstLevel = levels.level(1) ? *levels.level(1) : LevelRecord{};
    secondLevel = levels.fallback();
    log("tmp_Level1.Gold " + std::to_string(firstLevel.Gold));
    log("tmp_Level2.Gold " + std::to_string(secondLevel.Gold));
    // Set before PlayingLevel, so the fallback's values stay wherever copyLevel writes nothing.
    workingLevel = secondLevel;
    PlayingLevel(selectedLevel);
    log("PlayingLevel: " + std::to_string(selectedLevel));
    log("tmpLevel.Gold " + std::to_string(workingLevel.Gold));
}

void SecondBattleManager::PlayingLevel(int Level) {
    copyLevel(levels, Level, workingLevel);
}

}  // namespace battle
