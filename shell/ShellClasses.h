#pragma once

namespace engine {
class Registry;
}

namespace shell {

// Adds the behaviour classes of the shell: cross-scene statics, scene navigation, panels, sound
// switches, level buttons.
void registerShellClasses(engine::Registry& registry);

}  // namespace shell
