/*
 * Maps slots, elements and tiers to save files, and reads, checks and changes the guns recorded
 * there. A purchase or upgrade reads the current files, then queues the new level and the
 * re-sorted list in one SaveSet. Arming a battle starts from the unlock number and the chosen
 * guns, checks them against the main slot's lists and copies the result into battleState().
 * Nothing is cached here between calls, so a query reads the files again.
 */
#include "battle/GunFiles.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "battle/BattleState.h"
#include "battle/GunEconomy.h"
#include "battle/GunRecord.h"
#include "engine/SaveFile.h"

namespace battle {

namespace {

// Indexed by the numeric value of GunSlot, as kChosenFiles is, so both must keep the order of the
// enum.
constexpr std::array<std::string_view, 4> kPrefixes = {"BM_Gun_", "BM_GunAI1_", "BM_GunAI2_",
                                                       "BM_GunAI3_"};
constexpr std::array<std::string_view, 4> kChosenFiles = {
    "BM_SelectMainGun.txt", "BM_SelectGunAI1.txt", "BM_SelectGunAI2.txt", "BM_SelectGunAI3.txt"};

// What a slot holds of an element before its list file exists.
std::string defaultList(GunSlot slot, std::string_view type) {
    return slot != GunSlot::Main || type == "Steel" ? "1" : "";
}

// Searches for the tier's single digit, so the tier has to be checked with validTier first when it
// comes from outside.
bool owns(std::string_view list, int tier) {
    return list.find(static_cast<char>('0' + tier)) != std::string_view::npos;
}

bool validTier(int tier) {
    return tier >= 1 && tier <= kTiers;
}

}  // namespace

std::string_view slotPrefix(GunSlot slot) {
    return kPrefixes[static_cast<std::size_t>(slot)];
}

std::string gunListFile(GunSlot slot, std::string_view type) {
    return std::string(slotPrefix(slot)) + std::string(type) + ".txt";
}

std::string gunLevelFile(GunSlot slot, std::string_view type, int tier) {
    return std::string(slotPrefix(slot)) + std::string(type) + "_Level" + std::to_string(tier) +
           ".txt";
}

std::string gunUpgradeFile(std::string_view type, int tier) {
    return "BM_Gun_" + std::string(type) + "_Upgrade" + std::to_string(tier) + ".txt";
}

bool validGunList(std::string_view list) {
    if (list.size() > static_cast<std::size_t>(kTiers)) return false;
    std::array<bool, kTiers + 1> seen{};
    for (char c : list) {
        // Besides refusing other characters, this keeps c - '0' within the five entries of `seen`,
        // so it must come before the lookup.
        if (c < '1' || c > '0' + kTiers) return false;
        if (seen[static_cast<std::size_t>(c - '0')]) return false;
        seen[static_cast<std::size_t>(c - '0')] = true;
    }
    return true;
}

std::optional<std::string> readGunList(engine::Engine& engine, GunSlot slot,
                                       std::string_view type) {
    if (!elementIndex(type)) return std::nullopt;
    const std::string fallback = defaultList(slot, type);
    engine::SaveFile file(engine, gunListFile(slot, type));
    return file.readText(fallback, validGunList);
}

std::int32_t readGunLevel(engine::Engine& engine, GunSlot slot, std::string_view type, int tier) {
    engine::SaveFile file(engine, gunLevelFile(slot, type, tier));
    // The range accepts any level from 1 up, so a file holding 500 is not treated as damaged but
    // cut to 200 by the min below.
    const std::int32_t level =
        file.readInt(1, engine::IntRange{1, std::numeric_limits<std::int32_t>::max()});
    return std::min(level, kMaxGunLevel);
}

// The default changedTier of 0 matches no tier of a valid list, so each level then comes from its
// file. A pending change has to be passed in, because the gun's level file does not hold it until
// the save is committed.
std::string sortedGunList(engine::Engine& engine, GunSlot slot, std::string_view type,
                          std::string_view list, int changedTier, std::int32_t changedLevel) {
    struct Gun {
        std::int32_t level;
        int tier;
    };
    std::vector<Gun> guns;
    for (char c : list) {
        const int tier = c - '0';
        guns.push_back(
            {tier == changedTier ? changedLevel : readGunLevel(engine, slot, type, tier), tier});
    }
    std::stable_sort(guns.begin(), guns.end(), [](const Gun& a, const Gun& b) {
        // With tier 1 at level 5 and tier 3 at level 2 the list becomes "13"; with both at level 2
        // it becomes "31".
        return a.level != b.level ? a.level > b.level : a.tier > b.tier;
    });
    std::string sorted;
    for (const Gun& g : guns)
        sorted += static_cast<char>('0' + g.tier);
    return sorted;
}

bool rewriteGunList(engine::Engine& engine, GunSlot slot, std::string_view type,
                    std::string_view list) {
    return engine::SaveFile(engine, gunListFile(slot, type))
        .writeText(sortedGunList(engine, slot, type, list));
}

bool buyGun(engine::Engine& engine, GunSlot slot, std::string_view type, int tier,
            std::int32_t level, engine::SaveSet& save) {
    if (!validTier(tier)) return false;
    const std::optional<std::string> list = readGunList(engine, slot, type);
    // Refusing an owned tier also keeps its digit from entering the list twice, which validGunList
    // would reject at the next read.
    if (!list || owns(*list, tier)) return false;
    const std::int32_t at = std::clamp(level, 1, kMaxGunLevel);
    save.writeInt(gunLevelFile(slot, type, tier), at);
    // The list is sorted with the new level given directly, and goes into the same set as the
    // level file so that the two are committed together.
    save.writeText(
        gunListFile(slot, type),
        sortedGunList(engine, slot, type, *list + static_cast<char>('0' + tier), tier, at));
    return true;
}

bool upgradeGun(engine::Engine& engine, GunSlot slot, std::string_view type, int tier,
                std::int32_t level, engine::SaveSet& save) {
    if (!validTier(tier)) return false;
    const std::optional<std::string> list = readGunList(engine, slot, type);
    if (!list || !owns(*list, tier)) return false;
    const std::int32_t now = readGunLevel(engine, slot, type, tier);
    // Only the one-step rise is refused at the top. An explicit level is clamped instead and may
    // also lower the gun: from level 50, 0 gives 51, 10 gives 10 and 999 gives 200.
    if (level == 0 && now >= kMaxGunLevel) return false;
    const std::int32_t next = level != 0 ? std::clamp(level, 1, kMaxGunLevel) : now + 1;
    save.writeInt(gunLevelFile(slot, type, tier), next);
    save.writeText(gunListFile(slot, type), sortedGunList(engine, slot, type, *list, tier, next));
    return true;
}

bool buyGun(engine::Engine& engine, GunSlot slot, std::string_view type, int tier,
            std::int32_t level) {
    engine::SaveSet save(engine);
    // A refused purchase stops at the &&, so commit is reached only once both files are in the
    // set.
    return buyGun(engine, slot, type, tier, level, save) && save.commit("The gun purchase");
}

bool upgradeGun(engine::Engine& engine, GunSlot slot, std::string_view type, int tier,
                std::int32_t level) {
    engine::SaveSet save(engine);
    return upgradeGun(engine, slot, type, tier, level, save) && save.commit("The gun upgrade");
}

std::string chosenGunFile(GunSlot slot) {
    return std::string(kChosenFiles[static_cast<std::size_t>(slot)]);
}

std::optional<ChosenGun> readChosenGun(engine::Engine& engine, GunSlot slot) {
    auto parse = [](std::string_view text) -> std::optional<ChosenGun> {
        // The last character is the tier and the rest is the element: "Fire3" gives "Fire" and 3.
        // Any last character but 1 to 4 yields a number that validTier refuses.
        if (text.size() < 2) return std::nullopt;
        const std::string_view type = text.substr(0, text.size() - 1);
        const int tier = text.back() - '0';
        if (!elementIndex(type) || !validTier(tier)) return std::nullopt;
        return ChosenGun{std::string(type), tier};
    };
    engine::SaveFile file(engine, chosenGunFile(slot));
    // The same parser checks the file and reads the result, so the two cannot disagree on what a
    // valid choice is.
    const std::string text =
        file.readText("", [&](std::string_view t) { return parse(t).has_value(); });
    return parse(text);
}

bool writeChosenGun(engine::Engine& engine, GunSlot slot, const ChosenGun& gun) {
    return engine::SaveFile(engine, chosenGunFile(slot))
        .writeText(gun.type + std::to_string(gun.tier));
}

namespace {

// Every slot is armed from the guns the collection shows: those of the main slot's files.
bool ownedInMain(engine::Engine& engine, const ChosenGun& gun) {
    const auto list = readGunList(engine, GunSlot::Main, gun.type);
    return list && owns(*list, gun.tier);
}

}  // namespace

int unlockedAutoSlots(engine::Engine& engine) {
    int unlocked = engine::SaveFile(engine, kUnlockFile).readInt(0, engine::IntRange{0, 3});
    // A save from before the slots were sold keeps what it armed.
    for (int k = 3; k > unlocked; --k) {
        // Runs from the highest slot down and stops at the first match, since that slot opens
        // those before it: with 1 stored and AI3 armed with an owned gun, the result is 3. This
        // must not use armedGun, which calls back into this function through autoSlotUnlocked.
        const auto chosen = readChosenGun(engine, static_cast<GunSlot>(k));
        if (chosen && ownedInMain(engine, *chosen)) {
            unlocked = k;
            break;
        }
    }
    return unlocked;
}

bool autoSlotUnlocked(engine::Engine& engine, GunSlot slot) {
    // AI1 to AI3 have the values 1 to 3, so they compare directly with the number of open slots.
    return slot == GunSlot::Main || static_cast<int>(slot) <= unlockedAutoSlots(engine);
}

std::optional<ChosenGun> armedGun(engine::Engine& engine, GunSlot slot) {
    const auto owned = [&](const ChosenGun& gun) { return ownedInMain(engine, gun); };
    if (!autoSlotUnlocked(engine, slot)) return std::nullopt;
    if (auto chosen = readChosenGun(engine, slot); chosen && owned(*chosen)) return chosen;
    if (slot != GunSlot::Main) return std::nullopt;
    const ChosenGun starter{"Steel", 1};
    // The starter has to be owned as well: a Steel list holding just "2" leaves even the main slot
    // unarmed when it has no owned choice.
    if (owned(starter)) return starter;
    return std::nullopt;
}

void loadGunSelection(engine::Engine& engine) {
    std::array<GunChoice, 4>& targets = battleState().chosen;
    for (std::size_t s = 0; s < targets.size(); ++s) {
        const auto armed = armedGun(engine, static_cast<GunSlot>(s));
        if (!armed) continue;
        targets[s].type = armed->type;
        targets[s].tier = armed->tier;
        // Automatic slots take their level from the main slot's files too, where their ownership
        // is judged.
        targets[s].level = readGunLevel(engine, GunSlot::Main, armed->type, armed->tier);
    }
}

bool unlockAutoSlot(engine::Engine& engine, int slot) {
    // The number replaces the stored one without a comparison, so slots have to be unlocked in
    // rising order.
    return engine::SaveFile(engine, kUnlockFile).writeInt(slot);
}

std::optional<GunSlot> slotArmedWith(engine::Engine& engine, const ChosenGun& gun, GunSlot except) {
    for (int s = 0; s < 4; ++s) {
        const auto slot = static_cast<GunSlot>(s);
        if (slot == except) continue;
        const auto armed = armedGun(engine, slot);
        // Compares with the gun the slot really fights with, so the main slot's starter gun counts
        // as in use even when no choice was saved.
        if (armed && armed->type == gun.type && armed->tier == gun.tier) return slot;
    }
    return std::nullopt;
}

}  // namespace battle
