#include "battle/BattleClasses.h"

#include "battle/AI_Gun_Control.h"
#include "battle/BattleEffects.h"
#include "battle/BattleLevelTitle.h"
#include "battle/BattleManager.h"
#include "battle/BattleResult.h"
#include "battle/BrickMonster.h"
#include "battle/ClassManageBM.h"
#include "battle/DragSkill.h"
#include "battle/GameScore.h"
#include "battle/GunControl.h"
#include "battle/MainGunBullet.h"
#include "battle/PowerBar.h"
#include "battle/SecondBattleManager.h"
#include "battle/Spawners.h"
#include "battle/TimeBarBM.h"
#include "engine/Registry.h"
#include "engine/StaticDefaults.h"
#include "engine/UiWidgets.h"

namespace battle {

namespace {

void addManagers(engine::Registry& registry) {
    registry.add<BattleManager>("ClassManageLevel")
        .field("brick", &BattleManager::brick)
        .field("Red_brick", &BattleManager::fireLook)
        .field("Blue_brick", &BattleManager::waterLook)
        .field("Purple_brick", &BattleManager::earthLook)
        .field("Green_brick", &BattleManager::woodLook)
        .field("Cyan_brick", &BattleManager::steelLook)
        .field("Red_brick_material", &BattleManager::fireMaterial)
        .field("Blue_brick_material", &BattleManager::waterMaterial)
        .field("Purple_brick_material", &BattleManager::earthMaterial)
        .field("Green_brick_material", &BattleManager::woodMaterial)
        .field("Cyan_brick_material", &BattleManager::steelMaterial)
        .field("AI_Gun1", &BattleManager::AI_Gun1)
        .field("AI_Gun2", &BattleManager::AI_Gun2)
        .field("AI_Gun3", &BattleManager::AI_Gun3)
        .statics(engine::defaults(battleState(), BattleManager::SelectLevel));
    registry.add<SecondBattleManager>("ClassManageLevel2")
        .statics(engine::defaults(SecondBattleManager::tmp_Level1, SecondBattleManager::tmp_Level2,
                                  SecondBattleManager::tmpLevel, SecondBattleManager::SelectLevel,
                                  SecondBattleManager::CountClick));
    registry.add<ClassManageBM>("ClassManageBM")
        .statics(engine::defaults(ClassManageBM::BrickMonster));
    registry.add<BrickSpawner>("BrickSpawner")
        .field("Blue_Brick", &BrickSpawner::Blue_Brick)
        .field("Blue_Brick1", &BrickSpawner::Blue_Brick1)
        .field("Blue_Brick2", &BrickSpawner::Blue_Brick2)
        .field("Blue_Brick3", &BrickSpawner::Blue_Brick3)
        .field("Blue_Brick4", &BrickSpawner::Blue_Brick4)
        .field("Blue_Brick5", &BrickSpawner::Blue_Brick5)
        .field("Blue_Brick6", &BrickSpawner::Blue_Brick6)
        .field("MaxSpawnInSec", &BrickSpawner::MaxSpawnInSec);
    registry.add<Spawner>("Spawner")
        .field("brick", &Spawner::brick)
        .field("spawnRate", &Spawner::spawnRate)
        .field("nextSpawn", &Spawner::nextSpawn);
}

void addBricksAndGuns(engine::Registry& registry) {
    registry.add<BrickMonster>("BrickController")
        .field("PauseCanvas", &BrickMonster::PauseCanvas)
        .field("LoseCanvas", &BrickMonster::LoseCanvas)
        .field("WinCanvas", &BrickMonster::WinCanvas)
        .field("tmpScore", &BrickMonster::tmpScore)
        .field("Red_brick_50", &BrickMonster::Red_brick_50)
        .field("Blue_brick_50", &BrickMonster::Blue_brick_50)
        .field("Green_brick_50", &BrickMonster::Green_brick_50)
        .field("Purple_brick_50", &BrickMonster::Purple_brick_50)
        .field("Cyan_brick_50", &BrickMonster::Cyan_brick_50)
        .field("Crack", &BrickMonster::Crack)
        .field("burstGO", &BrickMonster::burstGO);
    registry.add<GunControl>("GunControl")
        .field("target", &GunControl::target)
        .field("power", &GunControl::power)
        .field("Main_Gun_Bulllet", &GunControl::Main_Gun_Bulllet)
        .field("MainGunBullet1", &GunControl::MainGunBullet1)
        .field("speed", &GunControl::speed)
        .field("PauseCanvas", &GunControl::PauseCanvas)
        .statics(engine::defaults(GunControl::holdTime, GunControl::PauseGame, GunControl::MainGun1,
                                  GunControl::MainGun2, GunControl::MainGun3,
                                  GunControl::MainGun4));
    registry.add<MainGunBullet>("MainGunBullet")
        .field("speed", &MainGunBullet::speed)
        .field("explotionGO", &MainGunBullet::explotionGO);
    registry.add<BurstEffect>("BurstEffect")
        .field("lifetime", &BurstEffect::lifetime)
        .field("growth", &BurstEffect::growth);
}

void addHud(engine::Registry& registry) {
    registry.add<TimeBarBM>("TimeBarBM")
        .field("star1", &TimeBarBM::star1)
        .field("star2", &TimeBarBM::star2)
        .field("star3", &TimeBarBM::star3)
        .field("BarStart", &TimeBarBM::BarStart)
        .field("BarLength", &TimeBarBM::BarLength)
        .field("LoseCanvas", &TimeBarBM::LoseCanvas)
        .statics(engine::defaults(TimeBarBM::loading_bar, TimeBarBM::maxTime, TimeBarBM::timeLeft,
                                  TimeBarBM::XS2Star, TimeBarBM::XS3Star));
    registry.add<PowerBar>("PowerBar").field("maxTime", &PowerBar::maxTime);
    registry.add<GameScore>("GameScore").field("score", &GameScore::score);
    registry.add<Score_Win>("Score_Win").field("score", &Score_Win::score);
    registry.add<ConditionToLose>("ConditionToLose");
    registry.add<Destroyer>("Destroyer")
        .handler("DestroyGameObject", &Destroyer::DestroyGameObject);
    registry.add<BattleLevelTitle>("BattleLevelTitle");
    registry.add<BattleResult>("BattleResult")
        .field("won", &BattleResult::won)
        .field("star1", &BattleResult::star1)
        .field("star2", &BattleResult::star2)
        .field("star3", &BattleResult::star3)
        .field("starOn", &BattleResult::starOn)
        .field("starOff", &BattleResult::starOff)
        .field("scoreText", &BattleResult::scoreText)
        .field("goldText", &BattleResult::goldText)
        .field("diamondText", &BattleResult::diamondText);
}

template <class Icon>
void addSkill(engine::Registry& registry, const std::string& name, const std::string& n) {
    registry.add<Icon>(name)
        .field("distance", &Icon::distance)
        .field("explotionGO_CungMau", &Icon::explotionGO_CungMau)
        .field("ScoreUITextGO", &Icon::ScoreUITextGO)
        .field("Skill_" + n, &Icon::usable)
        .field("Skill_" + n + "_Sprite", &Icon::usableSprite)
        .field("Skill_" + n + "_lock", &Icon::locked)
        .field("Skill_" + n + "_Sprite_lock", &Icon::lockedSprite)
        .field("ring", &Icon::ring)
        .field("highlight", &Icon::highlight)
        .field("PauseCanvas", &Icon::PauseCanvas)
        .statics(engine::defaults(Icon::MouseDrag, Icon::currenttime));
}

void addSkills(engine::Registry& registry) {
    addSkill<DragSkill1>(registry, "DragSkill1", "1");
    addSkill<DragSkill2>(registry, "DragSkill2", "2");
    addSkill<DragSkill3>(registry, "DragSkill3", "3");
    addSkill<DragSkill4>(registry, "DragSkill4", "4");
    registry.add<Drag_Skill>("Drag_Skill").field("distance", &Drag_Skill::distance);
    registry.add<MoveSkill>("MoveSkill")
        .field("deltaX", &MoveSkill::deltaX)
        .field("deltaY", &MoveSkill::deltaY);
}

template <class Gun>
void addAutoGun(engine::Registry& registry, const std::string& name) {
    registry.add<Gun>(name)
        .field("target", &Gun::target)
        .field("power", &Gun::power)
        .field("Main_Gun_Bulllet", &Gun::Main_Gun_Bulllet)
        .field("MainGunBullet1", &Gun::MainGunBullet1)
        .field("speed", &Gun::speed)
        .field("RunSpeedAI1", &Gun::RunSpeedAI1)
        .field("TimeAIshootFrm", &Gun::TimeAIshootFrm)
        .field("TimeAIshootTo", &Gun::TimeAIshootTo)
        .field("AI1RunRate", &Gun::AI1RunRate)
        .field("nextRunAI1", &Gun::nextRunAI1)
        .field("nextAIshoot", &Gun::nextAIshoot)
        .statics(engine::defaults(Gun::holdTime, Gun::MainGun1, Gun::MainGun2, Gun::MainGun3,
                                  Gun::MainGun4));
}

void addAutoGuns(engine::Registry& registry) {
    addAutoGun<AI_Gun_Control1>(registry, "AI_Gun_Control1");
    addAutoGun<AI_Gun_Control2>(registry, "AI_Gun_Control2");
    addAutoGun<AI_Gun_Control3>(registry, "AI_Gun_Control3");
}

}  // namespace

void registerBattleClasses(engine::Registry& registry) {
    addManagers(registry);
    addBricksAndGuns(registry);
    addHud(registry);
    addSkills(registry);
    addAutoGuns(registry);
}

}  // namespace battle
