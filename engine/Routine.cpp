#include "engine/Routine.h"

#include <cstdio>

#include "engine/Engine.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    // Game code does not throw; if it does, the routine ends and the game goes on.
    if (engine) engine->log().write("Routine ended by an exception");
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeAt = (p.engine ? p.engine->time().gameTime() : 0) + static_cast<double>(seconds);
    p.wakeFrame = 0;
}

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeFrame = (p.engine ? p.engine->time().frame() : 0) + 1;
    p.wakeAt = 0;
}

}  // namespace engine
