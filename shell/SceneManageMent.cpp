/*
 * Does the same work as SceneButtons under other handler names: the same eight scenes through a
 * goTo of its own, and the same two store pages with the same keys. A change to a scene name or to
 * the time scale reset must therefore be made in both classes to keep them alike.
 */
#include "shell/SceneManageMent.h"

#include "engine/Time.h"
#include "shell/StoreLink.h"

namespace shell {

void SceneManageMent::goTo(std::string_view scene) {
    time().setTimeScale(1);
    loadScene(scene);
}

void SceneManageMent::VLX_Goto_Scene_Home() {
    goTo("HomeScene");
}
void SceneManageMent::VLX_Goto_Scene_Mode() {
    goTo("GameMode");
}
void SceneManageMent::VLX_Goto_Scene_Menu() {
    goTo("Menu");
}
void SceneManageMent::VLX_Goto_Scene_Main() {
    goTo("Main");
}
void SceneManageMent::VLX_Goto_Scene_Loading() {
    goTo("Loading");
}
void SceneManageMent::VLX_Goto_Scene_Contact() {
    goTo("Contact");
}
void SceneManageMent::VLX_Goto_Scene_Map() {
    goTo("Map");
}

void SceneManageMent::VLX_Goto_Scene_Battle() {
    goTo("Battle");
}

void SceneManageMent::VLX_MoreGame() {
    openStorePage(engine(), kStoreDeveloperPath, kMoreGamesLinkKey, kDeveloperIdKey);
}

// The game's own store page, where the player rates it.
void SceneManageMent::VLX_Rate() {
    openStorePage(engine(), kStoreDetailsPath, kRateLinkKey, kAppIdKey);
}

}  // namespace shell
