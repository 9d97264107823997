#pragma once

namespace engine {
class Registry;
}

namespace app {

// The one place the front ends meet the game: it adds every game behaviour class.
void registerGameClasses(engine::Registry& registry);

// The scene the game opens with.
inline constexpr const char* kFirstScene = "Loading";

}  // namespace app
