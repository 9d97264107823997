#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace shell {

// What the player is asked once, on the first start, and may change any time from the home
// screen's Language and Privacy buttons: the language of the words on screen (the system's
// preselected) and whether ads may be personalised. Both are kept in the data folder's
// settings.json ("language", "ads.consent": "personalised" or "non-personalised"); until the
// player answers, the ads are asked for as not personalised.
//
// The panel comes up by itself only when the front end asks for it (EngineConfig::
// askFirstChoices: the desktop and the browser do; a headless run from a script, a test, the
// battle bot and the soak do not unless given --ask-first-choices), so that every run from an
// empty data folder plays as before.
class PlayerChoices : public engine::Behaviour {
  public:
    engine::ObjectRef panel;
    engine::ComponentRef<engine::Text> title;
    // The home screen's Language button's label: the current language's own name.
    engine::ComponentRef<engine::Text> languageLabel;
    engine::ObjectRef personalisedButton;
    engine::ObjectRef nonPersonalisedButton;
    engine::ObjectRef doneButton;
    // The looks of a chosen and a plain choice.
    engine::Color chosenColour{0.24f, 0.62f, 0.38f, 1};
    engine::Color plainColour{0.36f, 0.38f, 0.44f, 1};

    static constexpr const char* kConsentSetting = "ads.consent";
    static constexpr const char* kPersonalised = "personalised";
    static constexpr const char* kNonPersonalised = "non-personalised";

    // True once the player has answered the ads question.
    static bool answered(engine::Engine& engine);
    // Switches the words on screen to a language the game speaks and keeps the choice; the
    // screen is loaded again, so it shows in the new language at once. False for a language the
    // game does not speak.
    static bool chooseLanguage(engine::Engine& engine, std::string_view code);

    void onStart() override;
    void Open();
    void ChoosePersonalised();
    void ChooseNonPersonalised();
    void Done();

  private:
    void consent(const char* value);
    void showChoices();

    friend class LanguageOption;
    // The panel stays up over the reload a language switch makes.
    static inline bool reopen_ = false;

  public:
    static std::function<void()> staticDefaults();
};

// A button of one language on the choices panel: "language": "vi".
class LanguageOption : public engine::Behaviour {
  public:
    std::string language;
    // Its own look: chosen when it is the language on screen.
    void onStart() override;
    void Choose();
};

}  // namespace shell
