#pragma once

#include "engine/Behaviour.h"

namespace shell {

// A marker on the map screen; despite its name it keeps nothing alive across loads.
class MapMarker : public engine::Behaviour {};

}  // namespace shell
