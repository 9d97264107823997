/*
 * Handles presses on the level buttons and draws the player's progress on them. A press stores the
 * chosen level for the puzzle and both battles, then moves the highlight by swapping sprites,
 * which are recognised by name. PreClick and preColor remember which button was highlighted and
 * how, so that the next press can undo it. The progress display reads the save files and sets the
 * looks of buttons and stars.
 */
#include "shell/Level01.h"

#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "engine/SpriteRenderer.h"
#include "shell/LevelChoice.h"
#include "shell/LevelName.h"

namespace shell {

namespace {

engine::SpriteRenderer* looks(engine::Object* button) {
    return button ? button->get<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void Level01::onCreate() {
    PreClick = 0;
    preColor = "";
    // The progress display runs once, and only when something opens its gate.
    if (chekrun != 2) return;
    chekrun = 1;
    showProgress();
}

void Level01::onPointerPressed() {
    // An object whose name yields no level number ignores the press.
    if (const auto level = levelNumberOf(object().name())) select(*level);
}

void Level01::select(std::int32_t level) {
    // The level chosen for the puzzle and for both battles.
    PuzzleLevels::SelectLevel = level;
    BattleLevels2::SelectLevel = level;
    BattleLevels::SelectLevel = BattleLevels2::SelectLevel;
    log("ManagerLevel.SelectLevel " + std::to_string(PuzzleLevels::SelectLevel));

    // The first press has no earlier button to restore, so it only highlights and records. A
    // button that already has a chosen look is left alone.
    if (BattleLevels2::CountClick == 0) {
        PreClick = level;
        tmp = find(levelButtonName(level));
        if (auto* r = looks(tmp)) {
            if (r->sprite.name == "Blue") {
                r->sprite = BlueChose;
                preColor = "BlueChose";
            } else if (r->sprite.name == "BlueLight") {
                r->sprite = BlueLightChose;
                preColor = "BlueLightChose";
            }
        }
        BattleLevels2::CountClick += 1;
        return;
    }

    tmp = find(levelButtonName(level));
    // A second press on the same level only flips its look; the level stored above stays selected.
    if (level == PreClick) {
        toggle(tmp);
        return;
    }

    // With PreClick 3 and preColor "BlueChose", a press on level 5 turns button 3 back to Blue,
    // highlights button 5 and makes 5 the new PreClick.
    tmpHide = find(levelButtonName(PreClick));
    if (auto* r = looks(tmpHide)) {
        if (preColor == "BlueChose")
            r->sprite = Blue;
        else if (preColor == "BlueLightChose")
            r->sprite = BlueLight;
    }
    // A null result means there was no renderer or no known look, and preColor keeps its old
    // value.
    if (const char* now = toggle(tmp)) preColor = now;
    PreClick = level;
}

const char* Level01::toggle(engine::Object* button) {
    auto* r = looks(button);
    if (!r) return nullptr;
    // This refers to the renderer's own sprite name, which changes with the assignments below.
    // Each branch therefore returns straight after its swap; falling through to the next test
    // could swap the look back.
    const std::string& shown = r->sprite.name;
    if (shown == "Blue") {
        r->sprite = BlueChose;
        return "BlueChose";
    }
    if (shown == "BlueChose") {
        r->sprite = Blue;
        return "Blue";
    }
    if (shown == "BlueLight") {
        r->sprite = BlueLightChose;
        return "BlueLightChose";
    }
    if (shown == "BlueLightChose") {
        r->sprite = BlueLight;
        return "BlueLight";
    }
    return nullptr;
}

std::int32_t Level01::readCount(const std::string& file, std::int32_t missing, std::int32_t least) {
    return engine::SaveFile(engine(), file).readInt(missing, {least});
}

void Level01::openButton(std::int32_t level, const engine::SpriteRef& look) {
    tmpStart = engine().findAny(levelButtonName(level));
    // The level after the highest one won may have no button, as at the end of the list; it is
    // skipped.
    if (!tmpStart) return;
    if (auto* box = tmpStart->get<engine::BoxCollider>()) box->setEnabled(true);
    if (auto* r = looks(tmpStart)) r->sprite = look;
}

void Level01::showProgress() {
    path = "BM_Level.txt";
    // A negative highest level is damage: read as none won, level 1 stays open.
    tmp_CountLevel = readCount(path, 0, 0);
    // With 3 read from the file, levels 1 to 3 get Blue and level 4, the next to play, gets
    // BlueLight.
    for (i = 1; i <= tmp_CountLevel; ++i)
        openButton(i, Blue);
    openButton(tmp_CountLevel + 1, BlueLight);
    for (j = 1; j <= tmp_CountLevel; ++j) {
        path = "BM_Star" + std::to_string(j) + ".txt";
        // A won level without a star file counts as one star.
        tmp_CountStar = readCount(path, 1);
        // A count outside 1 to 3 lights nothing. For level 2 with 3 stars, the objects "2_1",
        // "2_2" and "2_3" are lit.
        const std::int32_t lit = tmp_CountStar >= 1 && tmp_CountStar <= 3 ? tmp_CountStar : 0;
        for (std::int32_t star = 1; star <= lit; ++star) {
            tmpStart = engine().findAny(std::to_string(j) + "_" + std::to_string(star));
            if (auto* r = looks(tmpStart)) r->sprite = light_star;
        }
    }
}

}  // namespace shell
