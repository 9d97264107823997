#include "economy/GunRows.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "battle/GunFiles.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace economy {

engine::SpriteRef gunPicture(std::string_view type, int tier,
                             const std::vector<engine::SpriteRef>& fallback) {
    if (tier < 1 || tier > battle::kTiers) return {};
    if (battle::elementIndex(type))
        return {"gun_" + std::string(type) + "_" + std::to_string(tier)};
    if (static_cast<std::size_t>(tier) <= fallback.size())
        return fallback[static_cast<std::size_t>(tier - 1)];
    return {};
}

void loadGunRow(engine::Engine& engine, std::string_view type, GunNotes& notes,
                const std::vector<engine::ObjectRef>& row,
                const std::vector<engine::SpriteRef>& pictures) {
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    if (!list) return;
    notes = GunNotes{};
    for (std::size_t i = 0; i < list->size() && i < notes.tier.size(); ++i) {
        const int tier = (*list)[i] - '0';
        notes.tier[i] = tier;
        notes.level[i] = battle::readGunLevel(engine, battle::GunSlot::Main, type, tier);
        if (i >= row.size() || !row[i]) continue;
        engine::Object* slot = row[i];
        slot->setActive(true);
        if (auto* image = slot->get<engine::Image>())
            image->sprite = gunPicture(type, tier, pictures);
    }
}

void showOnSlotButton(const engine::ObjectRef& button, engine::SpriteRef picture) {
    if (!button || picture.empty()) return;
    engine::Object* b = button;
    if (auto* image = b->get<engine::Image>()) image->sprite = std::move(picture);
}

bool chooseGunForSlot(engine::Engine& engine, int slot, std::string_view type, int tier) {
    if (slot < 0 || slot > 3 || tier < 1 || tier > battle::kTiers) return false;
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    if (!list || list->find(static_cast<char>('0' + tier)) == std::string::npos) return false;
    const auto which = static_cast<battle::GunSlot>(slot);
    if (!battle::writeChosenGun(engine, which, {std::string(type), tier})) return false;
    battle::loadGunSelection(engine);
    return true;
}

std::string levelText(float level) {
    std::string shown;
    if (std::floor(level) == level && std::fabs(level) < 1e9f) {
        shown = std::to_string(static_cast<long long>(level));
    } else {
        shown = std::to_string(level);
        while (!shown.empty() && shown.back() == '0')
            shown.pop_back();
    }
    return "Level: 0" + shown;
}

}  // namespace economy
