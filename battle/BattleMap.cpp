#include "battle/BattleMap.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "battle/MapTexts.h"
#include "battle/SecondBattleManager.h"
#include "engine/Camera.h"
#include "engine/Colliders.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SaveFile.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"
#include "shell/LevelButton.h"
#include "shell/LevelChoice.h"
#include "shell/LevelName.h"

namespace battle {

std::int32_t BattleMap::furthestOpen(std::int32_t highestWon) {
    return std::clamp(highestWon, 0, kLevels - 1) + 1;
}

void BattleMap::onCreate() {
    // Opens the gate of the level buttons' progress display; the first button made after this
    // object shows the progress of the whole map.
    shell::LevelButton::progressGate = 2;
}

void BattleMap::onStart() {
    // Until the player picks a level, and whenever the chosen one is locked here (a puzzle map
    // writes the same value), the play button starts the next level to play.
    open_ = furthestOpen(engine::SaveFile(engine(), "BM_Level.txt").readInt(0));
    const bool chosen = SecondBattleManager::levelButtonPresses > 0;
    if (!chosen || BattleManager::selectedLevel < 1 || BattleManager::selectedLevel > open_) {
        BattleManager::selectedLevel = open_;
        SecondBattleManager::selectedLevel = open_;
    }
    // The paging view starts after this: it opens on the chosen level's page.
    shell::MapPage::openOn = (BattleManager::selectedLevel - 1) / kButtonsPerPage + 1;
    shown_ = 0;
    showChoice();
    if (engine::Text* m = message.get()) m->object().setActive(false);
}

void BattleMap::showChoice() {
    const std::int32_t level = BattleManager::selectedLevel;
    if (level == shown_) return;
    // The buttons' own rule for a choice, from the one shown before: its plain look back.
    shell::LevelButton::lastPressedLevel = shown_;
    shell::LevelButton::lastPressedLook.clear();
    if (engine::Object* before = engine().findAny(shell::levelButtonName(shown_)))
        if (auto* r = before->get<engine::SpriteRenderer>()) {
            if (r->sprite.name == "BlueChose") r->sprite = engine::SpriteRef{"Blue"};
            if (r->sprite.name == "BlueLightChose") r->sprite = engine::SpriteRef{"BlueLight"};
        }
    shown_ = level;
    engine::Object* button = engine().findAny(shell::levelButtonName(level));
    auto* r = button ? button->get<engine::SpriteRenderer>() : nullptr;
    if (!r) return;
    if (r->sprite.name == "Blue") r->sprite = engine::SpriteRef{"BlueChose"};
    if (r->sprite.name == "BlueLight") r->sprite = engine::SpriteRef{"BlueLightChose"};
    shell::LevelButton::lastPressedLevel = level;
    shell::LevelButton::lastPressedLook = r->sprite.name;
}

void BattleMap::onFrame() {
    showChoice();
    watchTaps();
    if (messageLeft_ > 0) {
        messageLeft_ -= time().unscaledDeltaTime();
        if (messageLeft_ <= 0)
            if (engine::Text* m = message.get()) m->object().setActive(false);
    }
    const std::int32_t page = shell::MapPage::pageInView;  // the paging view's
    if (page < 1 || page > kLevels / kButtonsPerPage) return;
    if (page != numbersOf_) {
        // The numbers are made when the page in view changes, not every frame.
        numbersOf_ = page;
        const std::int32_t first = (page - 1) * kButtonsPerPage;
        for (std::int32_t k = 1; k <= kButtonsPerPage; ++k)
            numbers_[static_cast<std::size_t>(k)] = shell::levelNumberText(first + k);
    }
    for (std::size_t k = 1; k <= static_cast<std::size_t>(kButtonsPerPage); ++k)
        if (engine::Text* number = levelNumberTexts[k].get())
            if (number->text != numbers_[k]) number->text = numbers_[k];
}

void BattleMap::watchTaps() {
    // A locked button takes no presses, so its taps are found here, by where they land.
    if (input().pressed()) {
        pressed_ = true;
        moved_ = false;
        pressedAt_ = input().pointer();
    }
    if (!pressed_) return;
    const engine::Vec2 p = input().pointer();
    const engine::Vec2 screen = input().screenSize();
    if (std::hypot(p.x - pressedAt_.x, p.y - pressedAt_.y) > std::min(screen.x, screen.y) / 40)
        moved_ = true;
    if (!input().released()) return;
    pressed_ = false;
    if (moved_) return;
    const engine::Camera* camera = engine().ui().mainCamera();
    if (!camera) return;
    const engine::Vec2 at = camera->screenToWorld(p, engine().ui().mapping());
    const std::int32_t page = shell::MapPage::pageInView;
    if (page < 1 || page > kLevels / kButtonsPerPage) return;
    for (std::int32_t k = 1; k <= kButtonsPerPage; ++k) {
        const std::int32_t level = (page - 1) * kButtonsPerPage + k;
        engine::Object* button = engine().find(shell::levelButtonName(level));
        const auto* box = button ? button->get<engine::BoxCollider>() : nullptr;
        if (!box || box->enabled()) continue;
        const engine::Vec3 c = button->transform().position();
        if (std::fabs(at.x - c.x) <= box->size().x / 2 &&
            std::fabs(at.y - c.y) <= box->size().y / 2) {
            tappedLocked(level);
            return;
        }
    }
}

void BattleMap::tappedLocked(std::int32_t level) {
    if (engine::Text* m = message.get()) {
        m->text = texts::levelLocked(level, open_);
        m->object().setActive(true);
        messageLeft_ = messageSeconds;
    }
    engine::Object* button = engine().find(shell::levelButtonName(level));
    if (!button) return;
    const std::string name = "Shake" + std::to_string(level);
    stopRoutine(name);
    startRoutine(name, Shake(button));
}

engine::Routine BattleMap::Shake(engine::ObjectRef button) {
    engine::Object* b = button;
    if (!b) co_return;
    const engine::Vec3 home = b->transform().localPosition();
    // A short shake that dies away, and the button back where it was.
    constexpr int kFrames = 20;
    for (int f = 1; f <= kFrames; ++f) {
        co_await engine::nextFrame();
        b = button;
        if (!b) co_return;
        const float left = 1 - static_cast<float>(f) / kFrames;
        const float dx = 0.14f * left * std::sin(static_cast<float>(f) * 1.9f);
        b->transform().setLocalPosition({home.x + (f == kFrames ? 0 : dx), home.y, home.z});
    }
}

}  // namespace battle
