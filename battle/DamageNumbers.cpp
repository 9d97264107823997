#include "battle/DamageNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/BattleTexts.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/UiWidgets.h"

namespace battle {

namespace {

// The number starts a little above the brick's centre.
constexpr float kStartAbove = 30;

}  // namespace

void DamageNumbers::onCreate() {
    current_ = this;
    // The numbers stay in the scene, empty while not in the air: showing one changes its text,
    // never the scene's lists.
    for (const engine::ObjectRef& ref : numbers)
        if (engine::Object* n = ref) {
            n->setActive(true);
            if (auto* text = n->get<engine::Text>()) text->text.clear();
        }
}

void DamageNumbers::show(engine::Vec2 world, float damage, float multiplier) {
    if (DamageNumbers* numbers = current_.get(); numbers && numbers->isLive())
        numbers->place(world, damage, multiplier);
}

void DamageNumbers::place(engine::Vec2 world, float damage, float multiplier) {
    const std::size_t count = std::min(numbers.size(), kMost);
    if (count == 0) return;
    const engine::Camera* camera = engine().ui().mainCamera();
    if (!camera) return;
    // The oldest number makes way when all are in the air.
    const std::size_t k = next_ % count;
    next_ = k + 1;
    engine::Object* o = numbers[k];
    if (!o) return;
    auto* text = o->get<engine::Text>();
    auto* rect = o->get<engine::UiRect>();
    if (!text || !rect) return;
    const engine::CanvasMapping m = engine().ui().mapping();
    const engine::Vec2 c = m.screenToCanvas(camera->worldToScreen(world, m));
    Floating& f = floating_[k];
    f = {0, {c.x, c.y + kStartAbove}, true};
    rect->anchor = {0, 0};
    rect->position = f.from;

    const long shown = std::max(1L, std::lround(damage));
    char words[64];
    const bool strong = multiplier > 1.001f, weak = multiplier < 0.999f;
    if (strong || weak)
        std::snprintf(words, sizeof words, "%ld%.*s%g", shown,
                      static_cast<int>(texts::kTimesBefore.size()), texts::kTimesBefore.data(),
                      static_cast<double>(multiplier));
    else
        std::snprintf(words, sizeof words, "%ld", shown);
    text->text = words;
    text->color = strong ? strongColor : weak ? weakColor : plainColor;
    text->fontSize = strong ? strongSize : weak ? weakSize : plainSize;
}

void DamageNumbers::onFrame() {
    // On the real clock, so that a number still in the air when the battle stops goes its way.
    const float dt = time().unscaledDeltaTime();
    const std::size_t count = std::min(numbers.size(), kMost);
    for (std::size_t k = 0; k < count; ++k) {
        Floating& f = floating_[k];
        if (!f.on) continue;
        engine::Object* o = numbers[k];
        if (!o) continue;
        f.age += dt;
        const float t = lifetime > 0 ? f.age / lifetime : 1;
        if (t >= 1) {
            f.on = false;
            if (auto* text = o->get<engine::Text>()) text->text.clear();
            continue;
        }
        const float eased = 1 - (1 - t) * (1 - t);
        if (auto* rect = o->get<engine::UiRect>())
            rect->position = {f.from.x, f.from.y + rise * eased};
        if (auto* text = o->get<engine::Text>())
            text->color.a = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
    }
}

}  // namespace battle
