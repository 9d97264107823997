/*
 * Takes payment for upgrades, guns and automatic slots. payForUpgrade, purchase and
 * unlockNextAutoSlot follow one path: refuse what cannot be had, read the purse, compare it with
 * the price, gather the file changes in one SaveSet, commit, then call notePurseChange so that
 * counters such as GoldCounter read the purse again. Both buyGun overloads go through purchase and
 * differ in the price and the refusal line they bring. A result can be Done while its ticket is
 * still open; the caller passes that ticket to turnedDown until it is settled.
 */
#include "economy/GunStore.h"

#include <functional>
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

bool ownsMainGun(engine::Engine& engine, std::string_view type, int tier) {
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    // The range test keeps the tier to one character of the list, where each digit is an owned
    // tier.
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
        // Done ends here, and so do refusals such as TooLittleGold and NotOwned, for which the
        // caller gets no text from this function.
        default:
            return {};
    }
}

// The checks run in the order ownership, purse, price, level, and the first to fail sets the
// result. A gun at its highest level is therefore reported as TooLittleGold when the purse is
// short.
UpgradeStep payForUpgrade(engine::Engine& engine, std::string_view type, int tier) {
    auto log = [&](const std::string& line) { engine.log().write(line); };
    const std::int32_t price = battle::kUpgradePayment;
    UpgradeStep step;
    // Only an owned gun can be paid for.
    if (!ownsMainGun(engine, type, tier)) {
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
    // Level 1 needs one payment and goes without a count file. Level 3 needs three: the first two
    // write 1 and 2 to the file, the third raises the gun and removes the file, so the next level
    // starts counting from 0.
    const std::int32_t needed = battle::paymentsForNextLevel(step.level);
    if (needed == 1) {
        battle::upgradeGun(engine, battle::GunSlot::Main, type, tier, 0, save);
        step.levelUp = true;
        step.paidTowardLevel = 1;
    } else {
        engine::SaveFile progress(engine, battle::gunUpgradeFile(type, tier));
        // The file holds the payments before this one, hence the + 1. The range stops at level - 1
        // because the payment that reaches the level raises the gun and is not stored.
        const std::int32_t count = progress.readInt(0, engine::IntRange{0, step.level - 1}) + 1;
        step.paidTowardLevel = count;
        log("tmp_DataUpgrade:" + std::to_string(count));
        if (count < needed) {
            // Written through save and not through progress, so that the count and the purse
            // change together.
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
        // levelUp was set before the commit, so it has to be taken back; level and paidTowardLevel
        // stay filled.
        step.levelUp = false;
        log(kUpgradeNotSaved);
        return step;
    }
    notePurseChange();
    step.result = Paid::Done;
    step.saving = save.ticket();
    log("Đã nâng cấp thành công súng");
    return step;
}

namespace {

// A purchase of a main-slot gun paid from `currency`'s purse; `refusal` is the line of too little.
GunPurchase purchase(engine::Engine& engine, std::string_view type, int tier, std::int32_t price,
                     battle::Currency currency,
                     const std::function<std::string(std::int32_t)>& refusal) {
    auto log = [&](const std::string& line) { engine.log().write(line); };
    const std::string number = std::to_string(tier);
    GunPurchase purchase;
    const auto list = battle::readGunList(engine, battle::GunSlot::Main, type);
    if (list && list->find(number) != std::string::npos) {
        purchase.result = Paid::OwnedAlready;
        log("Đã có súng số " + number + ": không mua lại, Gold không bị trừ");
        return purchase;
    }
    // goldBefore holds diamonds when the currency asks for them; GoldUnreadable and TooLittleGold
    // stand for either purse too.
    purchase.goldBefore = purseToSpend(engine, currency);
    if (!purchase.goldBefore) {
        purchase.result = Paid::GoldUnreadable;
        log(currency == battle::Currency::Gold ? "Không đọc được Gold: không mua"
                                               : "Không đọc được Kim cương: không mua");
        return purchase;
    }
    const std::int32_t held = *purchase.goldBefore;
    if (held < price) {
        purchase.result = Paid::TooLittleGold;
        log(refusal(held));
        return purchase;
    }
    // The gun files first, the purse last, in one save: both or neither.
    engine::SaveSet save(engine);
    // A gun that battle::buyGun will not sell also ends as NotSaved. Returning here leaves save
    // uncommitted, with the purse not yet written to it.
    if (!battle::buyGun(engine, battle::GunSlot::Main, type, tier, 1, save)) {
        purchase.result = Paid::NotSaved;
        log("Mua súng thất bại: súng số " + number + " không bán; Gold không bị trừ");
        return purchase;
    }
    save.writeInt(purseFile(currency), held - price);
    if (!save.commit("The purchase")) {
        purchase.result = Paid::NotSaved;
        log(kPurchaseNotSaved);
        return purchase;
    }
    notePurseChange();
    purchase.result = Paid::Done;
    purchase.saving = save.ticket();
    log("Đã mua thành công súng số " + number);
    return purchase;
}

}  // namespace

GunPurchase buyGun(engine::Engine& engine, std::string_view type, int tier, std::int32_t price,
                   std::string_view goldWords) {
    // The lambda captures by reference, which holds because purchase calls it, if at all, before
    // returning.
    return purchase(engine, type, tier, price, battle::Currency::Gold, [&](std::int32_t gold) {
        return "Không đủ Gold mua: Giá súng: " + std::to_string(price) + std::string(goldWords) +
               std::to_string(gold);
    });
}

GunPurchase buyGun(engine::Engine& engine, std::string_view type, int tier, battle::Price price) {
    // An amount of 0 or less means not for sale. Without this test it would pass the check of the
    // purse: 0 would give the gun away, and -50 would add 50 to the purse.
    if (price.amount <= 0) {
        engine.log().write("Súng " + std::string(type) + " số " + std::to_string(tier) +
                           " không bán: không mua");
        return GunPurchase{Paid::NotSaved, std::nullopt};
    }
    const bool gold = price.currency == battle::Currency::Gold;
    return purchase(engine, type, tier, price.amount, price.currency, [&](std::int32_t held) {
        return std::string(gold ? "Không đủ Gold mua: Giá súng: "
                                : "Không đủ Kim cương mua: Giá súng: ") +
               std::to_string(price.amount) + (gold ? " Gold còn: " : " Kim cương còn: ") +
               std::to_string(held);
    });
}

SlotUnlock unlockNextAutoSlot(engine::Engine& engine, const battle::GunPrices& prices) {
    auto log = [&](const std::string& line) { engine.log().write(line); };
    SlotUnlock unlock;
    const int open = battle::unlockedAutoSlots(engine);
    if (open >= 3) {
        // The result stays OwnedAlready, the value it starts with.
        unlock.slot = 3;
        log("Đã mở khóa hết súng tự động");
        return unlock;
    }
    // Slots open in order, so the count alone names the next one: with 1 open, slot 2 is priced
    // and, once paid for, 2 is written to the unlock file.
    unlock.slot = open + 1;
    unlock.price = prices.unlockPrice(unlock.slot);
    const bool gold = unlock.price.currency == battle::Currency::Gold;
    unlock.purseBefore = purseToSpend(engine, unlock.price.currency);
    if (!unlock.purseBefore) {
        unlock.result = Paid::GoldUnreadable;
        log(gold ? "Không đọc được Gold: không mở khóa"
                 : "Không đọc được Kim cương: không mở khóa");
        return unlock;
    }
    const std::int32_t held = *unlock.purseBefore;
    if (held < unlock.price.amount) {
        unlock.result = Paid::TooLittleGold;
        log(std::string(gold ? "Không đủ Gold mở khóa: Giá: "
                             : "Không đủ Kim cương mở khóa: Giá: ") +
            std::to_string(unlock.price.amount) + (gold ? " Gold còn: " : " Kim cương còn: ") +
            std::to_string(held));
        return unlock;
    }
    // The slot's file (UnlockAI's) and the purse, as one save.
    engine::SaveSet save(engine);
    save.writeInt(battle::kUnlockFile, unlock.slot);
    save.writeInt(purseFile(unlock.price.currency), held - unlock.price.amount);
    if (!save.commit("The unlock")) {
        unlock.result = Paid::NotSaved;
        log(kUnlockNotSaved);
        return unlock;
    }
    notePurseChange();
    unlock.result = Paid::Done;
    unlock.saving = save.ticket();
    log("Đã mở khóa súng tự động số " + std::to_string(unlock.slot));
    return unlock;
}

bool turnedDown(engine::Engine& engine, std::uint64_t& saving, std::string_view failedLine) {
    // A ticket of 0 means there is nothing to wait for. While the answer is pending the ticket is
    // kept, so the next call asks again.
    if (saving == 0) return false;
    const engine::Files::Outcome outcome = engine.files().outcome(saving);
    if (outcome == engine::Files::Outcome::Pending) return false;
    // Cleared before the outcome is judged, so a failure is reported by one call and not again on
    // the next frame.
    saving = 0;
    if (outcome == engine::Files::Outcome::Saved) return false;
    if (!failedLine.empty()) engine.log().write(std::string(failedLine));
    notePurseChange();  // every purse on screen shows the files again
    return true;
}

}  // namespace economy
