#pragma once

#include "shell/CanvasPanels.h"

namespace shell {

// CanvasControl's twin, with the same fields and operations, for scenes that use this name.
class canvasloadingcontrol : public CanvasPanels {};

}  // namespace shell
