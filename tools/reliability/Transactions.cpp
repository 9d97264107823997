/*
 * Turns each kind of save into a pair of fixed file pictures, plays it through a headless engine,
 * and grades the files found afterwards against that pair. The old picture is the base: the new
 * one is a copy of it with edits, and the grading, the reset changes and the engine-side reading
 * all work from the two together. A file's absence from a picture carries meaning, as a file that
 * must not exist. A game is built on its data folder first, then prepared, then made to perform;
 * preparing must come first because it loads the scene and opens the screen that performing
 * presses on.
 */
#include "Transactions.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "app/GameClasses.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"

namespace reliability {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGold = "BM_Gold.txt";
constexpr const char* kList = "BM_Gun_Steel.txt";

// Two Steel guns, tier 1 at level 4 and tier 2 at level 3 with `paid` payments toward level 4.
State twoGuns(const char* paid) {
    // The order of the digits in the list is the order of the guns on the screen, so "12" puts
    // tier 2 second, where choose() picks it.
    return {{kGold, "3000"},
            {kList, "12"},
            {"BM_Gun_Steel_Level1.txt", "4"},
            {"BM_Gun_Steel_Level2.txt", "3"},
            {"BM_Gun_Steel_Upgrade2.txt", paid}};
}

// A level of no bricks (won at once) and a level 2 with some, in the level file's words.
std::string levelFile() {
    std::string text;
    for (int level : {1, 2}) {
        text += "level " + std::to_string(level) + "\ncounts 0 0 0 0 0\nreward 1 1000 1\n";
        text += "tough 30 1\ntiming 1000 300 100 200\n";
        // Ten rows per level, counted down from 9 to 0, so the only bricks are in the last row
        // written for level 2.
        for (int row = 9; row >= 0; --row)
            text += level == 2 && row == 0 ? "1111111\n" : "0000000\n";
    }
    return text;
}

bool isBattleFile(const std::string& name) {
    // The size test must stay ahead of the compare: for a bare "BM_" the unsigned 3 - 4 would wrap
    // round and compare would throw.
    return name.rfind("BM_", 0) == 0 && name.find(".damaged-") == std::string::npos &&
           name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
}

}  // namespace

std::optional<Kind> kindNamed(std::string_view name) {
    // Goes through nameOf, so the spellings live in one place; a new kind has to be added to this
    // list too, or its name gives nullopt.
    for (Kind k : {Kind::Buy, Kind::Step, Kind::LevelUp, Kind::Unlock, Kind::Win})
        if (name == nameOf(k)) return k;
    return std::nullopt;
}

const char* nameOf(Kind kind) {
    switch (kind) {
        case Kind::Buy:
            return "buy";
        case Kind::Step:
            return "step";
        case Kind::LevelUp:
            return "levelup";
        case Kind::Unlock:
            return "unlock";
        case Kind::Win:
            return "win";
    }
    return "?";
}

State before(Kind kind) {
    switch (kind) {
        case Kind::Buy:
            return {{kGold, "15000"}, {kList, "1"}};
        case Kind::Step:
            return twoGuns("1");
        case Kind::LevelUp:
            return twoGuns("2");
        case Kind::Unlock:
            return {{kGold, "2500"}};
        case Kind::Win:
            return {{kGold, "500"}, {"BM_Score.txt", "10"}, {"BM_Diamond.txt", "2"}};
    }
    return {};
}

State after(Kind kind) {
    // Starting from the old state means a file not touched below is expected to stay exactly as it
    // was.
    State s = before(kind);
    switch (kind) {
        case Kind::Buy:
            // Tier 2 at level 1 beside tier 1 at level 1: the higher tier first.
            s[kGold] = "5000";
            s[kList] = "21";
            s["BM_Gun_Steel_Level2.txt"] = "1";
            break;
        case Kind::Step:
            // One payment costs 1000: 3000 becomes 2000 and the count goes from 1 to 2, with the
            // level left at 3.
            s[kGold] = "2000";
            s["BM_Gun_Steel_Upgrade2.txt"] = "2";
            break;
        case Kind::LevelUp:
            // Tier 2 reaches tier 1's level 4: the higher tier first.
            s[kGold] = "2000";
            s[kList] = "21";
            s["BM_Gun_Steel_Level2.txt"] = "4";
            // The completed level takes the payment count away altogether; a file left behind with
            // any text, even an empty one, would not match this state.
            s.erase("BM_Gun_Steel_Upgrade2.txt");
            break;
        case Kind::Unlock:
            // AUTO 1 for its price (assets/battle/prices.txt: 2000 gold).
            s[kGold] = "500";
            s["BM_UnlockAI.txt"] = "1";
            break;
        case Kind::Win:
            // Level 1's 1000 gold, a score of 0 and the time bonus of a full bar (1 x 300 s).
            s[kGold] = "1800";
            // Same text as before the win, so judge() treats the score as a file that must not
            // change.
            s["BM_Score.txt"] = "10";
            s["BM_Diamond.txt"] = "3";
            s["BM_Level.txt"] = "1";
            s["BM_Star1.txt"] = "3";
            break;
    }
    return s;
}

std::vector<engine::FileChange> changesTo(const State& state, const State& other) {
    std::vector<engine::FileChange> changes;
    for (const auto& [name, text] : state)
        changes.push_back({name, text});
    // Files that only the other state has are given no text, which stands for removal. Going back
    // from a finished Buy, for example, writes gold 15000 and list "1" and removes
    // BM_Gun_Steel_Level2.txt. Files in neither state are not touched.
    for (const auto& [name, text] : other)
        if (!state.count(name)) changes.push_back({name, std::nullopt});
    return changes;
}

State onDisk(const std::string& dataDir) {
    State state;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty state instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!isBattleFile(name)) continue;
        // A file that cannot be read is left out, and so compares like one that is not there.
        if (auto text = engine::Files::readFile(entry.path().string())) state[name] = *text;
    }
    return state;
}

int leftovers(const std::string& dataDir) {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (engine::Files::isTemporaryName(name) || name == engine::kJournalName) ++count;
    }
    return count;
}

Verdict judge(Kind kind, const State& found) {
    const State old = before(kind), fresh = after(kind);
    Verdict v;
    v.isNew = found == fresh;
    v.whole = v.isNew || found == old;
    // Past this point the found state is a mixture or holds a foreign text, and at least one of
    // the flags below gets set.
    if (v.whole) return v;
    // Each file of either state: as it was, as it is to be, or neither (torn).
    std::set<std::string> names;
    // The found names are included so that a stray battle file, absent from both states, is still
    // noticed: it counts as torn just below.
    for (const State* s : {&old, &fresh, &found})
        for (const auto& [name, text] : *s)
            names.insert(name);
    bool goodsNew = false, goodsOld = false, goldNew = false, goldOld = false;
    bool anyNew = false, anyOld = false;
    for (const std::string& name : names) {
        auto text = [&](const State& s) -> std::optional<std::string> {
            const auto it = s.find(name);
            return it == s.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        const auto was = text(old), willBe = text(fresh), is = text(found);
        if (was == willBe) {
            if (is != was) v.torn = true;
            continue;
        }
        // The two texts differ here, so at most one of these is true. A text matching neither is
        // marked torn and also counted on the old side.
        const bool isOld = is == was, isNew = is == willBe;
        if (!isOld && !isNew) v.torn = true;
        (name == kGold ? (isNew ? goldNew : goldOld) : (isNew ? goodsNew : goodsOld)) = true;
        (isNew ? anyNew : anyOld) = true;
    }
    // A win adds gold rather than taking it, so there is no price to weigh against goods; any mix
    // of new and old files is a partial reward.
    if (kind == Kind::Win) {
        v.partialReward = anyNew && anyOld;
    } else {
        // For a Buy, list "21" and the new level file beside gold still at 15000 is free goods;
        // gold at 5000 with the list still "1" and no level file is paid for nothing. If the goods
        // themselves disagree, that is torn.
        v.freeGoods = goodsNew && goldOld;
        v.paidForNothing = goldNew && goodsOld;
        v.torn = v.torn || (goodsNew && goodsOld);
    }
    return v;
}

std::string describe(const State& state) {
    std::string text;
    // Each text is cut to 40 characters, which keeps a damaged or overlong file from swamping the
    // message.
    for (const auto& [name, value] : state)
        text += (text.empty() ? "" : ", ") + name + "=" + value.substr(0, 40);
    return text.empty() ? "(none)" : text;
}

bool writeAssets(const std::string& assetDir) {
    std::error_code ec;
    // The old folder has to go first: the copy below has no overwrite option and would report an
    // error at the first file already there.
    fs::remove_all(assetDir, ec);
    fs::copy(QV_ASSET_DIR, assetDir, fs::copy_options::recursive, ec);
    if (ec) return false;
    std::ofstream(assetDir + "/battle/levels.txt", std::ios::binary | std::ios::trunc)
        << levelFile();
    return true;
}

Game::Game(const std::string& dataDir, const std::string& assetDir, bool background) {
    log.setConsole(nullptr);
    log.keepLines(true);
    engine::EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.assetDir = assetDir;
    config.dataDir = dataDir;
    // The engine is handed a pointer to this object's own log, which is declared before the engine
    // and so is destroyed after it.
    config.log = &log;
    config.backgroundSaves = background;
    engine = std::make_unique<engine::Engine>(config);
    app::registerGameClasses(engine->registry());
    engine->resetStatics();
}

bool Game::prepare(Kind kind) {
    std::string error;
    const bool battle = kind == Kind::Win;
    if (!engine->loadSceneNow(battle ? "Battle" : "Menu", &error)) return false;
    // No frame is run here, since it would already win the level before perform() is called.
    if (battle) return true;  // the first frame wins it
    engine->frame(1 / 60.f);
    engine->callHandler(kind == Kind::Buy ? "Shop_Canvas_Manager.ShowShopCanvas"
                                          : "Collection_Manager.ShowCollectionCanvas");
    engine->frame(1 / 60.f);
    return choose(kind);
}

bool Game::choose(Kind kind) {
    if (kind == Kind::Buy) return engine->callHandler("ShopControl.Select1");
    // Not meant for Win, which prepare() returns from earlier; it would fall through to the gun
    // list.
    if (kind == Kind::Unlock) return true;  // the next slot to unlock is the screen's own
    // The second Steel gun of the list as the files hold it (tier 2).
    return engine->callHandler("Collect_gun_control.VLX_Show_List_Kim") &&
           engine->callHandler("Collect_gun_control.VLX_List_GunChose2");
}

bool Game::perform(Kind kind) {
    auto shownText = [&](const char* name) {
        const engine::Object* o = engine->findAny(name);
        const engine::Text* t = o ? o->get<engine::Text>() : nullptr;
        // A missing label gives a non-empty text, so a screen without its note reads as not kept
        // rather than as an empty note.
        return t ? t->text : std::string("(no " + std::string(name) + ")");
    };
    // What the disk said reaches the screens in the frame after it is in.
    auto settle = [&] {
        engine->files().flush();
        engine->frame(1 / 60.f);
    };
    switch (kind) {
        case Kind::Buy:
            engine->callHandler("ShopControl.HotBuy");
            settle();
            return shownText("Buy_Note").empty();
        case Kind::Step:
        case Kind::LevelUp:
            // The same press serves both kinds; the payments already in the files, 1 or 2, decide
            // whether it is a step or completes the level.
            engine->callHandler("Collect_gun_control.VLX_Upgrade_btn");
            settle();
            return shownText("Upgrade_Note").empty();
        case Kind::Unlock:
            engine->callHandler("Collect_gun_control.UnlockNextSlot");
            settle();
            return shownText("CollectionMessage").find(" unlocked: ") != std::string::npos;
        case Kind::Win: {
            engine->frame(1 / 60.f);
            engine->frame(1 / 60.f);  // the win panel's first frame fills it
            settle();
            const engine::Object* note = engine->findAny("WinNotKept");
            const engine::Object* gold = engine->findAny("WinGold");
            const engine::Text* shown = gold ? gold->get<engine::Text>() : nullptr;
            // Kept: no note, and the gold the win paid (never none); not kept: the note.
            const bool noted = note && note->activeInHierarchy();
            // A missing gold label also counts as not kept.
            return !noted && shown && shown->text != "+0";
        }
    }
    return false;
}

State Game::seen(Kind kind) {
    State state;
    // Both states are needed for the names, as each can have files the other lacks: LevelUp drops
    // its payment file, Buy adds a level file. Unlike onDisk(), this does not notice files outside
    // the two.
    for (const State& s : {before(kind), after(kind)})
        for (const auto& [name, text] : s)
            if (auto now = engine->files().readText(name)) state[name] = *now;
    return state;
}

}  // namespace reliability
