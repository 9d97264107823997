/*
 * Registers the battle's components with the engine's registry, tying each class to a string name,
 * and its members and methods to string keys. Fields are given as member pointers, while static
 * members, which all objects of a class share, are passed together through engine::defaults. Many
 * keys differ from the C++ names they stand for, and the compiler checks only the C++ side.
 * Renaming a member therefore leaves its key as it is, and a changed key has to be changed
 * wherever it is used. One public function runs the group helpers, which are private to this
 * source.
 */
#include "battle/BattleClasses.h"

#include "battle/AutoGuns.h"
#include "battle/BattleEffects.h"
#include "battle/BattleLevelTitle.h"
#include "battle/BattleManager.h"
#include "battle/BattleResult.h"
#include "battle/BattleTimeBar.h"
#include "battle/BrickMonster.h"
#include "battle/Challenge.h"
#include "battle/DragSkill.h"
#include "battle/GameScore.h"
#include "battle/MainGun.h"
#include "battle/MainGunBullet.h"
#include "battle/PowerBar.h"
#include "battle/RewardedVideos.h"
#include "battle/SecondBattleManager.h"
#include "battle/Spawners.h"
#include "battle/unused/BrickRecordTable.h"
#include "battle/unused/DragHelpers.h"
#include "battle/unused/ObjectRemovers.h"
#include "engine/Registry.h"
#include "engine/StaticDefaults.h"
#include "engine/UiWidgets.h"

namespace battle {

namespace {

// The brick keys name colours and the members name elements: red is fire, blue water, purple
// earth, green wood and cyan steel. The same pairing holds for the looks and the materials, so a
// new element needs an entry in both sets.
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
        .field("AI_Gun1", &BattleManager::autoGun1)
        .field("AI_Gun2", &BattleManager::autoGun2)
        .field("AI_Gun3", &BattleManager::autoGun3)
        .statics(engine::defaults(battleState(), BattleManager::selectedLevel));
    // Has no fields to bind; its levels and its count of button presses are all static.
    registry.add<SecondBattleManager>("ClassManageLevel2")
        .statics(engine::defaults(SecondBattleManager::firstLevel, SecondBattleManager::secondLevel,
                                  SecondBattleManager::workingLevel,
                                  SecondBattleManager::selectedLevel,
                                  SecondBattleManager::levelButtonPresses));
    // The BrickMonster passed here is a static member of BrickRecordTable, not the component class
    // of that name, which is registered as "BrickController".
    registry.add<BrickRecordTable>("ClassManageBM")
        .statics(engine::defaults(BrickRecordTable::BrickMonster));
    // The first key carries no number and goes to brick0; from there on the numbers agree, so
    // "Blue_Brick6" is brick6, the seventh template.
    registry.add<BrickSpawner>("BrickSpawner")
        .field("Blue_Brick", &BrickSpawner::brick0)
        .field("Blue_Brick1", &BrickSpawner::brick1)
        .field("Blue_Brick2", &BrickSpawner::brick2)
        .field("Blue_Brick3", &BrickSpawner::brick3)
        .field("Blue_Brick4", &BrickSpawner::brick4)
        .field("Blue_Brick5", &BrickSpawner::brick5)
        .field("Blue_Brick6", &BrickSpawner::brick6)
        .field("MaxSpawnInSec", &BrickSpawner::MaxSpawnInSec);
    registry.add<Spawner>("Spawner")
        .field("brick", &Spawner::brick)
        .field("spawnRate", &Spawner::spawnRate)
        .field("nextSpawn", &Spawner::nextSpawn);
}

// The keys ending in "_50" lead to the damaged looks and use the same colour and element pairs as
// the manager's keys, though listed in another order.
void addBricksAndGuns(engine::Registry& registry) {
    registry.add<BrickMonster>("BrickController")
        .field("PauseCanvas", &BrickMonster::pausePanel)
        .field("LoseCanvas", &BrickMonster::losePanel)
        .field("WinCanvas", &BrickMonster::winPanel)
        .field("tmpScore", &BrickMonster::killPoints)
        .field("Red_brick_50", &BrickMonster::fireDamagedLook)
        .field("Blue_brick_50", &BrickMonster::waterDamagedLook)
        .field("Green_brick_50", &BrickMonster::woodDamagedLook)
        .field("Purple_brick_50", &BrickMonster::earthDamagedLook)
        .field("Cyan_brick_50", &BrickMonster::steelDamagedLook)
        .field("Crack", &BrickMonster::crackOverlay)
        .field("burstGO", &BrickMonster::burstTemplate);
    // Three names here are easily mixed up: "Main_Gun_Bulllet", with three l's, is the bullet
    // template, "MainGunBullet1" is the place the bullet starts from, and "MainGunBullet" is the
    // bullet's own class. The automatic guns use the same two field keys.
    registry.add<MainGun>("GunControl")
        .field("target", &MainGun::target)
        .field("power", &MainGun::power)
        .field("Main_Gun_Bulllet", &MainGun::bulletTemplate)
        .field("MainGunBullet1", &MainGun::bulletSpawn)
        .field("speed", &MainGun::speed)
        .field("PauseCanvas", &MainGun::pausePanel)
        .statics(engine::defaults(MainGun::heldSeconds, MainGun::battlePaused,
                                  MainGun::skill1Record, MainGun::skill2Record,
                                  MainGun::skill3Record, MainGun::skill4Record));
    // The key "explotionGO" is spelled this way on purpose of matching: it is a plain string, so
    // correcting it here alone would break the match with data that uses it.
    registry.add<MainGunBullet>("MainGunBullet")
        .field("speed", &MainGunBullet::speed)
        .field("explotionGO", &MainGunBullet::burstTemplate);
    registry.add<BurstEffect>("BurstEffect")
        .field("lifetime", &BurstEffect::lifetime)
        .field("growth", &BurstEffect::growth);
}

void addHud(engine::Registry& registry) {
    // The bar's image and its times are static, so they belong to the class and not to one bar
    // object; the stars, the bar's start and length and the lose panel are set per object.
    registry.add<BattleTimeBar>("TimeBarBM")
        .field("star1", &BattleTimeBar::star1)
        .field("star2", &BattleTimeBar::star2)
        .field("star3", &BattleTimeBar::star3)
        .field("BarStart", &BattleTimeBar::barStart)
        .field("BarLength", &BattleTimeBar::barLength)
        .field("LoseCanvas", &BattleTimeBar::losePanel)
        .statics(engine::defaults(BattleTimeBar::barImage, BattleTimeBar::maxTime,
                                  BattleTimeBar::timeLeft, BattleTimeBar::twoStarShare,
                                  BattleTimeBar::threeStarShare));
    registry.add<PowerBar>("PowerBar").field("maxTime", &PowerBar::maxTime);
    registry.add<GameScore>("GameScore").field("score", &GameScore::score);
    registry.add<WinScore>("Score_Win").field("score", &WinScore::score);
    registry.add<ConditionToLose>("ConditionToLose");
    // A handler ties a string to a method instead of a value: "DestroyGameObject" leads to
    // destroySelf.
    registry.add<Destroyer>("Destroyer").handler("DestroyGameObject", &Destroyer::destroySelf);
    registry.add<BattleLevelTitle>("BattleLevelTitle");
    // Here the keys equal the member names, so a rename in C++ makes the two differ unless the key
    // and its users follow.
    registry.add<BattleResult>("BattleResult")
        .field("won", &BattleResult::won)
        .field("star1", &BattleResult::star1)
        .field("star2", &BattleResult::star2)
        .field("star3", &BattleResult::star3)
        .field("starOn", &BattleResult::starOn)
        .field("starOff", &BattleResult::starOff)
        .field("scoreText", &BattleResult::scoreText)
        .field("goldText", &BattleResult::goldText)
        .field("diamondText", &BattleResult::diamondText)
        .field("title", &BattleResult::title)
        .field("nextButton", &BattleResult::nextButton)
        .field("notKept", &BattleResult::notKept);
}

// Registers one skill icon class, with n as the digit inside its keys: "2" gives "Skill_2",
// "Skill_2_Sprite", "Skill_2_lock" and "Skill_2_Sprite_lock". Name and digit are passed separately
// and nothing compares them, so the caller has to keep them in step. The drops static is named
// through SkillIcon, not Icon, so all four registrations pass the same variable.
template <class Icon>
void addSkill(engine::Registry& registry, const std::string& name, const std::string& n) {
    registry.add<Icon>(name)
        .field("distance", &Icon::distance)
        .field("explotionGO_CungMau", &Icon::clearBurst)
        .field("ScoreUITextGO", &Icon::scoreTextObject)
        .field("Skill_" + n, &Icon::usable)
        .field("Skill_" + n + "_Sprite", &Icon::usableSprite)
        .field("Skill_" + n + "_lock", &Icon::locked)
        .field("Skill_" + n + "_Sprite_lock", &Icon::lockedSprite)
        .field("ring", &Icon::ring)
        .field("highlight", &Icon::highlight)
        .field("PauseCanvas", &Icon::pausePanel)
        .statics(engine::defaults(Icon::dragging, Icon::chargeClockTime, SkillIcon::drops));
}

void addSkills(engine::Registry& registry) {
    addSkill<DragSkill1>(registry, "DragSkill1", "1");
    addSkill<DragSkill2>(registry, "DragSkill2", "2");
    addSkill<DragSkill3>(registry, "DragSkill3", "3");
    addSkill<DragSkill4>(registry, "DragSkill4", "4");
    // The handler keys are shorter than the methods behind them: "Revive" runs offerRevive and
    // "DoubleGold" runs offerDoubleGold.
    registry.add<RewardedVideos>("RewardedVideos")
        .field("losePanel", &RewardedVideos::losePanel)
        .field("winPanel", &RewardedVideos::winPanel)
        .field("reviveButton", &RewardedVideos::reviveButton)
        .field("doubleGoldButton", &RewardedVideos::doubleGoldButton)
        .field("loseNote", &RewardedVideos::loseNote)
        .field("winNote", &RewardedVideos::winNote)
        .field("winGold", &RewardedVideos::winGold)
        .field("extraSeconds", &RewardedVideos::extraSeconds)
        .handler("Revive", &RewardedVideos::offerRevive)
        .handler("DoubleGold", &RewardedVideos::offerDoubleGold);
    registry.add<ChallengeSwitch>("ChallengeSwitch")
        .field("label", &ChallengeSwitch::label)
        .field("tag", &ChallengeSwitch::tag)
        .handler("Toggle", &ChallengeSwitch::toggle);
    // "Drag_Skill" with an underscore is the FollowFinger class and has nothing to do with the
    // numbered "DragSkill1" to "DragSkill4" above.
    registry.add<FollowFinger>("Drag_Skill").field("distance", &FollowFinger::distance);
    registry.add<DragBody>("MoveSkill")
        .field("deltaX", &DragBody::deltaX)
        .field("deltaY", &DragBody::deltaY);
}

// A template because the statics differ by gun: Gun::heldSeconds is a separate variable for each
// AutoGunOf<N>, as are the four skill records. The instance fields all come from AutoGun and are
// bound alike.
template <class Gun>
void addAutoGun(engine::Registry& registry, const std::string& name) {
    // "RunSpeedAI1" is a distance per step, not a speed; the pace also depends on "AI1RunRate",
    // the seconds between steps. With the defaults, 0.2 units every 0.2 seconds makes about 1 unit
    // per second. The shotDelay and newPosition members have no key, since the gun works them out
    // again while it runs.
    registry.add<Gun>(name)
        .field("target", &Gun::target)
        .field("power", &Gun::power)
        .field("Main_Gun_Bulllet", &Gun::bulletTemplate)
        .field("MainGunBullet1", &Gun::bulletSpawn)
        .field("speed", &Gun::speed)
        .field("RunSpeedAI1", &Gun::patrolStepLength)
        .field("TimeAIshootFrm", &Gun::shotDelayMin)
        .field("TimeAIshootTo", &Gun::shotDelayMax)
        .field("AI1RunRate", &Gun::patrolInterval)
        .field("nextRunAI1", &Gun::nextPatrolAt)
        .field("nextAIshoot", &Gun::nextShotAt)
        .statics(engine::defaults(Gun::heldSeconds, Gun::skill1Record, Gun::skill2Record,
                                  Gun::skill3Record, Gun::skill4Record));
}

// The digit in each name has to match the class's N, which also picks the bullet tag:
// "AI_Gun_Control2" is AutoGun2, whose bullets carry "MainBullet2".
void addAutoGuns(engine::Registry& registry) {
    addAutoGun<AutoGun1>(registry, "AI_Gun_Control1");
    addAutoGun<AutoGun2>(registry, "AI_Gun_Control2");
    addAutoGun<AutoGun3>(registry, "AI_Gun_Control3");
}

}  // namespace

// The only entry point from outside: the helpers sit in an unnamed namespace, so a new group of
// classes stays unregistered until it is called from here.
void registerBattleClasses(engine::Registry& registry) {
    addManagers(registry);
    addBricksAndGuns(registry);
    addHud(registry);
    addSkills(registry);
    addAutoGuns(registry);
}

}  // namespace battle
