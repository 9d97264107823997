#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/LevelRecord.h"
#include "battle/LevelTable.h"
#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Refs.h"

namespace engine {
class Text;
}

namespace battle {

// The battle map's line on the chosen level's bricks ("LEVEL 07 BRICKS" and, for each element
// it places, the element's glyph in its colour with the count), and the gun element that hits
// the most of them hardest, so that a player can arm for it. It follows the choice in the frame
// it is made, as the title does.
class LevelElements : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> caption, advice;
    // Up to five places, each an image (the glyph) with a text "<place>_Text" under it.
    std::vector<engine::ObjectRef> places;

    struct Count {
        std::string element;
        std::int32_t bricks = 0;
    };
    // The elements a level's bricks are made of, the most first (cells beyond the counts are
    // Fire, as the battle places them).
    static std::vector<Count> elementsOf(const LevelRecord& level);

    void onStart() override;
    void onFrame() override;

  private:
    void show(std::int32_t level);

    LevelTable table_;
    std::int32_t shown_ = 0;
};

}  // namespace battle
