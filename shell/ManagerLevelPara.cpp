#include "shell/ManagerLevelPara.h"

namespace shell {

void ManagerLevelPara::resetList() {
    ListLevelPara.clear();
    ListLevelPara.resize(kEntries);
}

void ManagerLevelPara::onStart() {
    // An empty entry is skipped, like any missing scene object.
    if (auto& first = ListLevelPara[1]) first->PositionDoor10[1][1] = 1;
}

}  // namespace shell
