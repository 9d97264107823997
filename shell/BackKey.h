#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace shell {

// Back (a phone's back button or gesture, the browser's Back, Escape on a desktop) goes to the
// previous screen as the screen's own buttons do: the first of `buttons` (object names, in
// order, separated by spaces) that is on screen is pressed, as a finger would (a panel's close
// or resume button first, then the screen's back button); with none of them on screen,
// `otherwise` ("Class.Handler") is called, and with no `otherwise` Back does nothing here (the
// home screen: there the system's Back leaves the game).
class BackKey : public engine::Behaviour {
  public:
    std::string buttons;
    std::string otherwise;

    void onFrame() override;
    // False when Back has nowhere to go here (the home screen with no panel up): the system's
    // Back then leaves the game.
    bool canGoBack();
    // What Back does now, as the log line says it: "Back: pressed NAME", "Back: Class.Handler",
    // "Back: nothing here".
    std::string goBack();
};

}  // namespace shell
