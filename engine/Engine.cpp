/*
 * Owns the objects and services of a running game and drives them frame by frame. frame() sets the
 * clock, runs starts, fixed steps and frame callbacks, then pointer events, web polling, routines
 * and timed calls, and last destroys removed objects and performs a requested scene load. Game
 * code may add or remove things in the middle of those passes, so the lists are walked by index up
 * to a count taken beforehand, and entries that go are blanked or flagged until flushRemovals()
 * closes the gaps. Active objects are also indexed by name and tag, in order of id.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/BuiltinComponents.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Physics.h"
#include "engine/SceneLoader.h"
#include "engine/Settings.h"
#include "engine/Ui.h"
#include "engine/UrlOpener.h"
#include "engine/WebClient.h"

namespace engine {

namespace {
// Marks a behaviour that has no place in behaviours_.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
// A frame never runs more fixed steps than this, so a slow frame cannot snowball.
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

// The order matters: the log comes first because later steps write to it, and the interrupted save
// is finished before the settings file is read.
Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    if (config_.log) {
        log_ = config_.log;
    } else {
        ownLog_ = std::make_unique<Log>();
        log_ = ownLog_.get();
    }
    time_.fixedStep_ = config_.fixedStep;
    registerBuiltinComponents(registry_);

    files_ = std::make_unique<Files>(config_.dataDir.empty() ? Files::defaultDataDir()
                                                             : config_.dataDir);
    if (config_.backgroundSaves) files_->writeInBackground();
    if (const int stray = files_->removeStrayTemporaries(); stray > 0)
        log_->write("Removed " + std::to_string(stray) +
                    " temporary file(s) left by saves a crash interrupted");
    if (const std::string journal = files_->finishJournal(); !journal.empty()) log_->write(journal);
    assets_ = std::make_unique<Assets>(config_.assetDir);
    if (!assets_->error().empty()) log_->write(assets_->error());

    const std::string shipped = config_.assetDir + "/settings.json";
    std::string error;
    auto settings = Settings::load(shipped, files_->path("settings.json"), &error);
    if (!settings) {
        // Settings that fail to load do not stop the engine: the error is kept, and the shipped
        // file is tried without the saved one, then a default Settings.
        startupError_ = error;
        log_->write(error);
        std::string ignored;
        settings = Settings::load(shipped, "", &ignored);
    }
    settings_ = std::make_unique<Settings>(settings ? std::move(*settings) : Settings());
    for (const std::string& message : settings_->clampToRanges())
        log_->write(message);
    // The saved language is used if speaks() accepts it, otherwise the system's.
    const std::string chosen = settings_->getString("language");
    useLanguage(config_.assetDir, speaks(chosen) ? chosen : config_.systemLanguage, *log_);

    physics_ = std::make_unique<Physics>(*this);
    audio_ = std::make_unique<Audio>(
        *log_, *assets_, config_.audio && !config_.headless && !config_.audioAfterFirstFrame);
    web_ = std::make_unique<WebClient>(log_);
    urls_ = std::make_unique<UrlOpener>(*log_, config_.headless);
    ui_ = std::make_unique<Ui>(*this);
    // The callback holds this engine's address, so the engine must stay where it was built.
    input_.uiTakes_ = [this](Vec2 p, bool pointer) { return ui_->takePress(p, pointer); };
}

// Routines and invocations go first, so none of their captured state outlives the objects.
// Destroying the roots reaches the children by recursion, and the memory is freed after every
// component has been detached.
Engine::~Engine() {
    speakEnglish();
    routines_.clear();
    invocations_.clear();
    // Components are told they stop being live before anything they point at goes away.
    for (auto& o : objects_)
        if (!o->parent()) destroyObject(*o);
    objects_.clear();
}

// --- objects ---

Object& Engine::createObject(std::string name, Object* parent) {
    auto object = std::unique_ptr<Object>(new Object(*this, nextId_++, std::move(name)));
    Object& o = *object;
    objects_.push_back(std::move(object));
    tickLive();
    table_->objects.emplace(o.id_, &o);
    o.inScene_ = true;
    // The links to the parent are made before refreshActive(), so callbacks it sets off find the
    // object in its place in the tree.
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    o.refreshActive(parent ? parent->activeInHierarchy_ : true);
    return o;
}

// Takes the whole subtree out of play at once but destroys nothing: the objects stay in memory
// until flushRemovals(), so pointers held by code now running remain valid. Just the top object is
// queued, as destroyObject() descends to the children.
void Engine::remove(Object& object) {
    if (object.removed_) return;
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->removed_ = true;
        o->setLiveComponents(false);
        for (Object* c : o->children_)
            stack.push_back(c);
    }
    pendingRemoval_.push_back(&object);
}

// The head entry is never blank and has the lowest id, so among active objects of the same name
// the oldest is returned.
Object* Engine::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.entries[it->second.head];
}

Object* Engine::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? nullptr : it->second.entries[it->second.head];
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    const Bucket& b = it->second;
    out.reserve(b.count);
    // Blank entries are places of objects that left the bucket; the rest come out in order of id.
    for (std::size_t i = b.head; i < b.entries.size(); ++i)
        if (b.entries[i]) out.push_back(b.entries[i]);
    return out;
}

// Unlike the name and tag lookups, this also finds inactive objects, and removed ones until they
// are destroyed.
Object* Engine::findById(std::uint64_t id) const {
    auto it = table_->objects.find(id);
    return it == table_->objects.end() ? nullptr : it->second;
}

// Scans all objects because inactive ones are not in the name index; the cost grows with the
// scene.
Object* Engine::findAny(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->removed_ && o->name_ == name) return o.get();
    return nullptr;
}

// Live behaviours are tried first, from their own list; the slower walk over objects serves the
// other kinds of component.
Component* Engine::findByClass(std::string_view className) const {
    for (Behaviour* b : behaviours_)
        if (b && b->className() == className) return b;
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->removed_)
            if (Component* c = o->getByClass(className); c && c->isLive()) return c;
    return nullptr;
}

// Squeezes out the blanks and rewrites each object's slot to match. With blank, A, blank, B, the
// objects A and B end in slots 0 and 1 and head returns to 0.
void Engine::closeUp(Bucket& b, Slot slot) {
    std::size_t to = 0;
    for (std::size_t i = b.head; i < b.entries.size(); ++i) {
        if (Object* o = b.entries[i]) {
            o->*slot = to;
            b.entries[to++] = o;
        }
    }
    b.entries.resize(to);
    b.head = 0;
}

// Keeps the bucket sorted by id. The object must not be in it already, since nothing here checks
// for that.
void Engine::indexAdd(Index& index, const std::string& key, Object& o, Slot slot) {
    Bucket& b = index[key];
    ++b.count;
    // New objects have the highest id yet and are simply appended. The last entry can be read
    // without a null check because indexRemove() trims blanks from the end.
    if (b.entries.empty() || b.entries.back()->id_ < o.id_) {
        o.*slot = b.entries.size();
        b.entries.push_back(&o);
        return;
    }
    // An older object coming back (activated again): into its place by id.
    closeUp(b, slot);
    auto at = std::lower_bound(b.entries.begin(), b.entries.end(), &o,
                               [](const Object* x, const Object* y) { return x->id_ < y->id_; });
    // Everything from the insertion point on has moved up by one, so those slots are renumbered.
    at = b.entries.insert(at, &o);
    for (auto i = at; i != b.entries.end(); ++i)
        (*i)->*slot = static_cast<std::size_t>(i - b.entries.begin());
}

// Blanks the entry instead of erasing it, so the other objects' slots stay right. An object whose
// slot does not point back at it is not in this bucket and is left alone.
void Engine::indexRemove(Index& index, const std::string& key, Object& o, Slot slot) {
    auto it = index.find(key);
    if (it == index.end()) return;
    Bucket& b = it->second;
    const std::size_t at = o.*slot;
    if (at >= b.entries.size() || b.entries[at] != &o) return;
    // An empty bucket is dropped, which also guarantees that the two trimming loops below meet a
    // live entry and stop.
    if (--b.count == 0) {
        index.erase(it);
        return;
    }
    b.entries[at] = nullptr;
    while (!b.entries.back())
        b.entries.pop_back();
    while (!b.entries[b.head])
        ++b.head;
    // Closing up waits until blanks clearly outnumber live entries, so its cost is spread over
    // many removals: with 4 live entries, a span of 16 is left and 17 is closed up.
    if (b.entries.size() - b.head > 2 * b.count + 8) closeUp(b, slot);
}

void Engine::indexActivated(Object& o) {
    indexAdd(byName_, o.name_, o, &Object::nameSlot_);
    indexAdd(byTag_, o.tag_, o, &Object::tagSlot_);
}

void Engine::indexDeactivated(Object& o) {
    indexRemove(byName_, o.name_, o, &Object::nameSlot_);
    indexRemove(byTag_, o.tag_, o, &Object::tagSlot_);
}

// The old name is needed to find the bucket the object is still in. The object is then added
// unconditionally, so this is for objects already in the index.
void Engine::indexRenamed(Object& o, const std::string& oldName) {
    indexRemove(byName_, oldName, o, &Object::nameSlot_);
    indexAdd(byName_, o.name_, o, &Object::nameSlot_);
}

void Engine::indexRetagged(Object& o, const std::string& oldTag) {
    indexRemove(byTag_, oldTag, o, &Object::tagSlot_);
    indexAdd(byTag_, o.tag_, o, &Object::tagSlot_);
}

// Going live gives the behaviour a place in the list, and the first time also calls onCreate().
// Going dead blanks the place instead of erasing it, as a loop may be walking the list, and ends
// the behaviour's routines and timed calls; they do not resume if it goes live again.
void Engine::behaviourLive(Behaviour& b, bool live) {
    if (live) {
        if (b.slot_ == kNoSlot) {
            b.slot_ = behaviours_.size();
            behaviours_.push_back(&b);
        }
        if (!b.created_) {
            b.created_ = true;
            b.onCreate();
        }
    } else {
        if (b.slot_ != kNoSlot) behaviours_[b.slot_] = nullptr;
        b.slot_ = kNoSlot;
        stopRoutines(&b, {});
        cancelInvokes(&b, {});
    }
}

// Returns null for an empty template or one that fails to build; the failure is logged.
Object* Engine::instantiate(const TemplateRef& templ, const CloneArgs& args) {
    if (templ.empty()) return nullptr;
    std::string error;
    auto staged = SceneLoader::build(*this, *templ.spec, &error);
    if (staged.empty()) {
        log_->write(error);
        return nullptr;
    }
    Object* root = staged.front().get();
    // Position, name, tag and parent are set before adopt(), so the indexes and the first
    // callbacks see the final values. The position is local to the parent.
    if (args.position) root->transform_.setLocalPosition(*args.position);
    if (!args.name.empty()) root->name_ = args.name;
    if (!args.tag.empty()) root->tag_ = args.tag;
    Object* parent = args.parent;
    if (parent) {
        root->parent_ = parent;
        parent->children_.push_back(root);
    }
    adopt(std::move(staged));
    return root;
}

// Works in passes over the whole batch: register, attach, index, then go live. Parents must come
// before their children in the list, because a child's activity is worked out from its parent's.
void Engine::adopt(std::vector<std::unique_ptr<Object>> staged) {
    std::vector<Object*> added;
    added.reserve(staged.size());
    for (auto& o : staged) {
        o->inScene_ = true;
        table_->objects.emplace(o->id_, o.get());
        added.push_back(o.get());
        objects_.push_back(std::move(o));
    }
    tickLive();
    for (Object* o : added)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            o->components_[i]->onAttach();
    // Every object is findable before any behaviour of the new ones hears of its creation.
    std::vector<Object*> active;
    for (Object* o : added) {
        const bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
        o->activeInHierarchy_ = o->activeSelf_ && parentActive && !o->removed_;
        if (o->activeInHierarchy_) {
            indexActivated(*o);
            active.push_back(o);
        }
    }
    // Activity is checked again because an earlier object's onCreate() may have switched this one
    // off.
    for (Object* o : active)
        if (o->activeInHierarchy_) o->setLiveComponents(true);
}

// Destroys children before their parent, and stops components being live before onDetach(). The
// object is not unlinked from its parent, and its memory stays until flushRemovals(), so the loops
// over objects_ that call this are not disturbed.
void Engine::destroyObject(Object& o) {
    for (Object* c : o.children_)
        destroyObject(*c);
    o.removed_ = true;
    o.setLiveComponents(false);
    for (auto& c : o.components_)
        c->onDetach();
    ui_->forget(o);
    if (o.activeInHierarchy_) indexDeactivated(o);
    o.activeInHierarchy_ = false;
    o.inScene_ = false;
    tickLive();
    table_->objects.erase(o.id_);
    destroyedSome_ = true;
}

// Must run when nothing is walking the routines, invocations, objects or behaviours, since it
// moves their entries.
void Engine::flushRemovals() {
    // Routines stopped during the frame are destroyed here, outside of any resume.
    std::erase_if(routines_, [](const ScheduledRoutine& r) { return !r.owner; });
    std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
    if (!pendingRemoval_.empty()) {
        // The queue is moved aside, so a removal requested while these are destroyed waits for the
        // next flush.
        auto pending = std::move(pendingRemoval_);
        pendingRemoval_.clear();
        for (Object* o : pending) {
            if (!o->inScene_) continue;
            // A parent that lives on must drop its pointer to the child, which is about to be
            // freed.
            if (o->parent_ && !o->parent_->removed_) {
                std::erase(o->parent_->children_, o);
                o->parent_ = nullptr;
            }
            destroyObject(*o);
        }
    }
    if (destroyedSome_) {
        destroyedSome_ = false;
        std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->inScene_; });
    }
    if (std::find(behaviours_.begin(), behaviours_.end(), nullptr) != behaviours_.end()) {
        // Closing the gaps shifts the later behaviours, so each slot is set again to its new
        // index.
        std::erase(behaviours_, nullptr);
        for (std::size_t i = 0; i < behaviours_.size(); ++i)
            behaviours_[i]->slot_ = i;
    }
}

// --- scenes ---

void Engine::loadScene(std::string_view name) {
    pendingLoad_ = std::string(name);
    hasPendingLoad_ = true;
}

bool Engine::loadSceneNow(std::string_view name, std::string* error) {
    std::string why;
    auto data = SceneLoader::parse(*this, name, &why);
    std::vector<std::unique_ptr<Object>> staged;
    if (data) staged = SceneLoader::buildScene(*this, *data, &why);
    // Parsing and building come before any destruction, so a failed load leaves the current scene
    // as it was. An empty build is a failure unless the scene lists no objects.
    if (!data || (staged.empty() && !data->objects.empty())) {
        if (error) *error = why;
        log_->write(why);
        return false;
    }
    // Everything but the survivors goes.
    for (auto& o : objects_)
        if (!o->parent_ && !o->survive_ && o->inScene_) destroyObject(*o);
    flushRemovals();
    physics_->configure(data->physics);
    scene_ = data;
    sceneName_ = std::string(name);
    ++sceneLoads_;
    time_.levelStart_ = time_.gameTime_;
    ui_->sceneLoaded();
    adopt(std::move(staged));
    return true;
}

void Engine::applyPendingLoad() {
    if (!hasPendingLoad_) return;
    // The request is cleared before loading, so a loadScene() made by the new scene's own
    // callbacks is kept for the next frame.
    hasPendingLoad_ = false;
    std::string name = std::move(pendingLoad_);
    std::string error;
    lastLoadError_.clear();
    if (!loadSceneNow(name, &error)) lastLoadError_ = error;
}

// --- routines and invocations ---

void Engine::startRoutine(Behaviour& owner, std::string name, Routine routine) {
    if (!routine.valid() || !owner.isLive()) return;
    routine.handle().promise().engine = this;
    Routine::Handle h = routine.handle();
    // Like any call, a routine runs at once up to its first wait.
    h.resume();
    if (h.done()) return;
    routines_.push_back({&owner, std::move(name), std::move(routine)});
}

// A null owner matches every owner and an empty name every name. Clearing the owner just marks the
// routine, because it may be the one now running and cannot be destroyed under itself.
void Engine::stopRoutines(const Behaviour* owner, std::string_view name) {
    for (auto& r : routines_)
        if (r.owner && (!owner || r.owner == owner) && (name.empty() || r.name == name))
            r.owner = nullptr;
}

bool Engine::routineRunning(const Behaviour* owner, std::string_view name) const {
    for (auto& r : routines_)
        if (r.owner == owner && r.name == name && !r.routine.done()) return true;
    return false;
}

// Routines started during the pass lie beyond the count and wait for the next one. The handle and
// promise stay valid if the list grows, as they belong to the coroutine's own frame.
void Engine::runRoutines() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines_[i].owner) continue;
        Routine::Handle h = routines_[i].routine.handle();
        auto& p = h.promise();
        // One kind of wait is tested: a condition first, then a frame number, then game time. The
        // condition is cleared before resuming so that the next wait starts afresh.
        if (p.until) {
            if (!p.until()) continue;
            p.until = nullptr;
        } else if (p.wakeFrame != 0) {
            if (time_.frame_ < p.wakeFrame) continue;
        } else if (time_.gameTime_ < p.wakeAt) {
            continue;
        }
        h.resume();
        if (h.done()) routines_[i].owner = nullptr;
    }
}

void Engine::addInvoke(Behaviour& owner, std::string name, float delay, float period,
                       std::function<void()> fn) {
    invocations_.push_back(
        {&owner, std::move(name), time_.gameTime_ + delay, period, std::move(fn), false});
}

void Engine::cancelInvokes(const Behaviour* owner, std::string_view name) {
    for (auto& i : invocations_)
        if ((!owner || i.owner == owner) && (name.empty() || i.name == name)) i.cancelled = true;
}

void Engine::runInvocations() {
    const std::size_t count = invocations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invocations_[i].cancelled || time_.gameTime_ < invocations_[i].due) continue;
        auto fn = invocations_[i].fn;  // the call may add invocations and move the list
        // The entry is updated before the call, so a cancel made inside it sticks. The period is
        // added to the due time, not to the present, which avoids drift: due at 1.0 with period
        // 0.5 and run at 1.2, it is next due at 1.5. Each entry runs at most once a pass.
        if (invocations_[i].period > 0) {
            invocations_[i].due += invocations_[i].period;
        } else {
            invocations_[i].cancelled = true;
        }
        fn();
    }
}

// --- the frame ---

void Engine::runStarts() {
    // Behaviours added by an onStart() lie beyond this count and are started by a later pass.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started_) {
            b->started_ = true;
            b->onStart();
        }
    }
}

// Turns uneven frame time into equal steps, carrying the remainder over: with a step of 0.02, a
// frame of 0.05 runs two steps and leaves 0.01.
void Engine::runFixedSteps() {
    const float step = time_.fixedStep_;
    time_.accumulator_ += static_cast<double>(time_.delta_);
    int steps = 0;
    // A small tolerance so that a frame of exactly one step runs exactly one step.
    while (time_.accumulator_ + 1e-7 >= step && steps < kMaxStepsPerFrame) {
        time_.accumulator_ -= step;
        ++steps;
        input_.beginStep();
        time_.inFixedStep_ = true;
        const std::size_t count = behaviours_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Behaviour* b = behaviours_[i]; b && b->started_) b->onFixedStep();
        // Physics moves after the behaviours have acted, and its events are delivered still inside
        // the step.
        physics_->step(step);
        physics_->deliverEvents();
        time_.inFixedStep_ = false;
        input_.endSteps();
    }
    // At the cap the backlog is dropped: a frame of 0.2 with a step of 0.02 owes ten steps, runs
    // eight and forgets the rest.
    if (steps == kMaxStepsPerFrame) time_.accumulator_ = 0;
    // The tolerance can leave the accumulator slightly below zero.
    if (time_.accumulator_ < 0) time_.accumulator_ = 0;
}

// A save made in the background that failed is told as a save on the frame's thread tells it.
void Engine::reportWriteFailures() {
    if (!files_->inBackground()) return;
    for (const auto& [names, why] : files_->writeFailures()) {
        if (names.size() == 1) {
            log_->write(names.front() + " was not written: " + why + "; the file is kept");
            continue;
        }
        std::string list;
        for (const std::string& n : names)
            list += (list.empty() ? "" : ", ") + n;
        log_->write("A save of " + list + " was not saved: " + why +
                    "; every file keeps its old text");
    }
}

void Engine::frame(float seconds) {
    // A long stall counts as maxFrameDelta at most, and a negative time as zero.
    const float dt = std::clamp(seconds, 0.0f, config_.maxFrameDelta);
    ++time_.frame_;
    time_.unscaledDelta_ = dt;
    time_.delta_ = dt * time_.running();
    time_.gameTime_ += static_cast<double>(time_.delta_);

    input_.beginFrame();
    reportWriteFailures();
    runStarts();
    runFixedSteps();
    // Behaviours created during the fixed steps get their onStart() before the first onFrame().
    runStarts();
    {
        const std::size_t count = behaviours_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Behaviour* b = behaviours_[i]; b && b->started_) b->onFrame();
    }
    ui_->dispatchPointer();
    web_->poll();
    runRoutines();
    runInvocations();
    flushRemovals();
    // Loading comes after the flush, when none of the frame's loops is still running.
    applyPendingLoad();
}

// A binding with a target looks on that object alone: if it is gone, the call fails and does not
// fall back to another object of the class.
bool Engine::callHandler(const HandlerBinding& binding) {
    Component* target = nullptr;
    if (!binding.target.empty()) {
        if (Object* o = binding.target.get()) target = o->getByClass(binding.className);
    } else {
        target = findByClass(binding.className);
    }
    const ClassInfo* info = registry_.find(binding.className);
    const HandlerInfo* handler = info ? info->handler(binding.handler) : nullptr;
    if (!target || !handler) {
        log_->write("No live " + binding.className + " for " + binding.handler);
        return false;
    }
    handler->call(*target);
    return true;
}

// Splits at the first dot, so "Menu.open" calls open on a live Menu; text without a dot returns
// false and logs nothing.
bool Engine::callHandler(std::string_view classDotHandler) {
    auto dot = classDotHandler.find('.');
    if (dot == std::string_view::npos) return false;
    return callHandler(HandlerBinding{std::string(classDotHandler.substr(0, dot)),
                                      std::string(classDotHandler.substr(dot + 1)), nullptr});
}

}  // namespace engine
