/*
 * Hands a behaviour's requests on to the engine, which does the work; nothing is kept here.
 * Routine and timer calls pass the behaviour itself along, so the engine knows whose routine or
 * timer a name refers to. Changes of liveness are reported to the engine the same way.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"

namespace engine {

Time& Behaviour::time() const {
    return engine().time();
}

Input& Behaviour::input() const {
    return engine().input();
}

void Behaviour::log(std::string_view message) const {
    engine().log().write(message);
}

Object* Behaviour::find(std::string_view name) const {
    return engine().find(name);
}

Object* Behaviour::findWithTag(std::string_view tag) const {
    return engine().findWithTag(tag);
}

void Behaviour::loadScene(std::string_view name) const {
    engine().loadScene(name);
}

void Behaviour::remove(Object& o) const {
    engine().remove(o);
}

void Behaviour::onLiveChanged(bool live) {
    engine().behaviourLive(*this, live);
}

void Behaviour::startRoutine(std::string name, Routine routine) {
    engine().startRoutine(*this, std::move(name), std::move(routine));
}

void Behaviour::stopRoutine(std::string_view name) {
    // The empty name is what stopAllRoutines() passes to mean all of them, so an empty name given
    // here is dropped rather than stopping every routine.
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
