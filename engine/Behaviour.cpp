/*
 * Forwards routines, delayed calls and live changes to the engine, passing this behaviour along so
 * that the engine can tell whose they are.
 */
#include "engine/Behaviour.h"

namespace engine {

void Behaviour::onLiveChanged(bool live) {
    engine().behaviourLive(*this, live);
}

void Behaviour::startRoutine(std::string name, Routine routine) {
    engine().startRoutine(*this, std::move(name), std::move(routine));
}

void Behaviour::stopRoutine(std::string_view name) {
    // An empty name is dropped here because stopAllRoutines passes one to the same engine call to
    // mean every routine.
    if (!name.empty()) engine().stopRoutines(this, name);
}

void Behaviour::stopAllRoutines() {
    engine().stopRoutines(this, {});
}

bool Behaviour::routineRunning(std::string_view name) const {
    return engine().routineRunning(this, name);
}

void Behaviour::invoke(std::string name, float delay, std::function<void()> fn, float period) {
    engine().addInvoke(*this, std::move(name), delay, period, std::move(fn));
}

void Behaviour::cancelInvoke(std::string_view name) {
    engine().cancelInvokes(this, name);
}

}  // namespace engine
