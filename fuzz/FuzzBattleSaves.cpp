// The battle's save files (the purses, the highest level won and the stars, the gun lists, the
// gun levels and payments, the chosen guns): the battle map, its collection and a purchase and
// an upgrade read them as a player meets them. An input names its files, one section each:
//
//   == BM_Level.txt
//   12
//   == BM_Gun_Steel_Level1.txt
//   3
//
// Besides the sanitizers and the time limit (no loop may run to a number read from a file): a
// purchase or a payment either took its price and changed its files, or changed no file.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "battle/BattleState.h"
#include "battle/GunEconomy.h"
#include "battle/GunFiles.h"
#include "economy/GunStore.h"
#include "economy/Purse.h"
#include "engine/Files.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Folder = std::map<std::string, std::string>;

Folder folder(const fuzzing::FuzzGame& game) {
    Folder files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(game.dataDir, ec)) {
        const std::string name = e.path().filename().string();
        if (auto text = engine::Files::readFile(e.path().string())) files[name] = *text;
    }
    return files;
}

// Nothing changed but files set aside as damaged, bytes and all.
bool unchanged(const Folder& before, const Folder& after) {
    for (const auto& [name, text] : after) {
        if (name.find(".damaged-") != std::string::npos) continue;
        const auto was = before.find(name);
        if (was == before.end() || was->second != text) return false;
    }
    return true;
}

void writeSections(const fuzzing::FuzzGame& game, std::string_view text) {
    static const std::regex saveName("BM_[A-Za-z0-9_]{1,40}\\.txt");
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at, 3) != "== ") {
            const std::size_t next = text.find("\n== ", at);
            if (next == std::string_view::npos) return;
            at = next + 1;
            continue;
        }
        const std::size_t lineEnd = text.find('\n', at);
        if (lineEnd == std::string_view::npos) return;
        const std::string name(text.substr(at + 3, lineEnd - at - 3));
        std::size_t end = text.find("\n== ", lineEnd);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view content =
            text.substr(lineEnd + 1, end > lineEnd ? end - lineEnd - 1 : 0);
        if (std::regex_match(name, saveName))
            std::ofstream(game.dataDir + "/" + name, std::ios::binary)
                .write(content.data(), static_cast<std::streamsize>(content.size()));
        at = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& game = fuzzing::FuzzGame::get();
    game.emptyDataFolder();
    writeSections(game, fuzzing::asText(data, size));
    engine::Engine& e = *game.engine;
    e.resetStatics();
    // The battle map, with its level buttons and purses, and the collection open on it.
    std::string error;
    if (!e.loadSceneNow("Menu", &error)) __builtin_trap();
    e.frame(1 / 60.f);
    e.callHandler("Collection_Manager.ShowCollectionCanvas");
    e.frame(1 / 60.f);

    economy::readGold(e);  // a damaged purse is set aside before the snapshots
    Folder before = folder(game);
    const economy::UpgradeStep step = economy::payForUpgrade(e, "Steel", 1);
    if (step.result != economy::Paid::Done
            ? !unchanged(before, folder(game))
            : economy::readGold(e) != *step.goldBefore - battle::kUpgradePayment)
        __builtin_trap();
    before = folder(game);
    const economy::GunPurchase buy =
        economy::buyGun(e, "Steel", 2, battle::tierPrice(2), " Gold còn lại: ");
    if (buy.result != economy::Paid::Done
            ? !unchanged(before, folder(game))
            : economy::readGold(e) != *buy.goldBefore - battle::tierPrice(2))
        __builtin_trap();

    // The battle's slots as a battle arms them.
    battle::loadGunSelection(e);
    for (const battle::GunChoice& c : battle::battleState().chosen)
        if (c.level < 1 || c.level > battle::kMaxGunLevel) __builtin_trap();
    e.frame(1 / 60.f);
    return 0;
}
