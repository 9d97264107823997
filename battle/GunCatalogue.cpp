/*
 * Turns the text of the gun file into a catalogue of records, then builds a battle's gun slots
 * from it and weighs one element against another. Parsing begins with the constructor's built-in
 * records and replaces one only when its line passes every check, so a bad line costs a message in
 * errors and not the rest of the file. The player's choices are then looked up by element and
 * tier, copied into the slots and grown by level.
 */
#include "battle/GunCatalogue.h"

#include <cmath>

#include "battle/BattleState.h"
#include "battle/GunEconomy.h"
#include "battle/RecordWords.h"
#include "engine/AssetFile.h"
#include "engine/Utf8.h"

namespace battle {

namespace {

constexpr std::string_view kGunFile = "battle/guns.txt";

// Words of a line; a carriage return ends a word too.
std::vector<std::string_view> gunLineWords(std::string_view line) {
    return words(line, " \t\r");
}

}  // namespace

std::optional<int> elementIndex(std::string_view word) {
    for (std::size_t e = 0; e < kElements.size(); ++e)
        if (kElements[e] == word) return static_cast<int>(e);
    return std::nullopt;
}

// The element words must be in place before parsing, which compares each kind's line with them.
// With four tiers, element 2 at tier 3 sits at 2 * 4 + 3 - 1 = 10.
GunCatalogue::GunCatalogue() {
    for (int e = 0; e < 5; ++e)
        for (int t = 1; t <= kTiers; ++t)
            kinds[static_cast<std::size_t>(e * kTiers + t - 1)].Material =
                std::string(kElements[static_cast<std::size_t>(e)]);
}

const GunRecord* GunCatalogue::kind(std::string_view element, int tier) const {
    auto e = elementIndex(element);
    // The tier is checked before the index is formed: element 1 with tier 0 would give 3, the last
    // tier of element 0.
    if (!e || tier < 1 || tier > kTiers) return nullptr;
    return &kinds[static_cast<std::size_t>(*e * kTiers + tier - 1)];
}

std::string GunCatalogue::kindName(int element, int tier) {
    return "Gun" + std::string(kElements[static_cast<std::size_t>(element)]) + "_" +
           std::to_string(tier);
}

GunCatalogue parseGunCatalogue(std::string_view text, std::string_view file) {
    GunCatalogue cat;
    // One flag per record: 0 to 19 for the kinds, 20 for ClassMainGun and 21 for tmp_Gun_Steel.
    std::array<bool, 22> seen{};
    auto fail = [&](int lineNo, const std::string& what) {
        cat.errors.push_back(std::string(file) + ":" + std::to_string(lineNo) + ": " + what);
    };
    forEachLine(text, [&](int lineNo, std::string_view line) {
        auto w = gunLineWords(line);
        // Only a first word that begins with ';' makes a remark; words after a record's values
        // count towards its length and get it refused.
        if (w.empty() || w[0].front() == ';') return;
        const std::string name(w[0]);
        GunRecord* slot = nullptr;
        std::size_t index = 0;
        if (name == "ClassMainGun") {
            slot = &cat.mainGun;
            index = 20;
        } else if (name == "tmp_Gun_Steel") {
            slot = &cat.collectionGun;
            index = 21;
        } else {
            // The break leaves only the tier loop; the test of slot ends the element loop.
            for (int e = 0; e < 5 && !slot; ++e)
                for (int t = 1; t <= kTiers; ++t)
                    if (GunCatalogue::kindName(e, t) == name) {
                        index = static_cast<std::size_t>(e * kTiers + t - 1);
                        slot = &cat.kinds[index];
                        break;
                    }
        }
        if (!slot) {
            fail(lineNo, "unknown gun \"" + engine::excerpt(name) + "\"");
            return;
        }
        if (seen[index]) {
            fail(lineNo, "a second record of " + name);
            return;
        }
        // Marked before the values are checked, so a malformed line still counts as this gun's
        // record: it gets its own message and no "no record" one, and a later line for the same
        // gun is refused as a second.
        seen[index] = true;
        GunRecord g;
        if (w.size() != 7) {
            fail(lineNo, name +
                             ": expected Material Damage Skill Skill_Loading_Time "
                             "Gun_Power_Time Level");
            return;
        }
        g.Material = std::string(w[1]);
        g.Skill = std::string(w[3]);
        if (!elementIndex(g.Material)) {
            fail(lineNo, name + ": \"" + engine::excerpt(g.Material) + "\" is not an element word");
            return;
        }
        // The name of a kind already fixes its element; the two records from index 20 on may have
        // any element word.
        if (index < 20 && g.Material != slot->Material) {
            fail(lineNo, name + ": a " + slot->Material + " gun cannot be " + g.Material);
            return;
        }
        // NaN passes a test for being below 0, so the finite test is what stops it, along with
        // infinity.
        if (!readWhole(w[2], g.Damage) || !std::isfinite(g.Damage) || g.Damage < 0 ||
            !readWhole(w[4], g.Skill_Loading_Time) || !readWhole(w[5], g.Gun_Power_Time) ||
            !readWhole(w[6], g.Level)) {
            fail(lineNo, name +
                             ": Damage, Skill_Loading_Time and Gun_Power_Time are numbers "
                             "(Damage at least 0), Level a whole number");
            return;
        }
        *slot = g;
    });
    // Undoes the index to name what is absent: k = 6 gives element 6 / 4 = 1 and tier 6 % 4 + 1 =
    // 3.
    for (std::size_t k = 0; k < seen.size(); ++k)
        if (!seen[k])
            cat.errors.push_back(std::string(file) + ": no record of " +
                                 (k < 20
                                      ? GunCatalogue::kindName(static_cast<int>(k) / kTiers,
                                                               static_cast<int>(k) % kTiers + 1)
                                      : std::string(k == 20 ? "ClassMainGun" : "tmp_Gun_Steel")) +
                                 "; it keeps its built-in values");
    return cat;
}

GunCatalogue loadGunCatalogue(const std::string& assetRoot) {
    return loadRecordFile<GunCatalogue>(assetRoot, kGunFile, parseGunCatalogue,
                                        "every gun keeps its built-in values");
}

}  // namespace battle

namespace battle {

void fillSlot(const GunCatalogue& guns, GunRecord& slot, std::string_view type, int tier,
              int level) {
    // Copying first makes the growth start from the catalogue's damage. When the pair names no
    // kind, the slot keeps its record and its present damage is what grows.
    if (const GunRecord* kind = guns.kind(type, tier)) slot = *kind;
    slot.Damage = grownDamage(slot.Damage, level);
}

void fillSelectedGuns(const GunCatalogue& guns, BattleState& battle) {
    for (std::size_t s = 0; s < battle.chosen.size(); ++s) {
        const GunChoice& choice = battle.chosen[s];
        // Tier 0 marks a slot not in use, except for slot 0, which is filled whatever its tier.
        if (s == 0 || choice.tier != 0)
            fillSlot(guns, battle.guns[s], choice.type, choice.tier, choice.level);
    }
}

}  // namespace battle

namespace battle {

float elementMultiplier(std::string_view gun, std::string_view brick) {
    // Each element beats the next one round the wheel and loses to the one before it.
    struct Pair {
        // A row holds the gun's element, the brick it hits for 1.5 and the brick it hits for 0.5.
        // Steel does 1.5 to Wood, 0.5 to Fire and 1 to Steel, Water or Earth.
        std::string_view gun, strong, weak;
    };
    static constexpr Pair wheel[] = {{"Steel", "Wood", "Fire"},
                                     {"Wood", "Earth", "Steel"},
                                     {"Water", "Fire", "Earth"},
                                     {"Fire", "Steel", "Water"},
                                     {"Earth", "Water", "Wood"}};
    for (const Pair& p : wheel) {
        if (p.gun != gun) continue;
        if (brick == p.strong) return 1.5f;
        if (brick == p.weak) return 0.5f;
        return 1.0f;
    }
    // Reached only when the gun's word is in no row.
    return 1.0f;
}

}  // namespace battle
