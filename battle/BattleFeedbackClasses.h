#pragma once

namespace engine {
class Registry;
}

namespace battle {

// Adds the behaviour classes of the battle's feedback: the guns' element looks, the bricks'
// health bars, the floating damage numbers, the combo and gold on the HUD, the column warning
// and the first battle's lessons.
void registerBattleFeedbackClasses(engine::Registry& registry);

}  // namespace battle
