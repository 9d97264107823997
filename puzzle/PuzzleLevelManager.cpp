/*
 * Runs a world's levels: shows the board, counts the clock down, brings up the win or lose screens
 * and moves on. LoadLevel is the common path, taken at start and after each advance; it picks the
 * level, swaps the layout and prepares its blocks. onFrame then polls the ball's static lost and
 * Win flags, so the outcome arrives without a call. The buttons either load the next level in
 * place or go through a scene load.
 */
#include "puzzle/PuzzleLevelManager.h"

#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"
#include "puzzle/ProgressFile.h"
#include "puzzle/PuzzleBall.h"
#include "puzzle/PuzzleTimeBar.h"
#include "services/FirstAdService.h"
#include "services/SecondAdsGlue.h"
#include "shell/LoadingButtons.h"
#include "shell/PlayButton.h"
#include "shell/Show.h"
#include "shell/WorldButtons.h"

namespace puzzle {

using shell::show;

namespace {

void setText(engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}

void setMaterial(engine::Object* o, const engine::MaterialRef& m) {
    if (!o) return;
    if (auto* look = o->get<engine::SpriteRenderer>()) look->material = m;
}

std::string levelTitle() {
    return engine::trf("LEVEL %d", PuzzleLevelManager::playingLevel);
}

// "2" while world 2 ("Main2") is played; the first world is "Main".
std::string worldNumber() {
    const std::string& world = shell::WorldButtons::worldScene;
    // The length test keeps plain "Main" from giving an empty string; NextWorld passes the result
    // to std::stoi, which needs a number at the front.
    return world.size() > 4 && world.rfind("Main", 0) == 0 ? world.substr(4) : "1";
}

}  // namespace

void PuzzleLevelManager::onStart() {
    show(ratingPanel, false);
    show(TimesUpText, false);
    TimeLeft = MaxTime;
    show(loseImage, false);
    PuzzleBall::lost = 0;
    log("GG LoadInterstitialAd");
    show(WinCanvas, false);
    LoadLevel();
}

void PuzzleLevelManager::LoadFileLevel() {
    const std::string& world = engine().sceneName();
    path = engine().files().path(progressFileName(world));
    progressLevel = readProgress(engine(), world);
    playingLevel = progressLevel;
}

void PuzzleLevelManager::LoadLevel() {
    shell::LoadingButtons::levelLoadsSinceAd += 1;
    // With startedFromMap 0 the furthest level on file replaces playingLevel; otherwise
    // playingLevel is taken as it stands.
    if (shell::PlayButton::startedFromMap == 0) LoadFileLevel();
    // Every level starts neither lost nor won, shown in place or after a scene load.
    PuzzleBall::lost = 0;
    PuzzleBall::Win = 0;
    lostToTime_ = false;
    show(TimesUpText, false);
    show(loseImage, false);
    finished_ = playingLevel > LastLevel;
    show(WorldDoneCard, finished_);
    show(TimerFrame, !finished_);
    if (finished_) showFinished();
    // The current layout is hidden as well, so showing it again makes it go live and repaint its
    // floors. Showing also builds the blocks, so it has to come before the tag and name lookups
    // below.
    for (j = 0; j < static_cast<std::int32_t>(levelLayouts.size()); ++j)
        show(levelLayouts[j], false);
    // A level beyond the list shows no layout; the titles still say which level it is.
    const std::int32_t entry = playingLevel - 1;
    if (entry >= 0 && entry < static_cast<std::int32_t>(levelLayouts.size()))
        show(levelLayouts[entry], true);
    log("ListLevel:" + std::to_string(playingLevel));
    if (playingLevel == 81 || finished_) {
        setText(playingLevelText, engine::tr("COMING SOON"));
    } else {
        setText(winLevelText, levelTitle());
        setText(playingLevelText, levelTitle());
        doorIn = findWithTag("DoorIN");
        doorOut = findWithTag("DoorOUT");
        door10 = findWithTag("Door10");
        door11 = findWithTag("Door11");
        auto spikes = engine().findAllWithTag("Wall.Spike");
        auto magnets = engine().findAllWithTag("Magnet");
        spikeBlocks.assign(spikes.begin(), spikes.end());
        magnetBlocks.assign(magnets.begin(), magnets.end());
        setMaterial(doorIn, doorInMaterial);
        setMaterial(doorOut, doorOutMaterial);
        if (door10 && door11) {
            setMaterial(door10, twoWayDoorMaterial);
            setMaterial(door11, twoWayDoorMaterial);
        }
        for (x = 0; x < static_cast<std::int32_t>(spikeBlocks.size()); ++x)
            setMaterial(spikeBlocks[x], spikeMaterial);
        for (y = 0; y < static_cast<std::int32_t>(magnetBlocks.size()); ++y)
            setMaterial(magnetBlocks[y], magnetMaterial);
    }
    // While this is still 1 the ball cannot record a win, so it is cleared only after the new
    // blocks have their looks.
    PuzzleBall::winRecorded = 0;
    for (a = 1; a <= 14; ++a)
        for (b = 1; b <= 10; ++b) {
            gridBlock = find("Block_" + std::to_string(a) + "_" + std::to_string(b));
            if (!gridBlock) continue;
            const float height = gridBlock->transform().position().y;
            // Blocks below zero are floor level and get the wallBoxSize collider, despite its
            // name. Blocks at exactly zero are walls and get the "Wall" tag, except spikes, which
            // need their own tag to make the ball lose.
            if (height < 0) {
                if (auto* box = gridBlock->get<engine::BoxCollider>())
                    if (!(box->size() == wallBoxSize)) box->setSize(wallBoxSize);
            } else if (height == 0 && gridBlock->tag() != "Wall.Spike") {
                gridBlock->setTag("Wall");
            }
        }
}

void PuzzleLevelManager::showFinished() {
    setText(WorldDoneTitle, engine::trf("WORLD %s COMPLETE", worldNumber()));
    setText(WorldDoneNextLabel,
            worldNumber() == "4" ? engine::tr("All worlds") : engine::tr("Next world"));
}

void PuzzleLevelManager::NextWorld() {
    std::string& world = shell::WorldButtons::worldScene;
    // A copy, taken before world, a reference to the static, is overwritten. "Main" gives "1" and
    // becomes "Main2"; world 4 has no successor and leads to the "GameMode" scene.
    const std::string number = worldNumber();
    engine().time().setTimeScale(1);
    if (number == "4") {
        loadScene("GameMode");
        return;
    }
    world = "Main" + std::to_string(std::stoi(number) + 1);
    loadScene("Map");
}

void PuzzleLevelManager::showLose() {
    if (TimesUpText)
        if (auto* words = TimesUpText->get<engine::Text>())
            words->text = lostToTime_ ? engine::tr("TIME'S UP") : engine::tr("SPIKED!");
    show(TimesUpText, true);
    show(loseImage, true);
    setText(loseLevelText, levelTitle());
}

void PuzzleLevelManager::onFrame() {
    // A finished world has no timer to lose to.
    if (finished_) return;
    // The clock may dip below zero here and the loss follows a frame later: 0.01 s minus a 0.016 s
    // frame leaves -0.006.
    if (TimeLeft > 0) {
        TimeLeft -= time().deltaTime();
        if (TimerBar) TimerBar->setFillAmount(TimeLeft / MaxTime);
    } else if (PuzzleBall::winRecorded == 0) {
        // A level already won is not lost to the clock.
        if (PuzzleBall::lost == 0) lostToTime_ = true;
        PuzzleBall::lost = 1;
        showLose();
    }
    if (PuzzleBall::lost == 1) showLose();
    if (PuzzleBall::Win == 1) {
        show(WinCanvas, true);
        // Clearing Win makes this run once per win, and the huge TimeLeft keeps the clock from
        // running out behind the card.
        PuzzleBall::Win = 0;
        TimeLeft = 1e12f;
    }
}

void PuzzleLevelManager::goOn(bool fromRating) {
    show(ratingPanel, false);
    MaxTime = 30;
    TimeLeft = 30;
    log("CheckShowInterstitial: " + std::to_string(shell::LoadingButtons::levelLoadsSinceAd));
    show(WinCanvas, false);
    // LoadLevel adds one per load, so the ad is due once the counter reaches 5; it then starts
    // again at 0 and the load below makes it 1.
    if (shell::LoadingButtons::levelLoadsSinceAd > 4) {
        if (fromRating) {
            services::FirstAdStatic::ShowInterstitial();
        } else {
            services::SecondAdsGlue::AdsVideoShow();
        }
        shell::LoadingButtons::levelLoadsSinceAd = 0;
        log(fromRating ? "QC Full" : "GG QC Full");
    }
    LoadLevel();
    engine().time().setTimeScale(1);
    PuzzleTimeBar::TimeLeft = PuzzleTimeBar::MaxTime;
}

void PuzzleLevelManager::NextLevel() {
    // The ball has already raised playingLevel, so winning level 9 asks for the rating with level
    // 10 up next. Nothing is loaded until HideRating continues through goOn.
    if (playingLevel % 10 == 0) {
        setText(RatingWords,
                engine::trf("Level %d is next. A rating helps us a lot.", playingLevel));
        show(ratingPanel, true);
        show(WinCanvas, false);
        return;
    }
    goOn(false);
}

void PuzzleLevelManager::HideRating() {
    goOn(true);
}

void PuzzleLevelManager::Restart() {
    // After a win playingLevel already names the next level; play again the one just won.
    if (PuzzleBall::winRecorded == 1) {
        playingLevel -= 1;
        // Cleared so that a second press before the scene changes does not step back another
        // level.
        PuzzleBall::winRecorded = 0;
    }
    MaxTime = 30;
    TimeLeft = 30;
    if (shell::LoadingButtons::levelLoadsSinceAd > 4) {
        services::FirstAdStatic::ShowInterstitial();
        shell::LoadingButtons::levelLoadsSinceAd = 0;
        log("QC Full Restart");
    }
    engine().time().setTimeScale(1);
    loadScene(shell::WorldButtons::worldScene);
    log("CheckShowInterstitial2: " + std::to_string(shell::LoadingButtons::levelLoadsSinceAd));
}

void PuzzleLevelManager::ListLevelClick() {
    loadScene("GameMode");
}

void PuzzleLevelManager::HomeClick() {
    loadScene("HomeScene");
}

// Shows the card alone; the clock, the Win flag and the stored progress stay as they are.
void PuzzleLevelManager::ShowWin() {
    show(WinCanvas, true);
    WinGame = true;
}

}  // namespace puzzle
