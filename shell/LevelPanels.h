#pragma once

#include "shell/CanvasPanels.h"

namespace shell {

// The panels of a level scene (see CanvasPanels).
class LevelPanels : public CanvasPanels {};

}  // namespace shell
