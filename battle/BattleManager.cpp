/*
 * Sets up a battle when its scene loads, raises bricks on a timer while it runs, and saves what a
 * win earned. Setup loads the tables and fills the shared battle state, which the other methods
 * then read and change. The level has to be in that state before bricks are placed, because
 * placing uses its layout and element counts. The reward methods are static and work from the
 * state's reward and the selected level: payWinReward makes one save, and settleWinReward is asked
 * again until that save has an answer.
 */
#include "battle/BattleManager.h"

#include <cmath>

#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "services/SecondAdsGlue.h"

namespace battle {

namespace {

// Element codes of the placing draw: 1 Fire, 2 Water, 3 Earth, 4 Wood, 5 Steel.
constexpr std::array<const char*, 5> kDrawElements = {"Fire", "Water", "Earth", "Wood", "Steel"};

// Points into the given record in kDrawElements order, so lowering a count through the array
// changes the record itself. The pointers hold only as long as the record does.
std::array<std::int32_t*, 5> drawCounts(LevelRecord& r) {
    return {&r.CountBM_Fire, &r.CountBM_Water, &r.CountBM_Earth, &r.CountBM_Wood, &r.CountBM_Steel};
}

}  // namespace

void BattleManager::onCreate() {
    BattleState& battle = battleState();
    battle.outcome = Outcome::Playing;
    // A combo belongs to one battle: "Play again" does not carry the last one's.
    battle.combo = 0;
    // The bottom banner (shown on the home screen and in the puzzle) would lie over the skill
    // tray: the battle plays without it, also when a load under way ends meanwhile, and the next
    // scene that shows banners asks for it again.
    services::SecondAdsGlue::KeepBannerHidden();
    levels = loadLevelTable(engine().assets().root());
    guns = loadGunCatalogue(engine().assets().root());
    for (const auto& e : levels.errors)
        log(e);
    for (const auto& e : guns.errors)
        log(e);

    // Defaults go in first, the fallback level and a Steel gun of tier 1 in every slot; the calls
    // below then put the player's selection and the chosen level over them. The selection is
    // loaded before armGunSlots and joinAutoGuns, which both depend on it.
    battle.level = levels.fallback();
    battle.guns.fill(*guns.kind("Steel", 1));
    loadGunSelection(engine());
    armGunSlots();
    PlayingLevel(selectedLevel);
    log("PlayingLevel" + std::to_string(selectedLevel));
    // Fresh records keep an earlier battle's values out of the cells, since placeBricks writes
    // only some fields of each.
    battle.cells.fill(BrickRecord{});
    placeBricks();
    // Read after PlayingLevel, so the interval is the chosen level's; the first rise comes one
    // full interval into the level.
    nextSpawn = spawnRate = battle.level.TimeUp;
    joinAutoGuns();
}

void BattleManager::joinAutoGuns() {
    // An automatic gun takes part while its slot is in use.
    const BattleState& battle = battleState();
    // Slot 0 has no automatic gun; slots 1 to 3 do, and a chosen tier of 0 marks a slot as unused.
    const std::pair<engine::ObjectRef*, std::int32_t> autoGuns[] = {
        {&autoGun1, battle.chosen[1].tier},
        {&autoGun2, battle.chosen[2].tier},
        {&autoGun3, battle.chosen[3].tier}};
    for (const auto& [gun, tier] : autoGuns)
        if (engine::Object* g = *gun) g->setActive(tier != 0);
}

void BattleManager::armGunSlots() {
    fillSelectedGuns(guns, battleState());
}

void BattleManager::PlayingLevel(int Level) {
    copyLevel(levels, Level, battleState().level);
}

// Draws among the elements that still have bricks left and returns a code from 1 to 5. How many
// are left of an element doesn't weigh in. With Fire 2, Water 0, Earth 3, Wood 1 and Steel 0,
// three elements are left; a draw of 2.2 rounds to 2, the second of them is Earth, and the result
// is 3.
int BattleManager::chooseElement() {
    auto counts = drawCounts(battleState().level);
    int left = 0;
    for (auto* c : counts)
        left += *c > 0 ? 1 : 0;
    // Rounding to the nearest, halves to even: the first and last elements left come up half as
    // often as those between them, as players have always had it.
    const auto drawn = static_cast<std::int32_t>(
        std::nearbyint(engine().random().range(1.0f, static_cast<float>(left))));
    std::int32_t seen = 0;
    for (std::size_t e = 0; e < counts.size(); ++e) {
        if (*counts[e] <= 0) continue;
        if (++seen == drawn) return static_cast<int>(e) + 1;
    }
    // Nothing left to draw: no element, and the cell keeps its record's.
    return 0;
}

engine::Object* BattleManager::placeBrick(int cell) {
    // Cells are numbered row by row: the remainder gives the column and the quotient the row.
    const engine::Vec2 at = {BattleState::columnX[static_cast<std::size_t>(cell % kColumns)],
                             BattleState::rowY[static_cast<std::size_t>(cell / kColumns)]};
    engine::Object* b = engine().instantiate(
        brick, engine::CloneArgs().at({at.x, at.y, 0}).tagged(BattleState::cellTag(cell)));
    if (!b) return nullptr;
    battleState().bricks[static_cast<std::size_t>(cell)] = b;
    return b;
}

// Uses up the element counts in the battle's own level record as it goes, so each brick's draw
// depends on those before it. Looks are given in a second pass, when every record has its element.
void BattleManager::placeBricks() {
    BattleState& battle = battleState();
    for (int cell = 0; cell < kCells; ++cell) {
        auto& record = battle.cells[static_cast<std::size_t>(cell)];
        // "None" marks an empty cell, which showElement and riseTick both pass over.
        if (battle.level.PositionBM[static_cast<std::size_t>(cell)] != 1) {
            record.Material = "None";
            continue;
        }
        placeBrick(cell);
        const int element = chooseElement();
        if (element >= 1 && element <= 5) {
            std::int32_t& count = *drawCounts(battle.level)[static_cast<std::size_t>(element - 1)];
            if (count > 0) {
                record.Material = kDrawElements[static_cast<std::size_t>(element - 1)];
                count -= 1;
            }
        }
        record.Defence = battle.level.Defence;
        record.HP = battle.level.HP;
    }
    for (int cell = 0; cell < kCells; ++cell)
        showElement(cell);
}

void BattleManager::showElement(int cell) {
    const auto& record = battleState().cells[static_cast<std::size_t>(cell)];
    engine::Object* b = battleState().bricks[static_cast<std::size_t>(cell)];
    if (record.Material == "None" || !b) return;
    auto* look = b->get<engine::SpriteRenderer>();
    if (!look) return;
    const auto e = elementIndex(record.Material);
    if (!e) return;
    // kElements order: Steel, Wood, Water, Fire, Earth.
    const engine::SpriteRef* sprites[] = {&steelLook, &woodLook, &waterLook, &fireLook, &earthLook};
    const engine::MaterialRef* materials[] = {&steelMaterial, &woodMaterial, &waterMaterial,
                                              &fireMaterial, &earthMaterial};
    // An empty reference leaves the sprite or material that the cloned brick came with.
    if (!sprites[*e]->empty()) look->sprite = *sprites[*e];
    if (!materials[*e]->empty()) look->material = *materials[*e];
}

void BattleManager::onFrame() {
    if (time().levelTime() > nextSpawn) riseTick();
}

void BattleManager::riseTick() {
    // Counted from the present time and not from the missed mark, so a long frame brings one rise
    // and not several in a row.
    nextSpawn = static_cast<float>(time().levelTime()) + spawnRate;
    auto& random = engine().random();
    std::array<std::int32_t, kColumns> rises{};
    // Each column has its own draw: 0.3 rounds to 0 and stays, 0.7 rounds to 1 and rises. A tick
    // may therefore move no column, or all of them.
    for (auto& draw : rises)
        draw = static_cast<std::int32_t>(std::nearbyint(random.range(0.0f, 1.0f)));
    BattleState& battle = battleState();
    for (int c = 0; c < kColumns; ++c) {
        if (rises[static_cast<std::size_t>(c)] != 1) continue;
        for (int cell = c; cell < kCells; cell += kColumns) {
            if (battle.cells[static_cast<std::size_t>(cell)].Material == "None") continue;
            engine::Object* b = battle.bricks[static_cast<std::size_t>(cell)];
            // The record can still name an element when its brick is gone, so the object is
            // checked as well.
            if (!b || b->removed()) continue;
            const engine::Vec3 p = b->transform().position();
            // Only the object moves. The brick keeps its cell number, so the record and the bricks
            // entry still belong to it.
            b->transform().setPosition({p.x, BattleState::risenY(p.y), 0});
        }
    }
}

void BattleManager::payWinReward(engine::Engine& engine) {
    engine::SaveSet save(engine);
    for (std::string_view file :
         {"BM_Score.txt", kGoldFile, "BM_Diamond.txt", "BM_Level.txt", "BM_Star"})
        writeRewardFile(engine, file, save);
    WinReward& reward = battleState().reward;
    reward.kept = save.commit("The win's rewards");
    // For a save still under way, kept is a first answer that settleWinReward may take back. A
    // ticket of 0 means there is nothing to wait for.
    reward.saving = reward.kept ? save.ticket() : 0;
}

bool BattleManager::settleWinReward(engine::Engine& engine) {
    WinReward& reward = battleState().reward;
    if (reward.saving == 0) return false;
    const engine::Files::Outcome outcome = engine.files().outcome(reward.saving);
    if (outcome == engine::Files::Outcome::Pending) return false;
    // Clearing the ticket makes the answer count once: later calls return false at the top, so a
    // failed save is reported a single time.
    reward.saving = 0;
    if (outcome == engine::Files::Outcome::Saved) return false;
    reward.kept = false;
    return true;
}

void BattleManager::writeRewardFile(engine::Engine& engine, std::string_view FileName) {
    engine::SaveSet save(engine);
    writeRewardFile(engine, FileName, save);
    save.commit("The win's " + std::string(FileName));
}

// Score, gold and diamonds add up, while level and stars only ever rise. A stored 120 gold and 30
// earned give 150; on level 7 a stored 3 stars outlasts a new 2, and a stored 1 becomes 2 in
// BM_Star7.txt.
void BattleManager::writeRewardFile(engine::Engine& engine, std::string_view FileName,
                                    engine::SaveSet& set) {
    const bool star = FileName == "BM_Star";
    const bool progress = star || FileName == "BM_Level.txt";
    // Progress is kept for the hundred levels of the map only.
    if (progress && (selectedLevel < 1 || selectedLevel > LevelTable::kLevels)) return;
    const std::string name =
        star ? "BM_Star" + std::to_string(selectedLevel) + ".txt" : std::string(FileName);
    const std::int32_t stored = engine::SaveFile(engine, name).readInt(0);
    const WinReward& reward = battleState().reward;
    std::int32_t earned = 0;
    if (FileName == "BM_Score.txt") earned = reward.score;
    if (FileName == kGoldFile) earned = reward.gold;
    if (FileName == "BM_Diamond.txt") earned = reward.diamonds;
    if (!progress) {
        // The sum stops at the limit of the type instead of wrapping round, so a very full purse
        // can't turn negative.
        set.writeInt(name, engine::saturatingAdd(earned, stored));
        return;
    }
    const std::int32_t reached = star ? reward.stars : selectedLevel;
    if (stored >= reached) return;
    set.writeInt(name, reached);
}

}  // namespace battle
