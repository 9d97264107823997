#include "shell/ShellClasses.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Registry.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "shell/BackKey.h"
#include "shell/CanvasControl.h"
#include "shell/DontDestroyMap.h"
#include "shell/DontDestroyMenu.h"
#include "shell/Go_Click.h"
#include "shell/Level01.h"
#include "shell/Level01_bak.h"
#include "shell/Level02.h"
#include "shell/LevelParameter.h"
#include "shell/Loading.h"
#include "shell/ManagerLevelPara.h"
#include "shell/MoveProgress.h"
#include "shell/Move_To_Scene.h"
#include "shell/Mute.h"
#include "shell/SceneManageMent.h"
#include "shell/SoundController.h"
#include "shell/Sound_Controller_Home.h"
#include "shell/Sound_Manager_Roll.h"
#include "shell/TmpLoading.h"
#include "shell/canvasloadingcontrol.h"
#include "shell/dontdestroymusic.h"
#include "shell/replay.h"
#include "shell/top_text_homescene.h"

namespace shell {

namespace {

// The twins share their fields and operations; each is registered under its own name.
template <class Panels>
void addPanels(engine::Registry& registry, std::string name) {
    registry.add<Panels>(std::move(name))
        .field("PauseCanvas", &Panels::PauseCanvas)
        .field("PauseGame", &Panels::PauseGame)
        .field("LoseCanvas", &Panels::LoseCanvas)
        .field("LoseGame", &Panels::LoseGame)
        .field("WinCanvas", &Panels::WinCanvas)
        .field("WinGame", &Panels::WinGame)
        .field("RestartScene", &Panels::RestartScene)
        .field("NextLevelScene", &Panels::NextLevelScene)
        .field("MapScene", &Panels::MapScene)
        .handler("ShowPause", &Panels::ShowPause)
        .handler("HidePause", &Panels::HidePause)
        .handler("ShowLose", &Panels::ShowLose)
        .handler("LosePause", &Panels::LosePause)
        .handler("VLX_Resume_Button", &Panels::VLX_Resume_Button)
        .handler("VLX_ReStart_Button", &Panels::VLX_ReStart_Button)
        .handler("VLX_Goto_Scene_Home", &Panels::VLX_Goto_Scene_Home)
        .handler("VLX_Goto_Scene_Map", &Panels::VLX_Goto_Scene_Map)
        .handler("VLX_NextLevel_Button", &Panels::VLX_NextLevel_Button)
        .handler("VLX_Pause_Scene", &Panels::VLX_Pause_Scene)
        .handler("PauseOnReturn", &Panels::PauseOnReturn);
}

void addNavigation(engine::Registry& registry) {
    registry.add<Move_To_Scene>("Move_To_Scene")
        .handler("_VLX_SceneLevel", &Move_To_Scene::_VLX_SceneLevel)
        .handler("_VLX_SceneLevel2", &Move_To_Scene::_VLX_SceneLevel2)
        .handler("_VLX_SceneLevel3", &Move_To_Scene::_VLX_SceneLevel3)
        .handler("_VLX_SceneLevel4", &Move_To_Scene::_VLX_SceneLevel4)
        .handler("_VLX_SceneHome", &Move_To_Scene::_VLX_SceneHome)
        .handler("_VLX_SceneGameMode", &Move_To_Scene::_VLX_SceneGameMode)
        .handler("_VLX_Rating", &Move_To_Scene::_VLX_Rating)
        .handler("_VLX_More", &Move_To_Scene::_VLX_More)
        .statics(engine::defaults(Move_To_Scene::SceneMode));
    registry.add<SceneManageMent>("SceneManageMent")
        .handler("VLX_Goto_Scene_Home", &SceneManageMent::VLX_Goto_Scene_Home)
        .handler("VLX_Goto_Scene_Mode", &SceneManageMent::VLX_Goto_Scene_Mode)
        .handler("VLX_Goto_Scene_Menu", &SceneManageMent::VLX_Goto_Scene_Menu)
        .handler("VLX_Goto_Scene_Main", &SceneManageMent::VLX_Goto_Scene_Main)
        .handler("VLX_Goto_Scene_Loading", &SceneManageMent::VLX_Goto_Scene_Loading)
        .handler("VLX_Goto_Scene_Contact", &SceneManageMent::VLX_Goto_Scene_Contact)
        .handler("VLX_Goto_Scene_Map", &SceneManageMent::VLX_Goto_Scene_Map)
        .handler("VLX_Goto_Scene_Battle", &SceneManageMent::VLX_Goto_Scene_Battle)
        .handler("VLX_MoreGame", &SceneManageMent::VLX_MoreGame)
        .handler("VLX_Rate", &SceneManageMent::VLX_Rate);
    registry.add<TmpLoading>("TmpLoading")
        .handler("_VLX_SceneLevel", &TmpLoading::_VLX_SceneLevel)
        .handler("_VLX_SceneHome", &TmpLoading::_VLX_SceneHome)
        .statics(engine::defaults(TmpLoading::CheckShowInterstitial));
    registry.add<Go_Click>("Go_Click")
        .handler("GoClick", &Go_Click::GoClick)
        .statics(engine::defaults(Go_Click::CheckRePlay));
    registry.add<replay>("replay").handler("replay_level_lose", &replay::replay_level_lose);
    registry.add<Loading>("Loading")
        .field("btn", &Loading::btn)
        .field("loading_bar", &Loading::loading_bar)
        .field("maxTime", &Loading::maxTime)
        .field("timeLeft", &Loading::timeLeft);
    registry.add<top_text_homescene>("top_text_homescene")
        .field("top_txt", &top_text_homescene::top_txt)
        .field("pageTitles", &top_text_homescene::pageTitles);
    registry.add<DontDestroyMap>("DontDestroyMap");
    registry.add<DontDestroyMenu>("DontDestroyMenu");
}

void addSound(engine::Registry& registry) {
    registry.add<SoundController>("SoundController")
        .statics(engine::defaults(SoundController::music));
    registry.add<dontdestroymusic>("dontdestroymusic");
    registry.add<Mute>("Mute");
    registry.add<Sound_Controller_Home>("Sound_Controller_Home")
        .field("audioSource", &Sound_Controller_Home::audioSource)
        .field("soundToggle", &Sound_Controller_Home::soundToggle)
        .field("icon", &Sound_Controller_Home::icon)
        .field("iconOn", &Sound_Controller_Home::iconOn)
        .field("iconOff", &Sound_Controller_Home::iconOff)
        .handler("OnSoundOnOff", &Sound_Controller_Home::OnSoundOnOff);
    registry.add<Sound_Manager_Roll>("Sound_Manager_Roll")
        .field("audioSource", &Sound_Manager_Roll::audioSource)
        .field("Win_Sound", &Sound_Manager_Roll::Win_Sound)
        .field("Lose_Sound", &Sound_Manager_Roll::Lose_Sound)
        .field("soundToggle", &Sound_Manager_Roll::soundToggle)
        .field("icon", &Sound_Manager_Roll::icon)
        .field("iconOn", &Sound_Manager_Roll::iconOn)
        .field("iconOff", &Sound_Manager_Roll::iconOff)
        .handler("OnSoundOnOff", &Sound_Manager_Roll::OnSoundOnOff);
}

void addLevelButtons(engine::Registry& registry) {
    registry.add<Level01>("Level01")
        .field("rend", &Level01::rend)
        .field("tmp", &Level01::tmp)
        .field("tmpStart", &Level01::tmpStart)
        .field("tmpHide", &Level01::tmpHide)
        .field("Black", &Level01::Black)
        .field("Blue", &Level01::Blue)
        .field("BlueChose", &Level01::BlueChose)
        .field("BlueLight", &Level01::BlueLight)
        .field("BlueLightChose", &Level01::BlueLightChose)
        .field("light_star", &Level01::light_star)
        .field("path", &Level01::path)
        .field("tmp_CountLevel", &Level01::tmp_CountLevel)
        .field("tmp_CountStar", &Level01::tmp_CountStar)
        .field("i", &Level01::i)
        .field("j", &Level01::j)
        .statics(engine::defaults(Level01::PreClick, Level01::preColor, Level01::chekrun));
    registry.add<Level01_bak>("Level01_bak")
        .field("rend", &Level01_bak::rend)
        .field("tmp", &Level01_bak::tmp)
        .field("tmpHide", &Level01_bak::tmpHide)
        .field("spriteLevel01", &Level01_bak::spriteLevel01)
        .field("spriteBlack", &Level01_bak::spriteBlack)
        .statics(engine::defaults(Level01_bak::PreClick));
    registry.add<Level02>("Level02");
    registry.add<MoveProgress>("MoveProgress")
        .field("panel", &MoveProgress::panel)
        .field("message", &MoveProgress::message)
        .field("vibrationLabel", &MoveProgress::vibrationLabel)
        .handler("ShowPanel", &MoveProgress::ShowPanel)
        .handler("HidePanel", &MoveProgress::HidePanel)
        .handler("Export", &MoveProgress::Export)
        .handler("Import", &MoveProgress::Import)
        .handler("ToggleVibration", &MoveProgress::ToggleVibration);
    registry.add<BackKey>("BackKey")
        .field("buttons", &BackKey::buttons)
        .field("otherwise", &BackKey::otherwise);
    registry.add<LevelParameter>("LevelParameter")
        .field("StartDoor10Row", &LevelParameter::StartDoor10Row)
        .field("StartDoor10Column", &LevelParameter::StartDoor10Column)
        .field("EndDoor11Row", &LevelParameter::EndDoor11Row)
        .field("EndtDoor11Column", &LevelParameter::EndtDoor11Column);
    registry.add<ManagerLevelPara>("ManagerLevelPara").statics([] {
        ManagerLevelPara::resetList();
    });
}

}  // namespace

void registerShellClasses(engine::Registry& registry) {
    addNavigation(registry);
    addPanels<CanvasControl>(registry, "CanvasControl");
    addPanels<canvasloadingcontrol>(registry, "canvasloadingcontrol");
    addSound(registry);
    addLevelButtons(registry);
}

}  // namespace shell
