/*
 * Asks for the language and the ads consent and keeps both in the engine's settings. onStart opens
 * the panel when the first choices are still due or when a language switch has just reloaded the
 * scene. The consent buttons store a value and redraw the panel from it, and Done closes the panel
 * only once an answer is stored. A LanguageOption switches the language, sets the shared reopen_
 * flag and reloads the scene, which brings the panel back through onStart.
 */
#include "shell/PlayerChoices.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "engine/StaticDefaults.h"
#include "engine/UiWidgets.h"

namespace shell {

namespace {

void keep(engine::Engine& engine, const char* key, const std::string& value) {
    engine.settings().keep(engine.files(), engine.log(), key, value);
}

void colour(engine::Object* button, engine::Color c) {
    if (!button) return;
    if (auto* image = button->get<engine::Image>()) image->color = c;
}

}  // namespace

bool PlayerChoices::answered(engine::Engine& engine) {
    const std::string value = engine.settings().getString(kConsentSetting);
    // Only the two known values count; any other text in the setting leaves the question open.
    return value == kPersonalised || value == kNonPersonalised;
}

bool PlayerChoices::chooseLanguage(engine::Engine& engine, std::string_view code) {
    // An unknown code is refused before anything is kept, so the setting and the language in use
    // stay as they were.
    if (!engine::speaks(code)) return false;
    keep(engine, "language", std::string(code));
    engine::useLanguage(engine.config().assetDir, code, engine.log());
    engine.log().write("Language: " + std::string(code));
    return true;
}

void PlayerChoices::onStart() {
    if (engine::Text* label = languageLabel.get())
        label->text = std::string(engine::languageInfo(engine::currentLanguage()).name);
    const bool ask = engine().config().askFirstChoices && !answered(engine());
    if (reopen_ || ask) Open();
    // The flag is static and outlives the scene, so it is cleared here; otherwise each later start
    // would open the panel again.
    reopen_ = false;
}

void PlayerChoices::Open() {
    if (panel) panel->setActive(true);
    if (engine::Text* t = title.get())
        t->text = answered(engine()) ? engine::tr("Language and ads")
                                     : engine::tr("Welcome to Quarvelin");
    showChoices();
}

void PlayerChoices::ChoosePersonalised() {
    consent(kPersonalised);
}

void PlayerChoices::ChooseNonPersonalised() {
    consent(kNonPersonalised);
}

void PlayerChoices::Done() {
    // The ads question is answered before the panel goes: it asks what it must, once.
    if (!answered(engine())) return;
    if (panel) panel->setActive(false);
}

void PlayerChoices::consent(const char* value) {
    // Stored before the redraw, because showChoices reads the setting back to colour the buttons
    // and enable Done.
    keep(engine(), kConsentSetting, value);
    engine().log().write(std::string("Ads consent: ") + value);
    showChoices();
}

void PlayerChoices::showChoices() {
    const std::string value = engine().settings().getString(kConsentSetting);
    colour(personalisedButton, value == kPersonalised ? chosenColour : plainColour);
    colour(nonPersonalisedButton, value == kNonPersonalised ? chosenColour : plainColour);
    // Done stays disabled, and its image faded to 0.45 alpha, until the ads question is answered.
    if (engine::Object* done = doneButton)
        if (auto* b = done->get<engine::Button>()) b->interactable = answered(engine());
    if (engine::Object* done = doneButton)
        if (auto* image = done->get<engine::Image>())
            image->color.a = answered(engine()) ? 1.0f : 0.45f;
}

std::function<void()> PlayerChoices::staticDefaults() {
    return engine::defaults(reopen_);
}

void LanguageOption::onStart() {
    const bool chosen = language == engine::currentLanguage();
    if (auto* image = object().get<engine::Image>())
        image->color =
            chosen ? engine::Color{0.24f, 0.62f, 0.38f, 1} : engine::Color{0.36f, 0.38f, 0.44f, 1};
}

void LanguageOption::Choose() {
    // Choosing the language already in use changes nothing, so the scene is not reloaded.
    if (language == engine::currentLanguage()) return;
    if (!PlayerChoices::chooseLanguage(engine(), language)) return;
    // The screen again, in the new language, with the panel still up.
    PlayerChoices::reopen_ = true;
    engine().loadScene(engine().sceneName());
}

}  // namespace shell
