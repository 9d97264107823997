#pragma once

#include "engine/Behaviour.h"

namespace shell {

// A marker on the menu screen; despite its name it keeps nothing alive across loads.
class MenuMarker : public engine::Behaviour {};

}  // namespace shell
