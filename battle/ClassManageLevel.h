#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/ClassBrickMonster.h"
#include "battle/ClassManageLevel2.h"
#include "battle/GunCatalogue.h"
#include "battle/LevelTable.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"
#include "shell/LevelChoice.h"

namespace battle {

// How a battle ended. Only the first decision counts: a won battle cannot be lost or paid again,
// a lost one cannot be won.
enum class Outcome { Playing, Won, Lost, TimedOut };

// The battle manager. When the battle scene loads it copies the chosen level into the working
// record, fills the gun slots from the player's selection and places the bricks; then every
// `TimeUp` seconds random columns of bricks rise one row towards the guns. Its statics are the
// battle state the bricks, guns and HUD read, and the reward files are written by its BonusWin.
class ClassManageLevel : public engine::Behaviour {
  public:
    // --- scene data and working values ---
    std::int32_t i = 0;
    std::int32_t l = 0;
    std::int32_t j = 0;
    engine::TemplateRef brick;
    engine::Vec2 whereToSpawn;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Random1to5 = 0;
    std::int32_t tmp = 0;
    std::int32_t RandomCount = 0;
    std::int32_t STTM = 0;
    std::int32_t KQ = 0;
    std::int32_t STT = 0;
    std::array<std::int32_t, kColumns> Cot{};  // Cot1 .. Cot7
    float spawnRate = 0;
    float nextSpawn = 0;
    float TimeSceneMainStart = 0;
    // Healthy looks of Fire, Water, Earth, Wood and Steel bricks: a sprite with its glyph and
    // the material that colours it.
    engine::SpriteRef Red_brick, Blue_brick, Purple_brick, Green_brick, Cyan_brick;
    engine::MaterialRef Red_brick_material, Blue_brick_material, Purple_brick_material,
        Green_brick_material, Cyan_brick_material;
    // The automatic guns of the scene (their behaviour comes with the automatic guns).
    engine::ObjectRef AI_Gun1, AI_Gun2, AI_Gun3;
    std::vector<std::int32_t> TestArray;

    // The level table and the gun kinds this battle plays with, read when the scene loads.
    LevelTable levels;
    GunCatalogue guns;

    // --- battle state that outlives the scene ---
    static inline ClassLevel2 tmpLevel{};
    // The brick object of each cell; null once it has gone.
    static inline std::array<engine::ObjectRef, kCells> BM{};
    static inline std::array<ClassBrickMonster, kCells> BrickMonster{};
    static constexpr std::array<float, kColumns> BMColX = {-2.3f, -1.55f, -0.8f, -0.05f,
                                                           0.7f,  1.45f,  2.2f};
    static constexpr std::array<float, kRows> BMrowY = {-3.4f, -2.65f, -1.9f, -1.15f, -0.4f,
                                                        0.35f, 1.1f,   1.85f, 2.6f,   3.35f};
    static inline std::int32_t tmpCombo = 0;
    static inline std::string path = "Assets/test.txt";
    static inline std::int32_t& SelectLevel = shell::BattleLevels::SelectLevel;
    static inline std::int32_t SelectMainGun = 1;
    static inline std::int32_t SelectGunAI1 = 0, SelectGunAI2 = 0, SelectGunAI3 = 0;
    static inline std::int32_t SelectMainGunLevel = 1;
    static inline std::int32_t SelectGunAI1Level = 1, SelectGunAI2Level = 1, SelectGunAI3Level = 1;
    static inline std::string SelectMainGunType = "Steel";
    static inline std::string SelectGunAI1Type = "Steel", SelectGunAI2Type = "Steel",
                              SelectGunAI3Type = "Steel";
    static inline GunSteel_1 tmpMainGun{}, tmpGunAI1{}, tmpGunAI2{}, tmpGunAI3{};
    static inline std::int32_t CountClick = 0;
    // Working values of the reward files.
    static inline std::int32_t tmp_BM_Score = 0;
    static inline std::int32_t TotalScore = 0;
    static inline Outcome outcome = Outcome::Playing;
    // Working values of the gun files (battle/GunFiles.cpp).
    static inline std::int32_t tmp_DataLevel = 1;
    static inline std::string tmp_ListGun = "1";
    static inline std::string tmp_ListGunWrite = "1";

    void onCreate() override;
    void onFrame() override;

    void UserSelectGun();
    void PlayingLevel(int Level);
    void InitLevel();
    // Shows the automatic guns whose slots are in use and hides the others.
    void joinAutoGuns();
    // Clones the brick template into a cell, tagged "BM" + the cell; nullptr without template.
    engine::Object* placeBrick(int cell);
    // Gives the brick of a cell the healthy look of its record's element.
    void showElement(int cell);
    const GunRecord* gunKind(std::string_view element, int tier) const {
        return guns.kind(element, tier);
    }

    // Where a brick at height y stands after one rise: the next row, or 0.75 higher above the
    // top row.
    static float risenY(float y);
    // The tag of a cell's brick, "BM0" .. "BM69".
    static const std::string& cellTag(int cell);
    // Takes the outcome if the battle has none yet; false when it was already decided.
    static bool decide(Outcome result);
    // Adds a win's score, gold and diamonds to their files and raises the highest level won and
    // the level's best stars.
    static void BonusWin(engine::Engine& engine);
    static void ManagerFile(engine::Engine& engine, std::string_view FileName);
    static void resetStatics();

    // The gun files (battle/GunFiles.h): add a gun to a slot's list, raise its level (to
    // `Level`, or by one for 0), and record the unlocked automatic slot. Each is true when every
    // file it had to write was written; an element word, tier or ownership that does not fit
    // writes nothing and is false.
    static bool GunBuy(engine::Engine& engine, std::string_view type, int STT_Gun, int Level);
    static bool GunAI1Buy(engine::Engine& engine, std::string_view type, int STT_Gun, int Level);
    static bool GunAI2Buy(engine::Engine& engine, std::string_view type, int STT_Gun, int Level);
    static bool GunAI3Buy(engine::Engine& engine, std::string_view type, int STT_Gun, int Level);
    static bool GunUpgrade(engine::Engine& engine, std::string_view type, int STT_Gun, int Level);
    static bool GunAI1Upgrade(engine::Engine& engine, std::string_view type, int STT_Gun,
                              int Level);
    static bool GunAI2Upgrade(engine::Engine& engine, std::string_view type, int STT_Gun,
                              int Level);
    static bool GunAI3Upgrade(engine::Engine& engine, std::string_view type, int STT_Gun,
                              int Level);
    static bool UnlockAI(engine::Engine& engine, int STT_AI);

  private:
    int chooseElement();
    void riseTick();
};

}  // namespace battle
