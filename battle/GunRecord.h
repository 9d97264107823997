#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace battle {

// The five elements in the order the gun kinds and the handlers name them (Kim, Moc, Thuy, Hoa,
// Tho).
inline constexpr std::array<std::string_view, 5> kElements = {"Steel", "Wood", "Water", "Fire",
                                                              "Earth"};
inline constexpr int kTiers = 4;

// Position of an element word in kElements; nullopt for anything else ("None", "fire", ...).
std::optional<int> elementIndex(std::string_view word);

// Damage factor of a gun element against a brick element: 1.5 where the gun is strong, 0.5
// where it is weak, 1 otherwise (also for equal elements and for any other word).
float elementMultiplier(std::string_view gun, std::string_view brick);

// A gun: its element, damage per hit, skill word and three tuning values that travel with it.
struct GunRecord {
    std::string Material = "Steel";
    float Damage = 100;
    std::string Skill = "Vertical";
    float Skill_Loading_Time = 30;
    float Gun_Power_Time = 0.54f;
    std::int32_t Level = 1;

    friend bool operator==(const GunRecord&, const GunRecord&) = default;
};

// The skill records of the main gun and the automatic guns: a Fire gun until a gun sets them.
struct SkillRecord : GunRecord {
    SkillRecord() { Material = "Fire"; }
};

// The collection screen's working gun.
struct ShownGun : GunRecord {
    ShownGun() { Material = "Steel"; }
};

}  // namespace battle
