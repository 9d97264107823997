#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

namespace puzzle {

// The world title of a paging screen: "WORLD " and the page in view.
class world_text : public engine::Behaviour {
  public:
    static inline engine::Text* text = nullptr;

    void onStart() override;
    void onFrame() override;
    void onDetach() override;
};

}  // namespace puzzle
