#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "battle/GunRecord.h"

namespace battle {

struct BattleState;

// The twenty gun kinds (five elements in four tiers) and the two other gun records the game
// builds, as the data file assets/battle/guns.txt gives them. A kind the file leaves out or gets
// wrong keeps its built-in values.
struct GunCatalogue {
    // Kind (element e, tier t) at kinds[e * 4 + t - 1]; names "GunSteel_1" .. "GunEarth_4".
    std::array<GunRecord, 20> kinds;
    SkillRecord mainGun;
    ShownGun collectionGun;
    // "assets/battle/guns.txt:7: ..." for every line refused.
    std::vector<std::string> errors;

    GunCatalogue();
    // The kind of an element word and tier 1-4; nullptr for any other pair.
    const GunRecord* kind(std::string_view element, int tier) const;
    static std::string kindName(int element, int tier);
};

// Fills a gun slot from the player's selection: the kind of `type` and `tier` (when there is
// one) is copied in, then its damage grows by the level (battle/GunEconomy.h).
void fillSlot(const GunCatalogue& guns, GunRecord& slot, std::string_view type, int tier,
              int level);
// Fills the battle's four gun slots from its choice of guns; an automatic slot not in use keeps
// its record.
void fillSelectedGuns(const GunCatalogue& guns, BattleState& battle);

// Parses the catalogue's text; `file` names it in the messages.
GunCatalogue parseGunCatalogue(std::string_view text, std::string_view file);
// Reads assets/battle/guns.txt below the asset folder; a missing file is one error.
GunCatalogue loadGunCatalogue(const std::string& assetRoot);

}  // namespace battle
