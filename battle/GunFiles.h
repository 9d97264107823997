#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class SaveSet;
}  // namespace engine

namespace battle {

// The gun files of the data folder: per gun slot and element a list of the tiers owned
// ("BM_Gun_Fire.txt" holding "31"), per gun its upgrade level ("BM_Gun_Fire_Level3.txt"), per
// main-slot gun the payments made toward its next level ("BM_Gun_Fire_Upgrade3.txt"), and the
// gun chosen for each slot ("BM_SelectMainGun.txt" holding "Fire3").
enum class GunSlot { Main, AI1, AI2, AI3 };

// "BM_Gun_", "BM_GunAI1_", "BM_GunAI2_", "BM_GunAI3_".
std::string_view slotPrefix(GunSlot slot);
std::string gunListFile(GunSlot slot, std::string_view type);
std::string gunLevelFile(GunSlot slot, std::string_view type, int tier);
std::string gunUpgradeFile(std::string_view type, int tier);

// True for a list a player can own: tier digits 1-4, each at most once.
bool validGunList(std::string_view list);

// The tiers the slot holds of an element, as the list file gives them. A missing file holds the
// slot's default: tier 1 of Steel in the main slot, tier 1 of every element in the automatic
// ones (`buying` false: what an upgrade counts as owned, the same). A list that breaks the
// format is set aside as damage and reads as that default. Nullopt for a word that is no
// element.
std::optional<std::string> readGunList(engine::Engine& engine, GunSlot slot, std::string_view type);
// A gun's upgrade level, 1 .. kMaxGunLevel (battle/GunEconomy.h): 1 when it has no level file;
// a damaged one (not a whole number of 1 or more) is set aside and reads as 1; one above the
// highest level reads as the highest.
std::int32_t readGunLevel(engine::Engine& engine, GunSlot slot, std::string_view type, int tier);

// A list sorted highest level first, the higher tier first between equal levels (levels
// compared as numbers), each level as its file holds it but that of `changedTier`, which is
// `changedLevel` (a change not yet written).
std::string sortedGunList(engine::Engine& engine, GunSlot slot, std::string_view type,
                          std::string_view list, int changedTier = 0,
                          std::int32_t changedLevel = 1);
// Rewrites a list so sorted. False when the list file could not be written.
bool rewriteGunList(engine::Engine& engine, GunSlot slot, std::string_view type,
                    std::string_view list);

// The files a buy changes, added to `save` to be written with the rest of its transaction:
// the tier's level file at `level` and the list with the tier added, sorted. Refused (false,
// nothing added) for a word that is no element, a tier outside 1-4 or a tier already owned.
bool buyGun(engine::Engine& engine, GunSlot slot, std::string_view type, int tier,
            std::int32_t level, engine::SaveSet& save);
// The files an upgrade changes, added to `save`: an owned gun's level set to `level`, or one
// higher when `level` is 0 (up to kMaxGunLevel), and the list sorted again. Refused (false,
// nothing added) for a gun the slot does not own, and for a rise past the highest level.
bool upgradeGun(engine::Engine& engine, GunSlot slot, std::string_view type, int tier,
                std::int32_t level, engine::SaveSet& save);
// The same, saved at once as a transaction of their own; false when refused or not saved.
bool buyGun(engine::Engine& engine, GunSlot slot, std::string_view type, int tier,
            std::int32_t level);
bool upgradeGun(engine::Engine& engine, GunSlot slot, std::string_view type, int tier,
                std::int32_t level);

// The gun chosen for a slot in the collection ("Fire3"): the element and tier, or nullopt when
// none was chosen (the main slot then fights with Steel tier 1, an automatic slot stays unused).
struct ChosenGun {
    std::string type;
    int tier = 1;
};
std::string chosenGunFile(GunSlot slot);
std::optional<ChosenGun> readChosenGun(engine::Engine& engine, GunSlot slot);
bool writeChosenGun(engine::Engine& engine, GunSlot slot, const ChosenGun& gun);

// The gun a slot fights with, the one truth every screen shows and every battle arms: the gun
// chosen for the slot while the main slot's files own it; for the main slot without one, the
// starter gun (Steel tier 1) as if chosen; an automatic slot without one, or still locked, is
// unused (nullopt).
std::optional<ChosenGun> armedGun(engine::Engine& engine, GunSlot slot);

// Sets the battle's choice of every slot (BattleState::chosen) from armedGun, each level from
// the gun's own level file, so an upgrade reaches the very next battle. An automatic slot with
// no gun armed keeps the choice it has.
void loadGunSelection(engine::Engine& engine);

// The automatic slots open to the player: AUTO 1 .. AUTO N are unlocked, in order. N is the
// number "BM_UnlockAI.txt" holds (0 when missing; a damaged file is set aside and reads as 0),
// or, for a save made before the slots were sold, the highest automatic slot armed with an owned
// gun, if that is more (such a slot and those before it count as unlocked; nothing is written).
inline constexpr const char* kUnlockFile = "BM_UnlockAI.txt";
int unlockedAutoSlots(engine::Engine& engine);
bool autoSlotUnlocked(engine::Engine& engine, GunSlot slot);

// Records `slot` as the last unlocked automatic slot ("BM_UnlockAI.txt"); false when the write
// failed.
bool unlockAutoSlot(engine::Engine& engine, int slot);

// The slot other than `except` that `gun` is armed in, if any: one owned gun fights in one slot.
std::optional<GunSlot> slotArmedWith(engine::Engine& engine, const ChosenGun& gun, GunSlot except);

}  // namespace battle
