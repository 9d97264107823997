#pragma once

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Text;
}

namespace shell {

// The home screen's "Move my progress" panel: every save exported as one progress file (a
// download in the browser, a file beside the data folder on a desktop), a progress file
// imported from another phone or browser, all of it or nothing, and the vibration switch.
// Opening it holds the home screen still (its backdrop blocks presses); Close or Back closes it.
class MoveProgress : public engine::Behaviour {
  public:
    engine::ObjectRef panel;
    engine::ComponentRef<engine::Text> message;         // what the last export or import did
    engine::ComponentRef<engine::Text> vibrationLabel;  // "Vibration: on" / "Vibration: off"

    static constexpr const char* kFileName = "quarvelin-progress.quarvelin";

    void onStart() override;
    void onFrame() override;
    void ShowPanel();
    void HidePanel();
    void Export();
    void Import();
    void ToggleVibration();
    // The text of a progress file the player chose: taken whole or refused, and said.
    void take(const std::string& text);

  private:
    void say(const std::string& text);
    void showVibration();
};

}  // namespace shell
