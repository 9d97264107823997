/*
 * Sends the player to a world in two steps: the world's scene name is kept in the static
 * SceneMode, then the shared "Map" scene loads, whose play button reads it. The other handlers use
 * fixed scenes or store pages.
 */
#include "shell/Move_To_Scene.h"

#include "shell/StoreLink.h"

namespace shell {

void Move_To_Scene::openWorldMap(const char* world) {
    SceneMode = world;
    loadScene("Map");
}

void Move_To_Scene::_VLX_SceneLevel() {
    openWorldMap("Main");
}
void Move_To_Scene::_VLX_SceneLevel2() {
    openWorldMap("Main2");
}
void Move_To_Scene::_VLX_SceneLevel3() {
    openWorldMap("Main3");
}
void Move_To_Scene::_VLX_SceneLevel4() {
    openWorldMap("Main4");
}
void Move_To_Scene::_VLX_SceneHome() {
    loadScene("HomeScene");
}
void Move_To_Scene::_VLX_SceneGameMode() {
    loadScene("GameMode");
}

void Move_To_Scene::_VLX_Rating() {
    openStorePage(engine(), kStoreDetailsPath, kAppIdKey);
}

void Move_To_Scene::_VLX_More() {
    openStorePage(engine(), kStoreDeveloperPath, kDeveloperIdKey);
}

}  // namespace shell
