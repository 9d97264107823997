/*
 * Declares the one call that registers the sandbox behaviours by name.
 */
#pragma once

namespace engine {
class Registry;
}

namespace sandbox {

void registerSandboxClasses(engine::Registry& registry);

}  // namespace sandbox
