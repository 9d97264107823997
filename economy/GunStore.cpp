#include "economy/GunStore.h"

#include <string>

#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
#include "battle/GunRecord.h"
#include "economy/Purse.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/SaveFile.h"

namespace economy {

namespace {

bool owns(engine::Engine& engine, std::string_view type, int tier) {
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    return tier >= 1 && tier <= battle::kTiers && list &&
           list->find(static_cast<char>('0' + tier)) != std::string::npos;
}

}  // namespace

std::string paidNote(Paid result) {
    switch (result) {
        case Paid::NotSaved:
            return engine::tr("Could not save: nothing was bought and no gold was spent.");
        case Paid::HighestLevel:
            return engine::tr("This gun is at its highest level.");
        case Paid::GoldUnreadable:
            return engine::tr("Your gold cannot be read right now: nothing was bought.");
        default:
            return {};
    }
}

UpgradeStep payForUpgrade(engine::Engine& engine, std::string_view type, int tier) {
    auto log = [&](const std::string& line) { engine.log().write(line); };
    const std::int32_t price = battle::kUpgradePayment;
    UpgradeStep step;
    // Only an owned gun can be paid for.
    if (!owns(engine, type, tier)) {
        log("Chưa chọn súng để nâng cấp");
        return step;
    }
    step.goldBefore = goldToSpend(engine);
    if (!step.goldBefore) {
        step.result = Paid::GoldUnreadable;
        log("Không đọc được Gold: không nâng cấp");
        return step;
    }
    const std::int32_t gold = *step.goldBefore;
    if (gold < price) {
        step.result = Paid::TooLittleGold;
        log("Không đủ Gold nâng cấp: Giá nâng cấp: " + std::to_string(price) +
            " Gold còn lại: " + std::to_string(gold));
        return step;
    }
    // The level the gun has is the one its file holds, whatever a screen last showed.
    step.level = battle::readGunLevel(engine, battle::GunSlot::Main, type, tier);
    if (step.level >= battle::kMaxGunLevel) {
        step.result = Paid::HighestLevel;
        log("Súng đã đạt cấp cao nhất " + std::to_string(battle::kMaxGunLevel) +
            ": không nâng cấp, Gold không bị trừ");
        return step;
    }
    // The step and its payment are one save: the gun files and the purse, or none of them.
    engine::SaveSet save(engine);
    const std::int32_t needed = battle::paymentsForNextLevel(step.level);
    if (needed == 1) {
        battle::upgradeGun(engine, battle::GunSlot::Main, type, tier, 0, save);
        step.levelUp = true;
        step.paidTowardLevel = 1;
    } else {
        engine::SaveFile progress(engine, battle::gunUpgradeFile(type, tier));
        const std::int32_t count = progress.readInt(0, engine::IntRange{0, step.level - 1}) + 1;
        step.paidTowardLevel = count;
        log("tmp_DataUpgrade:" + std::to_string(count));
        if (count < needed) {
            save.writeInt(progress.name(), count);
        } else {
            battle::upgradeGun(engine, battle::GunSlot::Main, type, tier, 0, save);
            save.remove(progress.name());
            step.levelUp = true;
        }
    }
    save.writeInt(kGoldFile, gold - price);
    if (!save.commit("The upgrade")) {
        step.result = Paid::NotSaved;
        step.levelUp = false;
        log("Nâng cấp thất bại: không lưu được; súng và Gold vẫn như cũ");
        return step;
    }
    notePurseChange();
    step.result = Paid::Done;
    log("Đã nâng cấp thành công súng");
    return step;
}

GunPurchase buyGun(engine::Engine& engine, std::string_view type, int tier, std::int32_t price,
                   std::string_view goldWords) {
    auto log = [&](const std::string& line) { engine.log().write(line); };
    const std::string number = std::to_string(tier);
    GunPurchase purchase;
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    if (list && list->find(number) != std::string::npos) {
        purchase.result = Paid::OwnedAlready;
        log("Đã có súng số " + number + ": không mua lại, Gold không bị trừ");
        return purchase;
    }
    purchase.goldBefore = goldToSpend(engine);
    if (!purchase.goldBefore) {
        purchase.result = Paid::GoldUnreadable;
        log("Không đọc được Gold: không mua");
        return purchase;
    }
    const std::int32_t gold = *purchase.goldBefore;
    if (gold < price) {
        purchase.result = Paid::TooLittleGold;
        log("Không đủ Gold mua: Giá súng: " + std::to_string(price) + std::string(goldWords) +
            std::to_string(gold));
        return purchase;
    }
    // The gun and its price are one save: both or neither.
    engine::SaveSet save(engine);
    if (!battle::buyGun(engine, battle::GunSlot::Main, type, tier, 1, save)) {
        purchase.result = Paid::NotSaved;
        log("Mua súng thất bại: súng số " + number + " không bán; Gold không bị trừ");
        return purchase;
    }
    save.writeInt(kGoldFile, gold - price);
    if (!save.commit("The purchase")) {
        purchase.result = Paid::NotSaved;
        log("Mua súng thất bại: không lưu được; Gold không bị trừ");
        return purchase;
    }
    notePurseChange();
    purchase.result = Paid::Done;
    log("Đã mua thành công súng số " + number);
    return purchase;
}

}  // namespace economy
