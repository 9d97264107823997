/*
 * Forwards three button handlers to the ad display stored under key, each with its own press kind.
 */
#include "services/AdCard.h"

#include "services/AdServices.h"

namespace services {

void AdCard::Press() {
    AdServices::press(key, AdServices::Press::Strip);
}

void AdCard::Close() {
    AdServices::press(key, AdServices::Press::Close);
}

void AdCard::Action() {
    AdServices::press(key, AdServices::Press::Action);
}

}  // namespace services
