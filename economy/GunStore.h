#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "battle/GunPrices.h"

namespace engine {
class Engine;
}

namespace economy {

// The two purchases of the gun economy, each one transaction over the gun files and the gold
// purse by the rules of battle/GunEconomy.h: the gun files and the purse are saved as one
// (engine::SaveSet), so after a failure or a kill at any point the gun and the gold are both
// as they were or both as paid for. Each logs its own outcome.

enum class Paid {
    NotOwned,        // an upgrade of a gun not owned (or none chosen)
    OwnedAlready,    // a buy of a gun owned already
    HighestLevel,    // an upgrade of a gun at battle::kMaxGunLevel
    GoldUnreadable,  // the purse file is there but cannot be read
    TooLittleGold,   // the purse holds less than the price (gold or diamonds, as the price asks)
    Locked,          // arming a slot still locked, or unlocking one before the slots before it
    NotSaved,        // the files could not be saved: the gun and the gold are as they were
    Done,
};

// What the collection and the shop say of a purchase that did not go through; empty for one
// that did, or whose refusal the screen shows otherwise.
std::string paidNote(Paid result);

// One payment of battle::kUpgradePayment toward the next level of the main slot's gun `tier`
// of `type`. A level-1 gun rises at once; a level-L gun above it counts the payment in its
// upgrade file and rises at the L-th, when the file goes.
struct UpgradeStep {
    Paid result = Paid::NotOwned;
    std::optional<std::int32_t> goldBefore;  // the purse as read
    std::int32_t level = 0;                  // the gun's level before the payment (0: not read)
    std::int32_t paidTowardLevel = 0;        // payments made toward the next level, this one too
    bool levelUp = false;
    std::uint64_t saving = 0;  // Done, but the disk's answer is still to come (SaveSet::ticket)
};
UpgradeStep payForUpgrade(engine::Engine& engine, std::string_view type, int tier);

// Buys gun `tier` of `type` into the main slot at level 1 for `price`. `goldWords` stand before
// the purse's gold in the refusal line of too little gold.
struct GunPurchase {
    Paid result = Paid::OwnedAlready;
    std::optional<std::int32_t> goldBefore;
    std::uint64_t saving = 0;  // as UpgradeStep's
};
GunPurchase buyGun(engine::Engine& engine, std::string_view type, int tier, std::int32_t price,
                   std::string_view goldWords);
// The same for a price in either purse (the diamond page's element guns).
GunPurchase buyGun(engine::Engine& engine, std::string_view type, int tier, battle::Price price);

// Unlocks the next automatic slot (AUTO 1, then 2, then 3) for its price: "BM_UnlockAI.txt"
// takes its number (battle::unlockAutoSlot's file) and the purse the price, as one save.
// OwnedAlready once all three are open; nothing changes on a refusal.
struct SlotUnlock {
    Paid result = Paid::OwnedAlready;
    int slot = 0;  // the slot unlocked, or the one that would have been
    battle::Price price;
    std::optional<std::int32_t> purseBefore;
    std::uint64_t saving = 0;  // as UpgradeStep's
};

// The log lines of a purchase, an upgrade and an unlock whose files could not be saved.
inline constexpr const char* kPurchaseNotSaved =
    "Mua súng thất bại: không lưu được; Gold không bị trừ";
inline constexpr const char* kUpgradeNotSaved =
    "Nâng cấp thất bại: không lưu được; súng và Gold vẫn như cũ";
inline constexpr const char* kUnlockNotSaved =
    "Mở khóa thất bại: không lưu được; Gold không bị trừ";

// With saves in the background a purchase is Done before the disk has it. The screen that
// said so asks here once a frame: true, with the log line a failed save writes at once (if
// any), when
// the disk turned it down (its files read as they were again); `saving` is then 0, and also
// once the save went through.
bool turnedDown(engine::Engine& engine, std::uint64_t& saving, std::string_view failedLine);
SlotUnlock unlockNextAutoSlot(engine::Engine& engine, const battle::GunPrices& prices);

}  // namespace economy
