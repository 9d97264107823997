/*
 * Tells the registry which text names stand for which shell classes, fields and button operations.
 * registerShellClasses is the entry point and passes one registry through the navigation, panel,
 * sound and level button groups in turn. Each add call gives a class its name, and the calls
 * chained on it attach that class's fields, handlers and shared statics. The text names often
 * differ from the C++ names, so a C++ member can be renamed while its text stays the same.
 */
#include "shell/ShellClasses.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Registry.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "shell/BackKey.h"
#include "shell/HomeSoundButton.h"
#include "shell/HomeTitle.h"
#include "shell/LevelButton.h"
#include "shell/LevelPanels.h"
#include "shell/LoadingButtons.h"
#include "shell/LoadingScreenBar.h"
#include "shell/MoveProgress.h"
#include "shell/MusicPlayer.h"
#include "shell/PlayButton.h"
#include "shell/PlayerChoices.h"
#include "shell/PuzzleSoundButton.h"
#include "shell/SceneButtons.h"
#include "shell/WorldButtons.h"
#include "shell/unused/DoorParameterList.h"
#include "shell/unused/DoorParameters.h"
#include "shell/unused/KeepAcrossLoads.h"
#include "shell/unused/LevelPanelsTwin.h"
#include "shell/unused/MapMarker.h"
#include "shell/unused/MenuMarker.h"
#include "shell/unused/MuteWithMusic.h"
#include "shell/unused/OldLevelButton.h"
#include "shell/unused/PlaceholderLevelButton.h"
#include "shell/unused/ReplayButton.h"

namespace shell {

namespace {

// The twins share their fields and operations; each is registered under its own name.
template <class Panels>
void addPanels(engine::Registry& registry, std::string name) {
    // The members are looked up on Panels, so a member listed here must exist in both twins or the
    // build fails. The name was taken by value and is given up by the move, so it must not be read
    // after this line.
    registry.add<Panels>(std::move(name))
        .field("PauseCanvas", &Panels::pausePanel)
        .field("PauseGame", &Panels::pausedFlag)
        .field("LoseCanvas", &Panels::losePanel)
        .field("LoseGame", &Panels::lostFlag)
        .field("WinCanvas", &Panels::winPanel)
        .field("WinGame", &Panels::wonFlag)
        .field("RestartScene", &Panels::RestartScene)
        .field("NextLevelScene", &Panels::NextLevelScene)
        .field("MapScene", &Panels::MapScene)
        .handler("ShowPause", &Panels::ShowPause)
        .handler("HidePause", &Panels::HidePause)
        .handler("ShowLose", &Panels::ShowLose)
        .handler("LosePause", &Panels::LosePause)
        .handler("VLX_Resume_Button", &Panels::resume)
        .handler("VLX_ReStart_Button", &Panels::restart)
        .handler("VLX_Goto_Scene_Home", &Panels::goHome)
        .handler("VLX_Goto_Scene_Map", &Panels::goToMap)
        .handler("VLX_NextLevel_Button", &Panels::nextLevel)
        .handler("VLX_Pause_Scene", &Panels::pauseScene)
        .handler("PauseOnReturn", &Panels::PauseOnReturn);
}

// The classes that change scenes, plus the loading bar, the home title, the player's choices and
// two markers. Handler names are attached per class and may repeat: "_VLX_SceneLevel" opens the
// first world on "Move_To_Scene" but the map on "TmpLoading".
void addNavigation(engine::Registry& registry) {
    registry.add<WorldButtons>("Move_To_Scene")
        .handler("_VLX_SceneLevel", &WorldButtons::openWorld1)
        .handler("_VLX_SceneLevel2", &WorldButtons::openWorld2)
        .handler("_VLX_SceneLevel3", &WorldButtons::openWorld3)
        .handler("_VLX_SceneLevel4", &WorldButtons::openWorld4)
        .handler("_VLX_SceneHome", &WorldButtons::goHome)
        .handler("_VLX_SceneGameMode", &WorldButtons::goToModes)
        .handler("_VLX_Rating", &WorldButtons::openRating)
        .handler("_VLX_More", &WorldButtons::openMoreGames)
        .statics(engine::defaults(WorldButtons::worldScene));
    // Holds only handlers: these buttons have no fields or statics to register, unlike
    // WorldButtons, which also carries the chosen world.
    registry.add<SceneButtons>("SceneManageMent")
        .handler("VLX_Goto_Scene_Home", &SceneButtons::goHome)
        .handler("VLX_Goto_Scene_Mode", &SceneButtons::goToModes)
        .handler("VLX_Goto_Scene_Menu", &SceneButtons::goToMenu)
        .handler("VLX_Goto_Scene_Main", &SceneButtons::goToMain)
        .handler("VLX_Goto_Scene_Loading", &SceneButtons::goToLoading)
        .handler("VLX_Goto_Scene_Contact", &SceneButtons::goToContact)
        .handler("VLX_Goto_Scene_Map", &SceneButtons::goToMap)
        .handler("VLX_Goto_Scene_Battle", &SceneButtons::goToBattle)
        .handler("VLX_MoreGame", &SceneButtons::openMoreGames)
        .handler("VLX_Rate", &SceneButtons::openRating);
    // The count of level loads is a static, shared by the whole class and not tied to one button,
    // so it goes to statics and not to field.
    registry.add<LoadingButtons>("TmpLoading")
        .handler("_VLX_SceneLevel", &LoadingButtons::openMap)
        .handler("_VLX_SceneHome", &LoadingButtons::goHome)
        .statics(engine::defaults(LoadingButtons::levelLoadsSinceAd));
    // startedFromMap is likewise one value for the class, so it outlives the button object that a
    // scene load replaces.
    registry.add<PlayButton>("Go_Click")
        .handler("GoClick", &PlayButton::play)
        .statics(engine::defaults(PlayButton::startedFromMap));
    registry.add<ReplayButton>("replay").handler("replay_level_lose",
                                                 &ReplayButton::replayFirstWorld);
    // Both the limit and the time left are registered as fields, so each bar has its own pair of
    // values.
    registry.add<LoadingScreenBar>("Loading")
        .field("btn", &LoadingScreenBar::button)
        .field("loading_bar", &LoadingScreenBar::barImage)
        .field("maxTime", &LoadingScreenBar::maxTime)
        .field("timeLeft", &LoadingScreenBar::timeLeft);
    registry.add<HomeTitle>("top_text_homescene")
        .field("top_txt", &HomeTitle::titleText)
        .field("pageTitles", &HomeTitle::pageTitles);
    // PlayerChoices supplies its own staticDefaults() where its neighbours list their statics
    // through engine::defaults. A new static of that class therefore has to be handled there, not
    // in this chain.
    registry.add<PlayerChoices>("PlayerChoices")
        .field("panel", &PlayerChoices::panel)
        .field("title", &PlayerChoices::title)
        .field("languageLabel", &PlayerChoices::languageLabel)
        .field("personalisedButton", &PlayerChoices::personalisedButton)
        .field("nonPersonalisedButton", &PlayerChoices::nonPersonalisedButton)
        .field("doneButton", &PlayerChoices::doneButton)
        .field("chosenColour", &PlayerChoices::chosenColour)
        .field("plainColour", &PlayerChoices::plainColour)
        .handler("Open", &PlayerChoices::Open)
        .handler("ChoosePersonalised", &PlayerChoices::ChoosePersonalised)
        .handler("ChooseNonPersonalised", &PlayerChoices::ChooseNonPersonalised)
        .handler("Done", &PlayerChoices::Done)
        .statics(PlayerChoices::staticDefaults());
    // One class serves every language: the option's own language field tells its Choose handler
    // which one is meant.
    registry.add<LanguageOption>("LanguageOption")
        .field("language", &LanguageOption::language)
        .handler("Choose", &LanguageOption::Choose);
    // The two markers have empty class bodies, so there is nothing to chain; adding them just ties
    // the names to a class.
    registry.add<MapMarker>("DontDestroyMap");
    registry.add<MenuMarker>("DontDestroyMenu");
}

// The music player, the helpers that depend on it or outlive a load, and the two sound buttons.
void addSound(engine::Registry& registry) {
    // MusicPlayer::music is the shared pointer to the current player. SoundTarget and
    // MuteWithMusic go through it too, after asking musicLive().
    registry.add<MusicPlayer>("SoundController").statics(engine::defaults(MusicPlayer::music));
    registry.add<KeepAcrossLoads>("dontdestroymusic");
    // Its audioSource member is left out of the registration because onStart fills it from the
    // object the behaviour sits on.
    registry.add<MuteWithMusic>("Mute");
    registry.add<HomeSoundButton>("Sound_Controller_Home")
        .field("audioSource", &HomeSoundButton::audioSource)
        .field("soundToggle", &HomeSoundButton::soundToggle)
        .field("icon", &HomeSoundButton::icon)
        .field("iconOn", &HomeSoundButton::iconOn)
        .field("iconOff", &HomeSoundButton::iconOff)
        .handler("OnSoundOnOff", &HomeSoundButton::toggleSound);
    // Has the same fields as the home button plus the win and lose sounds. The handler text
    // "OnSoundOnOff" is also the same, but it leads to this class's own toggleSound.
    registry.add<PuzzleSoundButton>("Sound_Manager_Roll")
        .field("audioSource", &PuzzleSoundButton::audioSource)
        .field("Win_Sound", &PuzzleSoundButton::winSound)
        .field("Lose_Sound", &PuzzleSoundButton::loseSound)
        .field("soundToggle", &PuzzleSoundButton::soundToggle)
        .field("icon", &PuzzleSoundButton::icon)
        .field("iconOn", &PuzzleSoundButton::iconOn)
        .field("iconOff", &PuzzleSoundButton::iconOff)
        .handler("OnSoundOnOff", &PuzzleSoundButton::toggleSound);
}

// Level buttons old and new, the back key, the progress panel and the door parameter records.
void addLevelButtons(engine::Registry& registry) {
    registry.add<BackKey>("BackKey")
        .field("buttons", &BackKey::buttons)
        .field("otherwise", &BackKey::otherwise);
    registry.add<MoveProgress>("MoveProgress")
        .field("panel", &MoveProgress::panel)
        .field("message", &MoveProgress::message)
        .field("vibrationLabel", &MoveProgress::vibrationLabel)
        .handler("ShowPanel", &MoveProgress::ShowPanel)
        .handler("HidePanel", &MoveProgress::HidePanel)
        .handler("Export", &MoveProgress::Export)
        .handler("Import", &MoveProgress::Import)
        .handler("ToggleVibration", &MoveProgress::ToggleVibration);
    // Here the text and C++ names differ most: "tmp" is pressedButton, "Black" is closedLook and
    // "BlueLight" is nextLook. Match the pairs with care when adding a look, because two sprite
    // fields swapped by mistake have the same type and still compile.
    registry.add<LevelButton>("Level01")
        .field("rend", &LevelButton::renderer)
        .field("tmp", &LevelButton::pressedButton)
        .field("tmpStart", &LevelButton::openedButton)
        .field("tmpHide", &LevelButton::unchosenButton)
        .field("Black", &LevelButton::closedLook)
        .field("Blue", &LevelButton::wonLook)
        .field("BlueChose", &LevelButton::wonChosenLook)
        .field("BlueLight", &LevelButton::nextLook)
        .field("BlueLightChose", &LevelButton::nextChosenLook)
        .field("light_star", &LevelButton::litStarLook)
        .field("path", &LevelButton::path)
        .field("tmp_CountLevel", &LevelButton::levelsWon)
        .field("tmp_CountStar", &LevelButton::starsOfLevel)
        .field("i", &LevelButton::i)
        .field("j", &LevelButton::j)
        .field("keepChoice", &LevelButton::keepChoice)
        .statics(engine::defaults(LevelButton::lastPressedLevel, LevelButton::lastPressedLook,
                                  LevelButton::progressGate));
    // This lastPressedLevel is a separate variable from LevelButton's, so the two kinds of button
    // do not share their last press. The renderer and both looks are also assigned in the class's
    // onCreate.
    registry.add<OldLevelButton>("Level01_bak")
        .field("rend", &OldLevelButton::renderer)
        .field("tmp", &OldLevelButton::pressedButton)
        .field("tmpHide", &OldLevelButton::unchosenButton)
        .field("spriteLevel01", &OldLevelButton::chosenLook)
        .field("spriteBlack", &OldLevelButton::closedLook)
        .statics(engine::defaults(OldLevelButton::lastPressedLevel));
    registry.add<PlaceholderLevelButton>("Level02");
    // Only the four start and end numbers are registered; the two 15 by 11 position grids are not,
    // and begin filled with zeros. The text and the member both spell "EndtDoor11Column" this way.
    registry.add<DoorParameters>("LevelParameter")
        .field("StartDoor10Row", &DoorParameters::StartDoor10Row)
        .field("StartDoor10Column", &DoorParameters::StartDoor10Column)
        .field("EndDoor11Row", &DoorParameters::EndDoor11Row)
        .field("EndtDoor11Column", &DoorParameters::EndtDoor11Column);
    // The list holds unique_ptr entries and so cannot be copied. The lambda rebuilds it through
    // resetList, which leaves 301 empty entries, where the other classes pass their statics to
    // engine::defaults.
    registry.add<DoorParameterList>("ManagerLevelPara").statics([] {
        DoorParameterList::resetList();
    });
}

}  // namespace

void registerShellClasses(engine::Registry& registry) {
    addNavigation(registry);
    // Both calls run the same template, so a field or handler added there reaches "CanvasControl"
    // and "canvasloadingcontrol" alike.
    addPanels<LevelPanels>(registry, "CanvasControl");
    addPanels<LevelPanelsTwin>(registry, "canvasloadingcontrol");
    addSound(registry);
    addLevelButtons(registry);
}

}  // namespace shell
