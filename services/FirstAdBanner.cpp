/*
 * Registers the banner as InterstitialTiming's Banner on attach, then on creation gives its object
 * a default look. An object that already has a UiRect keeps the look it came with.
 */
#include "services/FirstAdBanner.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"
#include "services/InterstitialTiming.h"

namespace services {

void FirstAdBanner::onAttach() {
    InterstitialTiming::Banner = this;
}

void FirstAdBanner::onCreate() {
    engine::Object& o = object();
    if (o.get<engine::UiRect>()) return;
    // Without looks from the scene it draws the service's own strip.
    auto& rect = o.add<engine::UiRect>();
    // Anchor and pivot share the point (0.5, 1), so the strip's top middle sits on the parent's
    // and its 170 units of height hang below.
    rect.anchor = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.size = {1080, 170};
    o.add<engine::Image>().color = {0.99f, 0.97f, 0.9f, 1};
    engine::Object& label = engine().createObject("FirstAdBanner_Text", &o);
    auto& labelRect = label.add<engine::UiRect>();
    labelRect.size = {1000, 70};
    auto& text = label.add<engine::Text>();
    text.text = "Test Ad  \xC2\xB7  Quarvelin banner";
    text.fontSize = 42;
    text.color = {0.13f, 0.15f, 0.2f, 1};
    text.bold = true;
}

}  // namespace services
