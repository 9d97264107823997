#include "shell/LevelButton.h"

#include <algorithm>
#include <cmath>

#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/Input.h"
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

void LevelButton::onCreate() {
    lastPressedLevel = 0;
    lastPressedLook = "";
    // The progress display runs once, and only when something opens its gate.
    if (progressGate != 2) return;
    progressGate = 1;
    showProgress();
}

void LevelButton::onPointerPressed() {
    pressedAt_ = input().pointer();
    moved_ = false;
}

void LevelButton::onPointerDragged() {
    // Further than a fortieth of the screen's short side is a drag of the map.
    const engine::Vec2 screen = input().screenSize();
    const float slop = std::min(screen.x, screen.y) / 40;
    const engine::Vec2 p = input().pointer();
    if (std::hypot(p.x - pressedAt_.x, p.y - pressedAt_.y) > slop) moved_ = true;
}

void LevelButton::onPointerReleased() {
    if (moved_) return;
    if (const auto level = levelNumberOf(object().name())) select(*level);
}

void LevelButton::select(std::int32_t level) {
    // The level chosen for the puzzle and for both battles.
    PuzzleLevels::selectedLevel = level;
    BattleLevels2::selectedLevel = level;
    BattleLevels::selectedLevel = BattleLevels2::selectedLevel;
    log("ManagerLevel.SelectLevel " + std::to_string(PuzzleLevels::selectedLevel));

    if (BattleLevels2::levelButtonPresses == 0) {
        // A map that showed a level as chosen before any press has its button to give back.
        if (lastPressedLevel != 0 && lastPressedLevel != level) unchoosePrevious();
        lastPressedLevel = level;
        pressedButton = find(levelButtonName(level));
        if (auto* r = looks(pressedButton)) {
            if (r->sprite.name == "Blue") {
                r->sprite = wonChosenLook;
                lastPressedLook = "BlueChose";
            } else if (r->sprite.name == "BlueLight") {
                r->sprite = nextChosenLook;
                lastPressedLook = "BlueLightChose";
            }
        }
        BattleLevels2::levelButtonPresses += 1;
        return;
    }

    pressedButton = find(levelButtonName(level));
    if (level == lastPressedLevel) {
        if (auto* r = looks(pressedButton);
            keepChoice && r &&
            (r->sprite.name == "BlueChose" || r->sprite.name == "BlueLightChose"))
            return;
        toggle(pressedButton);
        return;
    }

    unchoosePrevious();
    if (const char* now = toggle(pressedButton)) lastPressedLook = now;
    lastPressedLevel = level;
}

void LevelButton::unchoosePrevious() {
    unchosenButton = find(levelButtonName(lastPressedLevel));
    if (auto* r = looks(unchosenButton)) {
        if (lastPressedLook == "BlueChose")
            r->sprite = wonLook;
        else if (lastPressedLook == "BlueLightChose")
            r->sprite = nextLook;
    }
}

const char* LevelButton::toggle(engine::Object* button) {
    auto* r = looks(button);
    if (!r) return nullptr;
    const std::string& shown = r->sprite.name;
    if (shown == "Blue") {
        r->sprite = wonChosenLook;
        return "BlueChose";
    }
    if (shown == "BlueChose") {
        r->sprite = wonLook;
        return "Blue";
    }
    if (shown == "BlueLight") {
        r->sprite = nextChosenLook;
        return "BlueLightChose";
    }
    if (shown == "BlueLightChose") {
        r->sprite = nextLook;
        return "BlueLight";
    }
    return nullptr;
}

std::int32_t LevelButton::readCount(const std::string& file, std::int32_t missing,
                                    std::int32_t least) {
    return engine::SaveFile(engine(), file).readInt(missing, {least});
}

void LevelButton::openButton(std::int32_t level, const engine::SpriteRef& look) {
    openedButton = engine().findAny(levelButtonName(level));
    if (!openedButton) return;
    if (auto* box = openedButton->get<engine::BoxCollider>()) box->setEnabled(true);
    if (auto* r = looks(openedButton)) r->sprite = look;
}

void LevelButton::showProgress() {
    path = "BM_Level.txt";
    // A negative highest level is damage: read as none won, level 1 stays open. One past the
    // map's hundred levels reads as all of them won: no number in the file makes the loops
    // below run past the map.
    constexpr std::int32_t kBattleLevels = 100;
    levelsWon = std::min(readCount(path, 0, 0), kBattleLevels);
    for (i = 1; i <= levelsWon; ++i)
        openButton(i, wonLook);
    openButton(levelsWon + 1, nextLook);
    for (j = 1; j <= levelsWon; ++j) {
        path = "BM_Star" + std::to_string(j) + ".txt";
        starsOfLevel = readCount(path, 1);
        const std::int32_t lit = starsOfLevel >= 1 && starsOfLevel <= 3 ? starsOfLevel : 0;
        for (std::int32_t star = 1; star <= lit; ++star) {
            openedButton = engine().findAny(std::to_string(j) + "_" + std::to_string(star));
            if (auto* r = looks(openedButton)) r->sprite = litStarLook;
        }
    }
}

}  // namespace shell
