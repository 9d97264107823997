#pragma once

// The game's saves of several files, as a player makes them: a purchase in the shop, an upgrade
// payment in the collection (a step toward a level, and the payment that completes one), the
// unlock of an automatic gun slot, and a won battle's rewards. Each starts from a fixed state of
// the battle's files and, if saved, ends in another; the campaigns (TransactionCampaign.cpp) kill
// or fail the game at every step of it and check that the files hold one of the two, whole.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Journal.h"
#include "engine/Log.h"

namespace reliability {

enum class Kind { Buy, Step, LevelUp, Unlock, Win };
std::optional<Kind> kindNamed(std::string_view name);
const char* nameOf(Kind kind);

// The battle's files by name and text; a name left out is a file that is not there.
using State = std::map<std::string, std::string>;

// What the files hold before the transaction, and what they hold once it is saved.
State before(Kind kind);
State after(Kind kind);
// The changes that put `state` in place of `other` (every file of either), for a reset.
std::vector<engine::FileChange> changesTo(const State& state, const State& other);

// The battle's files in a data folder as they stand on the disk ("BM_*.txt", not set aside).
State onDisk(const std::string& dataDir);
// Temporary files of saves and a journal left in a data folder.
int leftovers(const std::string& dataDir);

// How a state found after a kill or a fault compares with the two a transaction may leave.
struct Verdict {
    bool whole = false;           // exactly the old state or exactly the new one
    bool isNew = false;           // ... the new one
    bool freeGoods = false;       // a gun or a level without its price taken
    bool paidForNothing = false;  // the price taken without the gun or the level
    bool partialReward = false;   // some of a win's rewards without the others
    bool torn = false;            // a file holding neither its old nor its new text
};
Verdict judge(Kind kind, const State& found);
std::string describe(const State& state);

// An asset folder with the shipped assets but for a battle level 1 of no bricks, which is won
// on the first frame of the battle: the win's rewards without the play.
bool writeAssets(const std::string& assetDir);

// A headless game on a data folder (its start finishes any save a kill interrupted).
struct Game {
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;

    // `background`: the saves are put on the disk by the writer thread, as in the shipped game
    // (engine::Files::writeInBackground), and a screen learns a frame later what the disk said.
    Game(const std::string& dataDir, const std::string& assetDir, bool background = false);
    // Loads the scene of the transaction and opens its screen; false when it could not.
    bool prepare(Kind kind);
    // Chooses on the open screen what the transaction buys or pays for, as the files now hold
    // it (the shop's first offer; the collection's second Steel gun).
    bool choose(Kind kind);
    // Makes the transaction as the player's presses do, and lets the screen hear the disk's
    // answer (the saves so far flushed, then a frame). True when the screen says it was kept
    // (no note under the button; no "not kept" line on the win panel).
    bool perform(Kind kind);
    // The battle's files as this run reads them (a save still finishing reads from its journal).
    State seen(Kind kind);
};

}  // namespace reliability
