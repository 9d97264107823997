/*
 * Reads and sets the choice between two skill rules, and supplies how long each skill recharges.
 * The choice lives in the engine's settings, so the functions and the switch look it up afresh
 * instead of holding a copy. Recharge times come from a text file parsed line by line: a malformed
 * line adds an error and the others still count, and a skill without an entry gets the built-in
 * time.
 */
#include "battle/Challenge.h"

#include "battle/MapTexts.h"
#include "battle/RecordWords.h"
#include "engine/AssetFile.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Settings.h"
#include "engine/UiWidgets.h"

namespace battle {

namespace {
constexpr std::string_view kSkillFile = "battle/skills.txt";
}

bool challengeOn(engine::Engine& engine) {
    return engine.settings().getBool(kChallengeSetting, false);
}

bool setChallenge(engine::Engine& engine, bool on) {
    return engine.settings().keep(engine.files(), engine.log(), kChallengeSetting,
                                  engine::Settings::Value{on});
}

float SkillRecharge::of(std::string_view skill) const {
    const auto it = seconds.find(skill);
    return it == seconds.end() ? kBuiltIn : it->second;
}

SkillRecharge parseSkillRecharge(std::string_view text, std::string_view file) {
    SkillRecharge r;
    forEachRecordLine(text, [&](int lineNo, std::string_view line) {
        const auto w = words(line, " \t\r");
        if (w.empty()) return;
        float s = 0;
        // Written as `!(s > 0)` so that a NaN is turned away too. 0 and 601 are errors, 0.5 and
        // 600 are kept.
        if (w.size() != 3 || w[0] != "recharge" || !readWhole(w[2], s) || !(s > 0) || s > 600) {
            r.errors.push_back(std::string(file) + ":" + std::to_string(lineNo) +
                               ": expected: recharge SKILL SECONDS (above 0, at most 600)");
            return;
        }
        // A later line for the same skill replaces the earlier one.
        r.seconds.insert_or_assign(std::string(w[1]), s);
    });
    return r;
}

SkillRecharge loadSkillRecharge(const std::string& assetRoot) {
    return loadRecordFile<SkillRecharge>(
        assetRoot, kSkillFile, parseSkillRecharge,
        "every skill recharges in " + std::to_string(static_cast<int>(SkillRecharge::kBuiltIn)) +
            " s");
}

void ChallengeSwitch::onStart() {
    showState();
}

void ChallengeSwitch::toggle() {
    const bool on = !challengeOn(engine());
    if (!setChallenge(engine(), on))
        log("Challenge " + std::string(on ? "on" : "off") + " could not be kept in settings.json");
    log(on ? "Challenge on" : "Challenge off");
    // Runs even when keeping failed, since the rule still holds until the game closes.
    showState();
}

void ChallengeSwitch::showState() {
    const bool on = challengeOn(engine());
    if (engine::Text* t = label.get())
        t->text = (on ? texts::kChallengeOn : texts::kChallengeOff).text();
    if (engine::Object* o = tag) o->setActive(on);
}

}  // namespace battle
