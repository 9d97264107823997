#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

namespace shell {

// The home screen's title, named after the page the paging view shows.
class top_text_homescene : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> top_txt;

    void onFrame() override;
};

}  // namespace shell
