#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/BattleState.h"
#include "battle/GunCatalogue.h"
#include "battle/LevelTable.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"
#include "shell/LevelChoice.h"

namespace engine {
class SaveSet;
}

namespace battle {

// The battle manager. When the battle scene loads it copies the chosen level into the battle's
// state (battle/BattleState.h), fills the gun slots from the player's selection and places the
// bricks; then every `TimeUp` seconds random columns of bricks rise one row towards the guns.
// Its payWinReward writes the reward files.
class BattleManager : public engine::Behaviour {
  public:
    // --- scene data ---
    engine::TemplateRef brick;
    // Healthy looks of Fire, Water, Earth, Wood and Steel bricks: a sprite with its glyph and
    // the material that colours it.
    engine::SpriteRef fireLook, waterLook, earthLook, woodLook, steelLook;
    engine::MaterialRef fireMaterial, waterMaterial, earthMaterial, woodMaterial, steelMaterial;
    // The automatic guns of the scene (their behaviour comes with the automatic guns).
    engine::ObjectRef autoGun1, autoGun2, autoGun3;

    // The level table and the gun kinds this battle plays with, read when the scene loads.
    LevelTable levels;
    GunCatalogue guns;

    // Level time of the next rise, and the time between two (a bench holds the rises off).
    float nextSpawn = 0;
    float spawnRate = 0;

    // The level the player chose on the map (the shell's, shared with the level buttons).
    static inline std::int32_t& selectedLevel = shell::BattleLevels::selectedLevel;

    void onCreate() override;
    void onFrame() override;

    void armGunSlots();
    void PlayingLevel(int Level);
    void placeBricks();
    // Shows the automatic guns whose slots are in use and hides the others.
    void joinAutoGuns();
    // Clones the brick template into a cell, tagged "BM" + the cell; nullptr without template.
    engine::Object* placeBrick(int cell);
    // Gives the brick of a cell the healthy look of its record's element.
    void showElement(int cell);
    const GunRecord* gunKind(std::string_view element, int tier) const {
        return guns.kind(element, tier);
    }

    // Adds a win's score, gold and diamonds to their files and raises the highest level won and
    // the level's best stars, all as one save: the win's reward is kept whole or not at all
    // (`reward.kept` tells which, for the win panel).
    static void payWinReward(engine::Engine& engine);
    // With saves in the background, takes the disk's answer to the reward's save once it is in:
    // true when the reward turned out not kept (`reward.kept` then false), so the win panel
    // shows what holds.
    static bool settleWinReward(engine::Engine& engine);
    // One reward file's change, added to `set`; the one-file form saves it alone.
    static void writeRewardFile(engine::Engine& engine, std::string_view FileName,
                                engine::SaveSet& set);
    static void writeRewardFile(engine::Engine& engine, std::string_view FileName);

  private:
    int chooseElement();
    void riseTick();
};

}  // namespace battle
