#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
// keeps the choice in the data folder. False (nothing changed) for a gun not owned or a failed
// write.
bool chooseGunForSlot(engine::Engine& engine, int slot, std::string_view type, int tier);

// "Level: 03" for 3, "Level: 02.5" would show a part level.
std::string levelText(float level);

}  // namespace economy
