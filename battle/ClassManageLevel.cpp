/*
 * Sets up a battle, moves its bricks upwards and pays out a win. On creation the level and gun
 * tables are read, the chosen level is copied into a static working record, and each occupied cell
 * gets a brick and an element drawn from that record's remaining counts. Each frame then checks a
 * timer that lifts random columns by one row. A cell number ties together a brick's object, record
 * and tag, and stays the same however far the brick rises. The outcome is taken once through a
 * single gate, and rewards are merged into save files.
 */
#include "battle/ClassManageLevel.h"

#include <cmath>

#include "battle/BrickController.h"
#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/SaveFile.h"
#include "engine/SpriteRenderer.h"

namespace battle {

namespace {

// Element codes of the placing draw: 1 Fire, 2 Water, 3 Earth, 4 Wood, 5 Steel.
constexpr std::array<const char*, 5> kDrawElements = {"Fire", "Water", "Earth", "Wood", "Steel"};

// Pointers into the record itself, in the order of kDrawElements, so a caller can lower a count
// through them. The two orders must stay in step.
std::array<std::int32_t*, 5> drawCounts(LevelRecord& r) {
    return {&r.CountBM_Fire, &r.CountBM_Water, &r.CountBM_Earth, &r.CountBM_Wood, &r.CountBM_Steel};
}

const std::array<std::string, kCells>& cellTags() {
    static const std::array<std::string, kCells> tags = [] {
        std::array<std::string, kCells> t;
        for (int c = 0; c < kCells; ++c)
            t[static_cast<std::size_t>(c)] = "BM" + std::to_string(c);
        return t;
    }();
    return tags;
}

}  // namespace

const std::string& ClassManageLevel::cellTag(int cell) {
    return cellTags()[static_cast<std::size_t>(cell)];
}

// The first caller to get true owns the ending; later ones get false and change nothing.
bool ClassManageLevel::decide(Outcome result) {
    if (outcome != Outcome::Playing) return false;
    outcome = result;
    return true;
}

void ClassManageLevel::onCreate() {
    TestArray = {3, 1, 2};
    TimeSceneMainStart = static_cast<float>(time().levelTime());
    outcome = Outcome::Playing;
    levels = loadLevelTable(engine().assets().root());
    guns = loadGunCatalogue(engine().assets().root());
    for (const auto& e : levels.errors)
        log(e);
    for (const auto& e : guns.errors)
        log(e);

    tmpLevel = levels.fallback();
    const GunRecord& steel1 = *guns.kind("Steel", 1);
    tmpMainGun = tmpGunAI1 = tmpGunAI2 = tmpGunAI3 = steel1;
    loadGunSelection(engine());
    UserSelectGun();
    PlayingLevel(SelectLevel);
    log("PlayingLevel" + std::to_string(SelectLevel));
    // The records are static and would otherwise carry over from the last battle. InitLevel relies
    // on this reset, as it sets only the material of an empty cell.
    for (auto& record : BrickMonster)
        record = ClassBrickMonster{};
    InitLevel();
    // The first rise waits one full interval, like those after it.
    nextSpawn = spawnRate = tmpLevel.TimeUp;
    // Comes after the selection is loaded, because a slot's tier decides whether its gun is shown.
    joinAutoGuns();
}

void ClassManageLevel::joinAutoGuns() {
    // An automatic gun takes part while its slot is in use.
    const std::pair<engine::ObjectRef*, std::int32_t> autoGuns[] = {
        {&AI_Gun1, SelectGunAI1}, {&AI_Gun2, SelectGunAI2}, {&AI_Gun3, SelectGunAI3}};
    for (const auto& [gun, tier] : autoGuns)
        if (engine::Object* g = *gun) g->setActive(tier != 0);
}

void ClassManageLevel::UserSelectGun() {
    fillSelectedGuns(guns, *this);
}

void ClassManageLevel::PlayingLevel(int Level) {
    copyLevel(levels, Level, tmpLevel);
}

// Draws among the elements that still have bricks to place and returns a code from 1 to 5, without
// lowering the count. With counts Fire 2, Water 0, Earth 1, Wood 3, Steel 0, RandomCount is 3; a
// draw of 2 picks the second element left, Earth, code 3. With no counts left KQ keeps its
// previous value, so the caller has to check the count again.
int ClassManageLevel::chooseElement() {
    auto counts = drawCounts(tmpLevel);
    RandomCount = 0;
    for (auto* c : counts)
        RandomCount += *c > 0 ? 1 : 0;
    // Rounding to the nearest, halves to even: the first and last elements left come up half as
    // often as those between them, as players have always had it.
    Random1to5 = static_cast<std::int32_t>(
        std::nearbyint(engine().random().range(1.0f, static_cast<float>(RandomCount))));
    STTM = 0;
    for (STT = 1; STT < 2; ++STT)
        for (std::size_t e = 0; e < counts.size(); ++e) {
            if (*counts[e] <= 0) continue;
            if (++STTM == Random1to5) {
                KQ = static_cast<std::int32_t>(e) + 1;
                break;
            }
        }
    return KQ;
}

// Cells run left to right, seven to a row, from the lowest row up: cell 16 is column 2, row 2, at
// (-0.8, -1.9).
engine::Object* ClassManageLevel::placeBrick(int cell) {
    X = cell % kColumns;
    Y = cell / kColumns;
    whereToSpawn = {BMColX[static_cast<std::size_t>(X)], BMrowY[static_cast<std::size_t>(Y)]};
    engine::Object* b = engine().instantiate(
        brick, engine::CloneArgs().at({whereToSpawn.x, whereToSpawn.y, 0}).tagged(cellTag(cell)));
    if (!b) return nullptr;
    BM[static_cast<std::size_t>(cell)] = b;
    return b;
}

void ClassManageLevel::InitLevel() {
    for (i = 0; i < kCells; ++i) {
        auto& record = BrickMonster[static_cast<std::size_t>(i)];
        // Only the value 1 marks a brick; other values leave the cell empty.
        if (tmpLevel.PositionBM[static_cast<std::size_t>(i)] != 1) {
            record.Material = "None";
            continue;
        }
        placeBrick(i);
        const int element = chooseElement();
        if (element >= 1 && element <= 5) {
            std::int32_t& count = *drawCounts(tmpLevel)[static_cast<std::size_t>(element - 1)];
            // Once all counts are used up the draw repeats an old code. This check then keeps the
            // count from going below zero, and the record stays with its default material.
            if (count > 0) {
                record.Material = kDrawElements[static_cast<std::size_t>(element - 1)];
                count -= 1;
            }
        }
        record.Defence = tmpLevel.Defence;
        record.HP = tmpLevel.HP;
    }
    for (int cell = 0; cell < kCells; ++cell)
        showElement(cell);
}

// Changes only what the scene has set: an empty sprite or material reference leaves the template's
// own in place. The element index here follows kElements, not the codes of the placing draw.
void ClassManageLevel::showElement(int cell) {
    const auto& record = BrickMonster[static_cast<std::size_t>(cell)];
    engine::Object* b = BM[static_cast<std::size_t>(cell)];
    if (record.Material == "None" || !b) return;
    auto* look = b->get<engine::SpriteRenderer>();
    if (!look) return;
    const auto e = elementIndex(record.Material);
    if (!e) return;
    // kElements order: Steel, Wood, Water, Fire, Earth.
    const engine::SpriteRef* sprites[] = {&Cyan_brick, &Green_brick, &Blue_brick, &Red_brick,
                                          &Purple_brick};
    const engine::MaterialRef* materials[] = {&Cyan_brick_material, &Green_brick_material,
                                              &Blue_brick_material, &Red_brick_material,
                                              &Purple_brick_material};
    if (!sprites[*e]->empty()) look->sprite = *sprites[*e];
    if (!materials[*e]->empty()) look->material = *materials[*e];
}

void ClassManageLevel::onFrame() {
    if (time().levelTime() > nextSpawn) riseTick();
}

void ClassManageLevel::riseTick() {
    // Counted from now rather than from the missed moment, so a long frame brings one rise and not
    // several in a row.
    nextSpawn = static_cast<float>(time().levelTime()) + spawnRate;
    auto& random = engine().random();
    for (auto& draw : Cot)
        draw = static_cast<std::int32_t>(std::nearbyint(random.range(0.0f, 1.0f)));
    for (int c = 0; c < kColumns; ++c) {
        if (Cot[static_cast<std::size_t>(c)] != 1) continue;
        // Steps through one column from the bottom: for column 2 the cells are 2, 9, 16 and so on
        // up to 65.
        for (i = c; i < kCells; i += kColumns) {
            // A record without an element or an object already removed has nothing to lift.
            if (BrickMonster[static_cast<std::size_t>(i)].Material == "None") continue;
            engine::Object* b = BM[static_cast<std::size_t>(i)];
            if (!b || b->removed()) continue;
            const engine::Vec3 p = b->transform().position();
            whereToSpawn = {p.x, risenY(p.y)};
            b->transform().setPosition({whereToSpawn.x, whereToSpawn.y, 0});
        }
    }
}

float ClassManageLevel::risenY(float y) {
    // A brick on a row lands exactly on the next row: adding 0.75 again and again would leave it
    // a rounding off its row (-3.4 + 4 x 0.75 is -0.4000001), and the skills find bricks by the
    // text of their row.
    for (std::size_t r = 0; r + 1 < BMrowY.size(); ++r)
        if (std::fabs(y - BMrowY[r]) < 1e-4f) return BMrowY[r + 1];
    return y + 0.75f;
}

// Each call adds the winnings again, so it must run once per win. "BM_Star" is only a key here;
// ManagerFile completes it with the level number.
void ClassManageLevel::BonusWin(engine::Engine& engine) {
    for (std::string_view file :
         {"BM_Score.txt", kGoldFile, "BM_Diamond.txt", "BM_Level.txt", "BM_Star"})
        ManagerFile(engine, file);
}

// Handles two kinds of file. Score, gold and diamonds are running totals that each win adds to;
// level and stars are bests that only go up. With 2 stars stored, a win with 3 writes 3, while a
// win with 2 or 1 writes nothing.
void ClassManageLevel::ManagerFile(engine::Engine& engine, std::string_view FileName) {
    const bool star = FileName == "BM_Star";
    const bool progress = star || FileName == "BM_Level.txt";
    // Progress is kept for the hundred levels of the map only.
    if (progress && (SelectLevel < 1 || SelectLevel > LevelTable::kLevels)) return;
    const std::string name =
        star ? "BM_Star" + std::to_string(SelectLevel) + ".txt" : std::string(FileName);
    path = engine.files().path(name);
    engine::SaveFile save(engine, name);
    tmp_BM_Score = save.readInt(0);
    std::int32_t earned = 0;
    if (FileName == "BM_Score.txt") earned = BrickController::UserScore;
    if (FileName == kGoldFile) earned = BrickController::UserGold;
    if (FileName == "BM_Diamond.txt") earned = BrickController::UserDiamond;
    if (!progress) {
        // Saturating, so a total at the limit stays there instead of wrapping to a negative
        // number.
        TotalScore = engine::saturatingAdd(earned, tmp_BM_Score);
        save.writeInt(TotalScore);
        return;
    }
    const std::int32_t reached = star ? BrickController::UserStar : SelectLevel;
    if (tmp_BM_Score >= reached) return;
    TotalScore = reached;
    save.writeInt(TotalScore);
}

void ClassManageLevel::resetStatics() {
    tmpLevel = ClassLevel2{};
    tmpLevel.PositionBM.fill(0);
    BM.fill(engine::ObjectRef());
    BrickMonster.fill(ClassBrickMonster{});
    tmpCombo = 0;
    path = "Assets/test.txt";
    // SelectLevel is a reference to the shell's chosen level, so this resets the shell's value as
    // well.
    SelectLevel = 1;
    SelectMainGun = 1;
    SelectGunAI1 = SelectGunAI2 = SelectGunAI3 = 0;
    SelectMainGunLevel = SelectGunAI1Level = SelectGunAI2Level = SelectGunAI3Level = 1;
    SelectMainGunType = SelectGunAI1Type = SelectGunAI2Type = SelectGunAI3Type = "Steel";
    tmpMainGun = tmpGunAI1 = tmpGunAI2 = tmpGunAI3 = GunRecord{};
    CountClick = 0;
    tmp_BM_Score = TotalScore = 0;
    tmp_DataLevel = 1;
    tmp_ListGun = tmp_ListGunWrite = "1";
    outcome = Outcome::Playing;
}

}  // namespace battle
