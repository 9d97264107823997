#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace battle {

// The two rules of the skills. The game's own: a skill icon charged once (seven seconds) stays
// usable for the rest of the battle. Challenge, the player's choice, kept in the data folder's
// settings.json ("battle.challenge"): after each use a skill locks again and its ring refills
// over its own recharge time (assets/battle/skills.txt) before it can be used again.
inline constexpr const char* kChallengeSetting = "battle.challenge";
bool challengeOn(engine::Engine& engine);
// Sets the rule for the next battles and keeps it; false when it could not be kept (it then
// holds until the game closes).
bool setChallenge(engine::Engine& engine, bool on);

// The recharge time of each skill word in Challenge, as assets/battle/skills.txt gives it
// ("recharge Vertical 10"); a word the file leaves out (or a line it gets wrong) recharges in
// the built-in time.
struct SkillRecharge {
    static constexpr float kBuiltIn = 12;
    std::map<std::string, float, std::less<>> seconds;
    std::vector<std::string> errors;
    float of(std::string_view skill) const;
};
SkillRecharge parseSkillRecharge(std::string_view text, std::string_view file);
SkillRecharge loadSkillRecharge(const std::string& assetRoot);

// The Challenge switch of the battle map ("CHALLENGE: OFF", a tap turns it on and keeps it) and
// the battle's tag on its top bar, shown only in Challenge. `label` takes the switch's words;
// `tag` is shown while Challenge is on.
class ChallengeSwitch : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> label;
    engine::ObjectRef tag;

    void onStart() override;
    void toggle();

  private:
    void showState();
};

}  // namespace battle
