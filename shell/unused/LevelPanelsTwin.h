#pragma once

#include "shell/CanvasPanels.h"

namespace shell {

// LevelPanels's twin, with the same fields and operations, for scenes that use this name.
class LevelPanelsTwin : public CanvasPanels {};

}  // namespace shell
