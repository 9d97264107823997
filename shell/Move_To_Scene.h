#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace shell {

// World buttons and home links. Its handlers leave the time scale as it is.
class Move_To_Scene : public engine::Behaviour {
  public:
    // The puzzle world being played ("Main" .. "Main4"); also the scene the play button loads.
    static inline std::string SceneMode = "Main";

    void _VLX_SceneLevel();
    void _VLX_SceneLevel2();
    void _VLX_SceneLevel3();
    void _VLX_SceneLevel4();
    void _VLX_SceneHome();
    void _VLX_SceneGameMode();
    void _VLX_Rating();
    void _VLX_More();

  private:
    void openWorldMap(const char* world);
};

}  // namespace shell
