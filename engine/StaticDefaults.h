#pragma once

#include <functional>
#include <memory>

namespace engine {

namespace detail {
// The copy of the value at `address` made the first time it was recorded in this process.
std::shared_ptr<const void> recordDefault(const void* address,
                                          std::shared_ptr<const void> (*copy)(const void*));
}  // namespace detail

// What a static held when it was first recorded in this process: the value written beside it
// in its header, as long as it is recorded before the game runs (at class registration).
template <class T>
std::shared_ptr<const T> recordedDefault(const T& variable) {
    return std::static_pointer_cast<const T>(
        detail::recordDefault(&variable, [](const void* p) -> std::shared_ptr<const void> {
            return std::make_shared<const T>(*static_cast<const T*>(p));
        }));
}

// Records the statics' defaults once and gives the call that puts them back, so a default is
// written only where the static is declared:
//   registry.add<PuzzleLevelManager>("ManagerLevel")
//       .statics(engine::defaults(PuzzleLevelManager::MaxTime, PuzzleLevelManager::playingLevel));
template <class... T>
std::function<void()> defaults(T&... statics) {
    return [... variable = &statics, ... value = recordedDefault(statics)] {
        ((*variable = *value), ...);
    };
}

}  // namespace engine
