/*
 * Button handlers that load fixed scenes or open a store page. The scene handlers share goTo, so a
 * new one must go through it too, or a paused time scale is not reset; the store handlers call
 * openStorePage directly and load no scene themselves.
 */
#include "shell/SceneButtons.h"

#include "engine/Time.h"
#include "shell/StoreLink.h"

namespace shell {

void SceneButtons::goTo(std::string_view scene) {
    time().setTimeScale(1);
    loadScene(scene);
}

void SceneButtons::goHome() {
    goTo("HomeScene");
}
void SceneButtons::goToModes() {
    goTo("GameMode");
}
void SceneButtons::goToMenu() {
    goTo("Menu");
}
void SceneButtons::goToMain() {
    goTo("Main");
}
void SceneButtons::goToLoading() {
    goTo("Loading");
}
void SceneButtons::goToContact() {
    goTo("Contact");
}
void SceneButtons::goToMap() {
    goTo("Map");
}

void SceneButtons::goToBattle() {
    goTo("Battle");
}

void SceneButtons::openMoreGames() {
    openStorePage(engine(), kStoreDeveloperPath, kMoreGamesLinkKey, kDeveloperIdKey);
}

// The game's own store page, where the player rates it.
void SceneButtons::openRating() {
    openStorePage(engine(), kStoreDetailsPath, kRateLinkKey, kAppIdKey);
}

}  // namespace shell
