#include "app/GameClasses.h"

#include "sandbox/SandboxClasses.h"

namespace app {

void registerGameClasses(engine::Registry& registry) {
    sandbox::registerSandboxClasses(registry);
}

}  // namespace app
