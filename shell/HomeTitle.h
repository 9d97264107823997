#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Text;
}

namespace shell {

// The home screen's title, named after the page the paging view shows: the scene's title of
// the page, else "1 Ball" .. "3 Ball".
class HomeTitle : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> titleText;
    // Entry k - 1 names page k.
    std::vector<std::string> pageTitles;

    void onFrame() override;
};

}  // namespace shell
