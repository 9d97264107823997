/*
 * Forwards three button handlers to the display registered under `key`, each with its own kind of
 * press.
 */
#include "services/AdCard.h"

#include "services/AdDisplays.h"

namespace services {

void AdCard::Press() {
    AdDisplays::press(key, AdDisplays::Press::Strip);
}

void AdCard::Close() {
    AdDisplays::press(key, AdDisplays::Press::Close);
}

void AdCard::Action() {
    AdDisplays::press(key, AdDisplays::Press::Action);
}

}  // namespace services
