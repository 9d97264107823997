#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/GunFiles.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Engine;
}

namespace economy {

// What the collection screens know of an element's guns: the tier and level at each place of
// its list, 0 past the end.
struct GunNotes {
    std::array<std::int32_t, 4> tier{};
    std::array<std::int32_t, 4> level{};
};

// The picture of a gun kind, "gun_Fire_3"; `fallback` (a scene's per-tier pictures) for a word
// that is no element.
engine::SpriteRef gunPicture(std::string_view type, int tier,
                             const std::vector<engine::SpriteRef>& fallback = {});

// Reads an element's main-slot list and levels into `notes` and paints the row: place i shows
// the gun at i. A word that is no element notes nothing and paints nothing.
void loadGunRow(engine::Engine& engine, std::string_view type, GunNotes& notes,
                const std::vector<engine::ObjectRef>& row,
                const std::vector<engine::SpriteRef>& pictures);

// Gives a slot button the picture of a gun.
void showOnSlotButton(const engine::ObjectRef& button, engine::SpriteRef picture);

// Arms a gun slot (0 main, 1-3 automatic) with an owned main-slot gun for the next battles and
// keeps the choice in the data folder. One gun fights in one slot: a gun armed in another slot
// changes places with this slot's gun (the other slot is left empty when this one had none, which
// the main slot never is: that is refused). Refused, nothing changed, for a gun not owned, a slot
// still locked or a failed write. Both slots' choices are one save.
enum class Arming { Armed, NotOwned, Locked, InOtherSlot, NotSaved };
struct ArmResult {
    Arming result = Arming::NotOwned;
    int otherSlot = -1;  // the slot the gun came from (Armed) or fights in (InOtherSlot)
    std::optional<battle::ChosenGun> movedThere;  // the gun that went to otherSlot, if any
    std::uint64_t saving = 0;  // Armed, but the disk's answer is still to come (SaveSet::ticket)
    explicit operator bool() const { return result == Arming::Armed; }
};
ArmResult chooseGunForSlot(engine::Engine& engine, int slot, std::string_view type, int tier);

// "Level: 03" for 3, "Level: 02.5" would show a part level, in the player's language.
std::string levelText(float level);
// The level as that text shows it after its "0": "3", "2.5".
std::string levelFigure(float level);

// A gun's name on the screens: "BM-" and the element's letter ("P" for Wood), "0" and the tier.
std::string gunName(std::string_view type, int tier);

// The gun each slot (main, automatic 1-3) is armed with: battle::armedGun of each.
using ArmedGuns = std::array<std::optional<battle::ChosenGun>, 4>;
ArmedGuns armedGuns(engine::Engine& engine);
// The slots a gun is armed in, "MAIN, AUTO 1"; empty when none.
std::string armedSlots(const ArmedGuns& armed, std::string_view type, int tier);
// Puts on every card of a row ("GunSlot_2") the slots its gun is armed in ("GunSlot_2_Armed"),
// hidden on a card whose gun is armed nowhere.
void showArmedBadges(engine::Engine& engine, const ArmedGuns& armed, std::string_view type,
                     const GunNotes& notes, const std::vector<engine::ObjectRef>& row);

}  // namespace economy
