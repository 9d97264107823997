/*
 * Runs a brick's fight and the end of the battle from one component, with the object's tag
 * choosing the role. On a tagged brick, contacts lead to hit, which lowers the cell's record in
 * ClassManageLevel and removes the brick at 0 HP, or to the loss at the top bar. On an untagged
 * object, onFrame searches for remaining bricks and declareWin works out the stars and rewards.
 * Both endings go through ClassManageLevel::decide, so whichever comes first shuts out the other.
 */
#include "battle/BrickController.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "battle/ClassManageLevel.h"
#include "battle/GameScore.h"
#include "battle/GunControl.h"
#include "battle/MainGunBullet.h"
#include "battle/TimeBarBM.h"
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

// Drops the fraction and holds the value to the 32-bit range, since casting a double outside it is
// undefined. The negated tests matter for NaN, which fails every comparison and so comes out as
// the maximum.
std::int32_t clampToInt(double v) {
    if (!(v < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
    if (!(v > -2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

}  // namespace

bool BrickController::isBrick() const {
    return startsWith(object().tag(), "BM");
}

void BrickController::onStart() {
    countstep = 0;
    checkwin = 0;
    ScoreUITextGO = findWithTag("Scoretag");
}

void BrickController::onFrame() {
    // Runs ahead of the pause check, so an empty field is noticed even while the pause panel is
    // up.
    checkWin();
    if (PauseCanvas && PauseCanvas->activeInHierarchy()) {
        PauseGame = true;
        return;
    }
    countstep += 1;
    // A brick that climbs past 7 goes without a burst, combo or score.
    if (object().transform().position().y > 7) remove(object());
}

void BrickController::checkWin() {
    // A tagged brick always finds itself, so only the untagged watcher can see the field empty.
    if (isBrick() || checkwin != 0 || ClassManageLevel::outcome != Outcome::Playing) return;
    win = 1;
    // One brick found is enough to stop, so the whole range of tags is searched only when the
    // lower cells are empty.
    for (i = 0; i < kCells; ++i) {
        tmpHuy = findWithTag(ClassManageLevel::cellTag(i));
        if (tmpHuy) {
            win = 0;
            break;
        }
    }
    if (win == 1) declareWin();
}

// The time left as the bar shows it, taken from the time itself so that it does not lag a frame
// behind the bar.
float BrickController::timeFill() {
    // Written as a negation so that a zero, negative or NaN level time gives 0 instead of reaching
    // the division.
    if (!(TimeBarBM::maxTime > 0)) return 0;
    const float f = TimeBarBM::timeLeft / TimeBarBM::maxTime;
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}

void BrickController::declareWin() {
    // Must come first: if the battle is already decided, no panel, score or reward may change.
    if (!ClassManageLevel::decide(Outcome::Won)) return;
    const float fill = timeFill();
    // The higher threshold is tested first. With XS3Star at 0.5 and XS2Star at 0.25, a fill of 0.3
    // earns two stars and exactly 0.5 earns three.
    if (fill >= TimeBarBM::XS3Star) {
        UserStar = 3;
        log("Win 3 sao");
    } else if (fill >= TimeBarBM::XS2Star) {
        UserStar = 2;
        log("Win 2 sao");
    } else {
        UserStar = 1;
        log("Win 1 sao");
    }
    checkwin = 1;
    if (WinCanvas) WinCanvas->setActive(true);
    time().setTimeScale(0);
    WinGame = true;
    const GameScore* score = ScoreUITextGO ? ScoreUITextGO->get<GameScore>() : nullptr;
    UserScore = score ? score->Score() : 0;
    const LevelRecord& level = ClassManageLevel::tmpLevel;
    // The bonus shrinks with the time left: a Time_bonus of 2 over a LevelTime of 100 with a
    // quarter remaining gives 50.
    const double bonus =
        std::nearbyint(static_cast<double>(level.Time_bonus) *
                       static_cast<double>(level.LevelTime) * static_cast<double>(fill));
    // The score is paid out as gold too, so UserScore has to be set before this. Gold 100, score
    // 30 and bonus 50 make 180; adding in double keeps a large sum from overflowing before the
    // clamp.
    UserGold = clampToInt(static_cast<double>(level.Gold) + UserScore + bonus);
    UserDiamond = level.Diamond;
    ClassManageLevel::BonusWin(engine());
}

void BrickController::onContactBegin(engine::Object& other) {
    if (startsWith(other.tag(), "MainBullet") && isBrick()) return hit(other);
    if (other.tag() == "TopBar" && isBrick()) {
        // Several bricks can touch the bar, but only the first contact gets past this, and none
        // does after a win.
        if (!ClassManageLevel::decide(Outcome::Lost)) return;
        if (LoseCanvas) LoseCanvas->setActive(true);
        time().setTimeScale(0);
        LoseGame = true;
        log("Lose: a brick reached the top bar");
    }
}

void BrickController::hit(engine::Object& bullet) {
    // One bullet hurts one brick, even when it lands between two.
    auto* shot = bullet.get<MainGunBullet>();
    // The flag sits on the bullet, so a second brick touched by the same bullet sees it already
    // set.
    if (shot && shot->spent) return;
    const std::string& tag = object().tag();
    std::int32_t index = -1;
    // Skipping two characters relies on the caller having checked the "BM" prefix. "BM12" gives
    // 12, while "BM", "BM7x" and a number beyond the last cell are ignored.
    auto [end, ec] = std::from_chars(tag.data() + 2, tag.data() + tag.size(), index);
    if (ec != std::errc() || end != tag.data() + tag.size() || index < 0 || index >= kCells) return;
    BrickIndex = index;
    auto& record = ClassManageLevel::BrickMonster[static_cast<std::size_t>(BrickIndex)];
    // The cell is already dead. Returning before the bullet is marked spent leaves it able to hurt
    // another brick.
    if (record.Material == "None") return;
    if (shot) shot->spent = true;

    const std::string& bulletTag = bullet.tag();
    const bool mainBullet = bulletTag == "MainBullet";
    if (mainBullet) {
        // The charge the bullet left the gun with, not the one the gun holds now.
        const float charge = shot ? shot->charge : GunControl::holdTime;
        tmp_Dam = ClassManageLevel::tmpMainGun.Damage * charge;
        tmp_Material = ClassManageLevel::tmpMainGun.Material;
    } else if (bulletTag == "MainBullet1" || bulletTag == "MainBullet2" ||
               bulletTag == "MainBullet3") {
        const GunRecord& slot = bulletTag == "MainBullet1"   ? ClassManageLevel::tmpGunAI1
                                : bulletTag == "MainBullet2" ? ClassManageLevel::tmpGunAI2
                                                             : ClassManageLevel::tmpGunAI3;
        // An automatic gun's hit is a roll: a Damage of 40 deals anything from 0.4 to 40 before
        // the element counts.
        tmp_Dam = slot.Damage * engine().random().range(0.01f, 1.0f);
        tmp_Material = slot.Material;
    }
    log(bulletTag);
    log("tmp_Dam" + decimal(tmp_Dam));
    log("tmp_Material" + tmp_Material);

    tmp_Dam *= elementMultiplier(tmp_Material, record.Material);
    // Every hit costs at least 1 HP. Damage 12 against Defence 5 takes 7; damage 3 is raised to 6
    // and takes 1.
    if (tmp_Dam - record.Defence < 1) tmp_Dam = record.Defence + 1;
    record.HP -= tmp_Dam - record.Defence;
    if (record.HP <= 15) showDamaged(record.Material);
    if (auto* sound = object().get<engine::AudioSource>()) sound->play();
    if (record.HP > 0) {
        // Only a main-gun hit that fails to kill breaks the combo; automatic bullets neither break
        // nor build it.
        if (mainBullet) ClassManageLevel::tmpCombo = 0;
        return;
    }
    // Empties the cell for later hits. It has to follow showDamaged, which picks its look by this
    // material.
    record.Material = "None";
    engine().instantiate(burstGO, engine::CloneArgs().at(object().transform().position()));
    remove(object());
    if (!mainBullet) return;
    ClassManageLevel::tmpCombo = engine::saturatingAdd(ClassManageLevel::tmpCombo, 1);
    log("Combo " + std::to_string(ClassManageLevel::tmpCombo));
    // The combo already includes this kill, so with tmpScore at 5 the first kill pays 10 and the
    // third in a row 20.
    Total_Score = clampToInt(tmpScore + 5.0 * ClassManageLevel::tmpCombo);
    if (ScoreUITextGO)
        if (auto* score = ScoreUITextGO->get<GameScore>()) score->add(Total_Score);
}

void BrickController::showDamaged(const std::string& material) {
    if (!Crack) return;
    const engine::SpriteRef* look = nullptr;
    if (material == "Fire") look = &Red_brick_50;
    if (material == "Water") look = &Blue_brick_50;
    if (material == "Wood") look = &Green_brick_50;
    if (material == "Earth") look = &Purple_brick_50;
    if (material == "Steel") look = &Cyan_brick_50;
    if (!look) return;
    // Without a sprite for this element the overlay keeps the one it has, and is still shown
    // below.
    if (auto* r = Crack->get<engine::SpriteRenderer>(); r && !look->empty()) r->sprite = *look;
    Crack->setActive(true);
}

void BrickController::resetStatics() {
    ScoreUITextGO.reset();
    PauseGame = LoseGame = WinGame = false;
    BM1 = ClassBrickMonster{};
    UserScore = UserGold = UserDiamond = 0;
    UserStar = 1;
}

}  // namespace battle
