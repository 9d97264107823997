#pragma once

#include "engine/Behaviour.h"

namespace shell {

// A marker on the menu screen; despite its name it keeps nothing alive across loads.
class DontDestroyMenu : public engine::Behaviour {};

}  // namespace shell
