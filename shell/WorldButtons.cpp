/*
 * Each world button records its world and then opens the shared map scene; the other buttons leave
 * that record alone.
 */
#include "shell/WorldButtons.h"

#include "shell/StoreLink.h"

namespace shell {

void WorldButtons::openWorldMap(const char* world) {
    // Set before the load, since the play button uses it later: openWorld2 stores "Main2" but
    // loads "Map".
    worldScene = world;
    loadScene("Map");
}

void WorldButtons::openWorld1() {
    openWorldMap("Main");
}
void WorldButtons::openWorld2() {
    openWorldMap("Main2");
}
void WorldButtons::openWorld3() {
    openWorldMap("Main3");
}
void WorldButtons::openWorld4() {
    openWorldMap("Main4");
}
void WorldButtons::goHome() {
    loadScene("HomeScene");
}
void WorldButtons::goToModes() {
    loadScene("GameMode");
}

void WorldButtons::openRating() {
    openStorePage(engine(), kStoreDetailsPath, kAppIdKey);
}

void WorldButtons::openMoreGames() {
    openStorePage(engine(), kStoreDeveloperPath, kDeveloperIdKey);
}

}  // namespace shell
