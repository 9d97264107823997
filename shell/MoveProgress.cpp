/*
 * Moves the player's saves out to one progress file and back in, and switches vibration. Export
 * gathers the saves into one text and offers it under a fixed file name. Import may get its text
 * at once or only some frames later, so onFrame polls for a late one, and both routes end in take.
 * Outcomes reach the panel through say, and the vibration label is redrawn from the engine's
 * current setting.
 */
#include "shell/MoveProgress.h"

#include "engine/Engine.h"
#include "engine/FileHandoff.h"
#include "engine/Haptics.h"
#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/SaveBundle.h"
#include "engine/UiWidgets.h"

namespace shell {

void MoveProgress::onStart() {
    showVibration();
}

void MoveProgress::onFrame() {
    // The browser's file picker answers frames after Import was pressed.
    if (auto text = engine::handoff::takeReceived()) take(*text);
}

void MoveProgress::ShowPanel() {
    if (panel) panel->setActive(true);
    // Each opening replaces the result of an earlier export or import with the instructions.
    say(engine::tr(
        "Move your progress to another phone or browser: export it here, import it there."));
    showVibration();
}

void MoveProgress::HidePanel() {
    if (panel) panel->setActive(false);
}

void MoveProgress::Export() {
    const auto saves = engine::bundle::collect(engine().files());
    const auto offered =
        engine::handoff::offer(engine().files(), kFileName, engine::bundle::write(saves));
    log("Progress exported: " + std::to_string(saves.size()) + " saves to " + offered.where);
    if (!offered.ok)
        say(engine::trf("The progress file could not be written: %s", offered.where));
    else if (engine::handoff::asksLater())
        say(engine::trnf("Progress exported: %d save in %s.", "Progress exported: %d saves in %s.",
                         static_cast<std::int64_t>(saves.size()), offered.where));
    else
        say(
            engine::trnf("Progress exported: %d save in %s. Put it beside the other computer's "
                         "data folder, then import it there.",
                         "Progress exported: %d saves in %s. Put it beside the other computer's "
                         "data folder, then import it there.",
                         static_cast<std::int64_t>(saves.size()), offered.where));
}

void MoveProgress::Import() {
    std::string why;
    // Without a text, failure is reported only where no answer can come later; otherwise the panel
    // keeps its message until onFrame receives the file.
    if (auto text = engine::handoff::ask(engine().files(), kFileName, &why)) {
        take(*text);
    } else if (!engine::handoff::asksLater()) {
        say(engine::trf("No progress file to import: %s", why));
    }
}

void MoveProgress::take(const std::string& text) {
    // The import's own message is shown whether the text was taken or refused, and the label is
    // redrawn in case the vibration setting changed with it.
    const auto imported = engine::bundle::importAll(engine().files(), engine().log(), text);
    say(imported.message);
    showVibration();
}

void MoveProgress::ToggleVibration() {
    engine::setVibrationOn(engine(), !engine::vibrationOn(engine()));
    showVibration();
    // Asked for after the switch, so the pulse runs under the new setting.
    engine::vibrate(engine(), 30);
}

void MoveProgress::say(const std::string& text) {
    if (message) message->text = text;
}

void MoveProgress::showVibration() {
    if (vibrationLabel)
        vibrationLabel->text = engine::vibrationOn(engine()) ? engine::tr("Vibration: on")
                                                             : engine::tr("Vibration: off");
}

}  // namespace shell
