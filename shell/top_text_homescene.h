#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

namespace shell {

// The home screen's title, named after the page the paging view shows.
class top_text_homescene : public engine::Behaviour {
  public:
    engine::Text* top_txt = nullptr;

    void onFrame() override;
};

}  // namespace shell
