#include "shell/unused/DoorParameterList.h"

namespace shell {

void DoorParameterList::resetList() {
    ListLevelPara.clear();
    ListLevelPara.resize(kEntries);
}

void DoorParameterList::onStart() {
    // An empty entry is skipped, like any missing scene object.
    if (auto& first = ListLevelPara[1]) first->PositionDoor10[1][1] = 1;
}

}  // namespace shell
