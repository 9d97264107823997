/*
 * Fills one engine registry with the behaviour classes of each game module, through one
 * registration function per module. HeadlessGame calls it straight after building its engine, so
 * the classes are registered before the first scene loads.
 */
#include "app/GameClasses.h"

#include "battle/BattleClasses.h"
#include "battle/BattleFeedbackClasses.h"
#include "battle/BattleMapClasses.h"
#include "economy/EconomyClasses.h"
#include "puzzle/PuzzleClasses.h"
#include "sandbox/SandboxClasses.h"
#include "services/ServicesClasses.h"
#include "shell/ShellClasses.h"

namespace app {

void registerGameClasses(engine::Registry& registry) {
    sandbox::registerSandboxClasses(registry);
    battle::registerBattleClasses(registry);
    battle::registerBattleFeedbackClasses(registry);
    battle::registerBattleMapClasses(registry);
    economy::registerEconomyClasses(registry);
    shell::registerShellClasses(registry);
    services::registerServicesClasses(registry);
    puzzle::registerPuzzleClasses(registry);
}

}  // namespace app
