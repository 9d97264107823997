/*
 * Resolves what happens when a bullet or the top bar touches a brick, working on the shared
 * BattleState. hit finds the brick's cell from its tag, turns the bullet's tag into damage and an
 * element, lowers the record's HP, and on a main-gun kill raises the combo and adds points to the
 * score text. An untagged object with this component instead drives winWatcher_ each frame. A loss
 * counts only if BattleState::decide accepts it.
 */
#include "battle/BrickMonster.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "battle/BattleState.h"
#include "battle/DamageNumbers.h"
#include "battle/GameScore.h"
#include "battle/MainGun.h"
#include "battle/MainGunBullet.h"
#include "battle/Numbers.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UiWidgets.h"

namespace battle {

namespace {

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

std::string decimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

bool BrickMonster::isBrick() const {
    return startsWith(object().tag(), "BM");
}

void BrickMonster::onStart() {
    // The reference is shared by the whole battle; each start simply looks it up again.
    battleState().scoreText = findWithTag("Scoretag");
}

void BrickMonster::onFrame() {
    // A tagged brick always finds itself, so only the untagged watcher can see the field empty.
    if (!isBrick()) winWatcher_.watch(engine(), winPanel);
    // Pausing holds back only the removal below; the win watch above has already run.
    if (pausePanel && pausePanel->activeInHierarchy()) return;
    if (object().transform().position().y > 7) remove(object());
}

void BrickMonster::onContactBegin(engine::Object& other) {
    if (startsWith(other.tag(), "MainBullet") && isBrick()) return hit(other);
    if (other.tag() == "TopBar" && isBrick()) {
        // Once the battle has an outcome, a brick reaching the bar neither opens the lose panel
        // nor touches the time scale.
        if (!battleState().decide(Outcome::Lost)) return;
        if (losePanel) losePanel->setActive(true);
        time().setTimeScale(0);
        log("Lose: a brick reached the top bar");
    }
}

void BrickMonster::hit(engine::Object& bullet) {
    // One bullet hurts one brick, even when it lands between two.
    auto* shot = bullet.get<MainGunBullet>();
    if (shot && shot->spent) return;
    const std::string& tag = object().tag();
    std::int32_t cell = -1;
    auto [end, ec] = std::from_chars(tag.data() + 2, tag.data() + tag.size(), cell);
    // The whole rest of the tag must be a number within the field, because it indexes the cell
    // array next.
    if (ec != std::errc() || end != tag.data() + tag.size() || cell < 0 || cell >= kCells) return;
    BattleState& battle = battleState();
    auto& record = battle.cells[static_cast<std::size_t>(cell)];
    // A cell emptied by an earlier hit takes no more damage, and the bullet stays unspent for a
    // neighbour.
    if (record.Material == "None") return;
    if (shot) shot->spent = true;

    const std::string& bulletTag = bullet.tag();
    const bool mainBullet = bulletTag == "MainBullet";
    // A bullet tag outside the four handled below keeps these values, so against a Defence of 0 or
    // more it takes just the minimum 1 HP.
    float damage = 0;
    std::string element = "Fire";
    if (mainBullet) {
        // The charge the bullet left the gun with, not the one the gun holds now.
        const float charge = shot ? shot->charge : MainGun::heldSeconds;
        const GunRecord& gun = battle.gun(GunSlot::Main);
        damage = gun.Damage * charge;
        element = gun.Material;
    } else if (bulletTag == "MainBullet1" || bulletTag == "MainBullet2" ||
               bulletTag == "MainBullet3") {
        const GunRecord& gun = battle.gun(bulletTag == "MainBullet1"   ? GunSlot::AI1
                                          : bulletTag == "MainBullet2" ? GunSlot::AI2
                                                                       : GunSlot::AI3);
        // The random share lets an automatic gun deal as little as a hundredth of its Damage.
        damage = gun.Damage * engine().random().range(0.01f, 1.0f);
        element = gun.Material;
    }
    log(bulletTag);
    log("tmp_Dam" + decimal(damage));
    log("tmp_Material" + element);

    const float multiplier = elementMultiplier(element, record.Material);
    damage *= multiplier;
    // Raises weak damage to one above the defence, so no brick is immune: 4 against a Defence of
    // 10 becomes 11 and takes 1 HP.
    if (damage - record.Defence < 1) damage = record.Defence + 1;
    record.HP -= damage - record.Defence;
    const engine::Vec3 at = object().transform().position();
    // The number shown is the loss after defence, even when it exceeds the HP that was left:
    // damage 30 against Defence 4 shows 26.
    DamageNumbers::show({at.x, at.y}, damage - record.Defence, multiplier);
    // A killing hit passes here too, and needs the material before it is set to "None" below.
    if (record.HP <= 15) showDamaged(record.Material);
    if (auto* sound = object().get<engine::AudioSource>()) sound->play();
    if (record.HP > 0) {
        // A main-gun shot that leaves the brick standing ends the run of kills.
        if (mainBullet) battle.combo = 0;
        return;
    }
    record.Material = "None";
    engine().instantiate(burstTemplate, engine::CloneArgs().at(object().transform().position()));
    remove(object());
    if (!mainBullet) return;
    battle.combo = engine::saturatingAdd(battle.combo, 1);
    log("Combo " + std::to_string(battle.combo));
    // The 5.0 makes the sum a double, so even a combo at the 32-bit limit cannot overflow before
    // clampToInt. With killPoints at 5, the second kill in a row pays 15.
    const std::int32_t points = clampToInt(killPoints + 5.0 * battle.combo);
    if (battle.scoreText)
        if (auto* score = battle.scoreText->get<GameScore>()) score->add(points);
}

void BrickMonster::showDamaged(const std::string& material) {
    if (!crackOverlay) return;
    const engine::SpriteRef* look = nullptr;
    if (material == "Fire") look = &fireDamagedLook;
    if (material == "Water") look = &waterDamagedLook;
    if (material == "Wood") look = &woodDamagedLook;
    if (material == "Earth") look = &earthDamagedLook;
    if (material == "Steel") look = &steelDamagedLook;
    // An element with no look of its own leaves the overlay as it was.
    if (!look) return;
    if (auto* r = crackOverlay->get<engine::SpriteRenderer>(); r && !look->empty())
        r->sprite = *look;
    crackOverlay->setActive(true);
}

}  // namespace battle
