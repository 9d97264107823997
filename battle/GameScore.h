#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Text;
}

namespace battle {

// A score shown as at least six digits (120 shows as 000120). The battle's score text is tagged
// "Scoretag"; WinScore is its twin on the win panel.
class GameScore : public engine::Behaviour {
  public:
    engine::ComponentRef<engine::Text> shownText;
    std::int32_t score = 0;

    std::int32_t Score() const { return score; }
    void setScore(std::int32_t value);
    // Adds to the score, stopping at 2147483647.
    void add(std::int32_t points);
    static std::string format(std::int32_t value);

    void onCreate() override;
};

class WinScore : public GameScore {};

}  // namespace battle
