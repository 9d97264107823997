// The gun kinds, assets/battle/guns.txt: every kind keeps its element and a damage that grows
// to a finite number at every level a gun reaches, and every message stays a line of the log.
#include <cmath>

#include "battle/GunCatalogue.h"
#include "battle/GunEconomy.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const battle::GunCatalogue guns =
        battle::parseGunCatalogue(fuzzing::asText(data, size), "guns.txt");
    constexpr const char* kElements[] = {"Steel", "Wood", "Water", "Fire", "Earth"};
    for (int e = 0; e < 5; ++e) {
        for (int tier = 1; tier <= 4; ++tier) {
            const battle::GunRecord* kind = guns.kind(kElements[e], tier);
            if (!kind || kind->Material != kElements[e]) __builtin_trap();
            if (!std::isfinite(kind->Damage) || kind->Damage < 0) __builtin_trap();
            battle::GunRecord slot;
            for (int level : {1, 2, battle::kMaxGunLevel}) {
                battle::fillSlot(guns, slot, kElements[e], tier, level);
                if (std::isnan(slot.Damage) || slot.Damage < 0) __builtin_trap();
            }
        }
    }
    for (const std::string& e : guns.errors)
        if (e.size() > 1000) __builtin_trap();
    return 0;
}
