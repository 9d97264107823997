#include "shell/ShellClasses.h"

#include "engine/Registry.h"

namespace shell {

void registerShellClasses(engine::Registry& registry) { (void)registry; }

}  // namespace shell
