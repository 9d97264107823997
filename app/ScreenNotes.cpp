/*
 * Compares the screen with what it showed at the last call and returns what is new as notes. When
 * a scene has loaded, update records which watched panels are already up and returns nothing; the
 * next call gives the title. From then on a panel yields its words, and perhaps a vibration, on
 * the call that first finds it, so update is meant to run once after each frame.
 */
#include "app/ScreenNotes.h"

#include <array>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Haptics.h"
#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/UiWidgets.h"
#include "shell/WorldButtons.h"

namespace app {

namespace {

// The panels whose coming up is said, and how long a won or lost one buzzes (0: not at all).
struct Watched {
    std::string_view name;
    int vibrateMs;
};
constexpr std::array<Watched, 9> kPanels{{
    {"WinPanel", 40},
    {"LosePanel", 120},
    {"PausePanel", 0},
    {"RatingPanel", 0},
    {"MagnetPanel", 0},
    {"DeadEndBanner", 0},
    {"Sent_Canvas", 0},
    {"Unsent_Canvas", 0},
    {"ProgressPanel", 0},
}};

// Walks the tree depth first, an object before its children, which sets the order of the words. An
// inactive object or a button ends its branch, so a button's label is not collected. Both star
// pictures count as stars, and only "star_on" as shining.
void collect(const engine::Object& o, std::string& words, int& stars, int& shining) {
    if (!o.activeInHierarchy() || o.get<engine::Button>()) return;
    if (const auto* text = o.get<engine::Text>(); text && !text->text.empty()) {
        if (!words.empty()) words += ". ";
        words += text->text;
    }
    if (const auto* image = o.get<engine::Image>()) {
        const std::string& look = image->sprite.name;
        if (look == "star_on" || look == "star_off") {
            ++stars;
            shining += look == "star_on";
        }
    }
    for (const engine::Object* child : o.children())
        collect(*child, words, stars, shining);
}

std::string worldNumber(std::string_view world) {
    // "Main2" gives "2"; "Main" alone and any other name give "1".
    if (world.size() > 4 && world.substr(0, 4) == "Main") return std::string(world.substr(4));
    return "1";
}

}  // namespace

std::string ScreenNotes::wordsOf(const engine::Object& panel) {
    std::string words;
    int stars = 0, shining = 0;
    collect(panel, words, stars, shining);
    // Two "star_on" pictures and one "star_off" give "2 of 3 stars", added after the panel's
    // texts. A panel without stars gets no such ending.
    if (stars > 0) {
        if (!words.empty()) words += ". ";
        words += engine::trf("%d of %s", shining, engine::trn("%d star", "%d stars", stars));
    }
    return words;
}

std::string ScreenNotes::titleOf(engine::Engine& engine) {
    const std::string& scene = engine.sceneName();
    // A level's own title comes before the names by scene below, and an empty one falls through to
    // them.
    if (engine::Object* title = engine.find("LevelTitle")) {
        if (const auto* text = title->get<engine::Text>(); text && !text->text.empty()) {
            if (scene == "Battle") return engine::trf("Battle, %s", text->text);
            return engine::trf("World %s, %s", worldNumber(scene), text->text);
        }
    }
    if (scene == "Loading") return "Quarvelin";
    if (scene == "Home" || scene == "HomeScene") return engine::tr("Home");
    if (scene == "GameMode") return engine::tr("Choose a world, or the battle");
    if (scene == "Map")
        return engine::trf("World %s: choose a level",
                           worldNumber(shell::WorldButtons::worldScene));
    if (scene == "Menu") return engine::tr("Battle map: choose a level");
    if (scene == "Battle") return engine::tr("Battle");
    if (scene == "Contact") return engine::tr("Contact us");
    // A scene without a title of its own or a name above is announced by its scene name.
    return scene;
}

std::vector<ScreenNotes::Note> ScreenNotes::update(engine::Engine& engine) {
    std::vector<Note> notes;
    // Compares the number of loads, not the scene's name, so loading the same scene again also
    // gives its title again.
    if (engine.sceneLoads() != loads_) {
        loads_ = engine.sceneLoads();
        pendingTitle_ = true;
        shown_.assign(kPanels.size(), false);
        // The scene's panels as they start: only a panel that comes up later is said.
        for (std::size_t k = 0; k < kPanels.size(); ++k)
            shown_[k] = engine.find(kPanels[k].name) != nullptr;
        return notes;  // the title once the scene has run its first frame
    }
    if (pendingTitle_) {
        pendingTitle_ = false;
        notes.push_back({engine.sceneName(), titleOf(engine), true});
    }
    for (std::size_t k = 0; k < kPanels.size(); ++k) {
        engine::Object* panel = engine.find(kPanels[k].name);
        const bool shown = panel != nullptr;
        if (shown && !shown_[k]) {
            notes.push_back({engine.sceneName(), wordsOf(*panel), false});
            if (kPanels[k].vibrateMs > 0) engine::vibrate(engine, kPanels[k].vibrateMs);
        }
        // Follows a panel down as well as up, so one that closes and opens again is said again,
        // while one that stays up is said once.
        shown_[k] = shown;
    }
    return notes;
}

}  // namespace app
