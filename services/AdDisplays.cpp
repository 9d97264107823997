/*
 * Keeps one static table of wanted displays, keyed by string, and lets a live host turn it into
 * widgets of its scene. Callers change the table through display() and conceal(); sync() then
 * compares versions and removes or builds widget trees to match. The newest live host also drives
 * the shared clock that runs delayed tasks. A press travels back from a button through its AdCard
 * to the display's handler. Table, tasks and clock are static, so they outlast a host, while the
 * widgets go when it stops being live.
 */
#include "services/AdDisplays.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "engine/StaticDefaults.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"
#include "services/AdCard.h"
#include "services/ContactOutbox.h"
#include "services/FirstAdService.h"
#include "services/MobileAds.h"
#include "services/RewardBasedVideoAd.h"
#include "services/SecondAdService.h"

namespace services {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

constexpr Color kInk{0.13f, 0.15f, 0.2f, 1};
constexpr Color kMuted{0.4f, 0.43f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBadge{1.0f, 0.76f, 0.28f, 1};
constexpr Color kAction{0.23f, 0.48f, 0.84f, 1};
constexpr Color kClose{0.36f, 0.39f, 0.45f, 1};

Object& widget(engine::Engine& engine, const std::string& name, Object* parent, Vec2 anchor,
               Vec2 pivot, Vec2 position, Vec2 size) {
    Object& o = engine.createObject(name, parent);
    auto& rect = o.add<engine::UiRect>();
    rect.anchor = anchor;
    rect.pivot = pivot;
    rect.position = position;
    rect.size = size;
    return o;
}

void image(Object& o, const std::string& sprite, Color color) {
    auto& i = o.add<engine::Image>();
    i.sprite.name = sprite;
    i.color = color;
}

void text(Object& o, const std::string& words, float size, Color color, bool bold) {
    auto& t = o.add<engine::Text>();
    t.text = words;
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
}

// A button whose press reaches the display through an AdCard (by name, as scenes bind them).
void button(Object& o, const std::string& key, const char* handler) {
    const engine::ClassInfo* info = o.engine().registry().find("AdCard");
    auto& b = o.add<engine::Button>();
    // Without a registered AdCard class the button is still drawn but has no handler.
    if (!info) return;
    auto card = o.engine().registry().make(*info);
    // The unchecked cast relies on the class registered as "AdCard" being AdCard itself.
    static_cast<AdCard&>(*card).key = key;
    o.add(std::move(card));
    // The handler is bound by name, so the string must match one of AdCard's methods: Press, Close
    // or Action.
    b.onClick.push_back({"AdCard", handler, &o});
}

}  // namespace

AdDisplays* AdDisplays::current() {
    return hosts_.empty() ? nullptr : hosts_.back();
}

// Looks for a host of this very engine, since the static list does not separate engines. A
// registered "AdServices" class is preferred; a plain AdDisplays is the fallback.
void AdDisplays::ensure(engine::Engine& engine) {
    bool found = false;
    for (AdDisplays* host : hosts_)
        if (&host->engine() == &engine) found = true;
    if (!found) {
        const engine::ClassInfo* info = engine.registry().find("AdServices");
        Object& o = engine.createObject("AdServices");
        if (info)
            o.add(engine.registry().make(*info));
        else
            o.add<AdDisplays>();
    }
    ContactOutbox::ensure(engine);
}

// Erasing again after onLiveChanged(false) does nothing, and it keeps a destroyed host's pointer
// out of the static list in every case.
AdDisplays::~AdDisplays() {
    std::erase(hosts_, this);
}

// Erasing first keeps a host from being listed twice and moves one that goes live again to the
// end, where current() looks. Going live draws whatever the table already holds; going down
// removes this host's widgets but leaves the table alone, so the next host can draw the same
// displays.
void AdDisplays::onLiveChanged(bool live) {
    engine::Behaviour::onLiveChanged(live);
    std::erase(hosts_, this);
    if (live) {
        hosts_.push_back(this);
        sync();
    } else {
        for (auto& [key, shown] : shown_)
            if (shown.root && !shown.root->removed()) remove(*shown.root);
        shown_.clear();
    }
}

void AdDisplays::onFrame() {
    // With several live hosts only the newest advances the shared clock; otherwise it would run
    // once per host in each frame.
    if (current() != this) return;
    clock_ += static_cast<double>(time().unscaledDeltaTime());
    // Tasks that come due may schedule more; those wait for their own time.
    std::vector<Task> due;
    // Due tasks are moved out before any of them runs, because a task that calls after() appends
    // to tasks_ and would invalidate the iterator of this loop.
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        // The small slack absorbs rounding in the summed frame times: a task due at 0.5 still runs
        // when the clock stands at 0.4999999999.
        if (it->due <= clock_ + 1e-9) {
            due.push_back(std::move(*it));
            it = tasks_.erase(it);
        } else {
            ++it;
        }
    }
    // The owner is checked right before each call, so a task that drops the owner of a later one
    // stops it even within this frame.
    for (Task& task : due)
        if (!task.owner.expired()) task.fn();
    // Syncing every frame also clears displays whose owner expired without a call to conceal().
    sync();
}

// Each call takes a new version, even for a key already in the table, so sync() notices the change
// and rebuilds the widgets with the new texts.
void AdDisplays::display(const std::string& key, Display display) {
    displays_[key] = {std::move(display), ++versions_};
    if (AdDisplays* host = current()) host->sync();
}

void AdDisplays::conceal(const std::string& key) {
    displays_.erase(key);
    if (AdDisplays* host = current()) host->sync();
}

bool AdDisplays::displayed(const std::string& key) {
    const auto it = displays_.find(key);
    // An expired owner counts as not displayed, even before sync() has swept the entry away.
    return it != displays_.end() && !it->second.display.owner.expired();
}

void AdDisplays::press(const std::string& key, Press what) {
    const auto it = displays_.find(key);
    if (it == displays_.end() || it->second.display.owner.expired()) return;
    const auto onPress = it->second.display.onPress;  // the handler may conceal the display
    if (onPress) onPress(what);
}

// The due time is absolute on the shared clock: 0.5 seconds asked for at 10.0 falls due at 10.5.
// The clock moves only in a host's frames, so a task scheduled without a host waits until one is
// live.
void AdDisplays::after(float seconds, std::weak_ptr<void> owner, std::function<void()> fn) {
    tasks_.push_back({clock_ + static_cast<double>(seconds), std::move(owner), std::move(fn)});
}

bool AdDisplays::failLoads() {
    AdDisplays* host = current();
    return host && host->engine().settings().getBool("ads.failLoads", false);
}

std::string AdDisplays::setting(std::string_view key, std::string_view fallback) {
    AdDisplays* host = current();
    return host ? host->engine().settings().getString(key, fallback) : std::string(fallback);
}

void AdDisplays::log(std::string_view line) {
    if (AdDisplays* host = current()) {
        host->engine().log().write(line);
    } else {
        // The precision limits the output to the view's length, as a string_view need not end in a
        // null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

std::function<void()> AdDisplays::staticDefaults() {
    return
        [own = engine::defaults(displays_, tasks_, clock_), mobileAds = MobileAds::staticDefaults(),
         secondService = SecondAdService::staticDefaults()] {
            own();
            mobileAds();
            RewardBasedVideoAd::Instance().Reset();
            FirstAdStatic::Reset();
            secondService();
            // Hosts sync last, after both services are reset, so they draw only what is then left
            // in the table.
            for (AdDisplays* host : hosts_)
                host->sync();
        };
}

// Works in three passes whose order matters: drop displays whose owner is gone, remove widgets
// whose display is gone or has another version, then build what is missing. A strip drawn as
// version 3 and displayed again as version 4 is removed in the second pass and built anew in the
// third.
void AdDisplays::sync() {
    for (auto it = displays_.begin(); it != displays_.end();)
        it = it->second.display.owner.expired() ? displays_.erase(it) : std::next(it);
    for (auto it = shown_.begin(); it != shown_.end();) {
        const auto wanted = displays_.find(it->first);
        if (wanted == displays_.end() || wanted->second.version != it->second.version) {
            // The root may already have been removed by other means, so it is checked before
            // removal.
            if (it->second.root && !it->second.root->removed()) remove(*it->second.root);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [key, entry] : displays_)
        if (!shown_.contains(key)) shown_[key] = {&build(key, entry.display), entry.version};
}

// Returns the root of the new tree, the one object sync() keeps hold of for removal later.
Object& AdDisplays::build(const std::string& key, const Display& d) {
    engine::Engine& e = engine();
    Object* host = &object();
    if (d.place != Place::FullScreen) {
        // Anchor and pivot share one value, which sets the strip against its edge: the top one is
        // 1080 by 170 and flush, the bottom one 960 by 150 and raised by 24.
        const bool top = d.place == Place::Top;
        Object& strip =
            widget(e, "AdBanner_" + key, host, {0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f},
                   {0, top ? 0.0f : 24.0f}, {top ? 1080.0f : 960.0f, top ? 170.0f : 150.0f});
        image(strip, top ? "" : "panel", top ? Color{0.99f, 0.97f, 0.9f, 1} : kWhite);
        button(strip, key, "Press");
        Object& badge =
            widget(e, "AdBanner_Badge", &strip, {0, 0.5f}, {0, 0.5f}, {28, 0}, {88, 56});
        image(badge, "button", kBadge);
        Object& badgeText =
            widget(e, "AdBanner_BadgeText", &badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {88, 56});
        text(badgeText, "Ad", 36, kInk, true);
        Object& title =
            widget(e, "AdBanner_Title", &strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 22}, {760, 60});
        text(title, d.title, 42, kInk, true);
        Object& caption =
            widget(e, "AdBanner_Caption", &strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -32}, {760, 50});
        text(caption, d.caption, 34, kMuted, false);
        return strip;
    }
    Object& card = e.createObject("AdCard_" + key, host);
    card.add<engine::UiRect>().stretch = true;
    image(card, "", Color{0.04f, 0.05f, 0.09f, 0.94f});
    card.get<engine::Image>()->hitTest = true;
    // As on a phone, a full-screen ad covers the app: no input reaches the game and its clock
    // stands still until the ad is closed.
    card.add<engine::Overlay>();
    Object& panel =
        widget(e, "AdCard_Panel", &card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1180});
    image(panel, "panel", kWhite);
    Object& badge = widget(e, "AdCard_Badge", &panel, {0, 1}, {0, 1}, {48, -48}, {130, 64});
    image(badge, "button", kBadge);
    Object& badgeText =
        widget(e, "AdCard_BadgeText", &badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 64});
    text(badgeText, "Test Ad", 34, kInk, true);
    Object& art = widget(e, "AdCard_Art", &panel, {0.5f, 1}, {0.5f, 1}, {0, -170}, {300, 300});
    image(art, "ball", Color{1.0f, 0.71f, 0.28f, 1});
    Object& title = widget(e, "AdCard_Title", &panel, {0.5f, 1}, {0.5f, 1}, {0, -510}, {800, 90});
    text(title, d.title, 60, kInk, true);
    Object& caption =
        widget(e, "AdCard_Caption", &panel, {0.5f, 1}, {0.5f, 1}, {0, -610}, {780, 130});
    text(caption, d.caption, 42, kMuted, false);
    if (!d.action.empty()) {
        Object& action =
            widget(e, "AdActionButton", &panel, {0.5f, 0}, {0.5f, 0}, {0, 230}, {640, 130});
        image(action, "button", kAction);
        button(action, key, "Action");
        Object& label =
            widget(e, "AdAction_Label", &action, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 120});
        text(label, d.action, 48, kWhite, true);
    }
    Object& close = widget(e, "AdCloseButton", &panel, {0.5f, 0}, {0.5f, 0}, {0, 70}, {640, 130});
    image(close, "button", kClose);
    button(close, key, "Close");
    Object& label =
        widget(e, "AdClose_Label", &close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 120});
    text(label, "Close", 48, kWhite, true);
    return card;
}

}  // namespace services
