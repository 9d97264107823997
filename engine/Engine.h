#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ObjectRef.h"
#include "engine/Random.h"
#include "engine/Refs.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Assets;
class Audio;
class Behaviour;
class Files;
class Physics;
class Settings;
class Ui;
class UrlOpener;
class WebClient;
struct SceneData;
struct ObjectSpec;

// Where and as what a clone joins the running scene. All of it is in place before any hook of
// the clone runs (onAttach, onCreate), and before it is findable:
//   engine.instantiate(brick, CloneArgs().at({x, y,
//   0}).named("Brick_3").tagged("BM").under(field));
struct CloneArgs {
    std::optional<Vec3> position;  // local, under the parent; else the template's
    std::string name;              // else the template's
    std::string tag;               // else the template's
    Object* parent = nullptr;

    CloneArgs& at(Vec3 p) { return position = p, *this; }
    CloneArgs& named(std::string n) { return name = std::move(n), *this; }
    CloneArgs& tagged(std::string t) { return tag = std::move(t), *this; }
    CloneArgs& under(Object* p) { return parent = p, *this; }
};

struct EngineConfig {
    std::string assetDir = QV_ASSET_DIR;
    std::string dataDir;  // empty: the platform's per-user data folder
    bool headless = false;
    bool audio = true;  // false: the null sound device
    // The front end opens the sound device itself (Audio::openDevice), after its first frame.
    bool audioAfterFirstFrame = false;
    // Saves go to the disk on a writer thread while the game goes on (Files::writeInBackground);
    // the game's runs ask for it, tests that look at the disk right after a save do not.
    bool backgroundSaves = false;
    std::uint64_t seed = 0;
    float fixedStep = 1.0f / 60.0f;
    // Frame durations are capped so a stall (a phone in a pocket) never becomes a time jump.
    float maxFrameDelta = 1.0f / 3.0f;
    Log* log = nullptr;  // nullptr: the engine keeps its own
    // The language the words on screen take unless the player chose one (the setting
    // "language"): the desktop and the browser give the system's (engine::systemLanguage()),
    // a headless run English, so that a run from a script is the same on every machine.
    std::string systemLanguage = "en";
    // Whether the home screen asks the first start's questions (language, ads consent) by
    // itself: the desktop and the browser do; a headless run only when asked to
    // (shell/PlayerChoices.h).
    bool askFirstChoices = false;
};

// The running game: objects of the current scene, the clocks, input, physics, sound, files,
// settings and the web. One per app; tests make as many as they like.
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Registry& registry() { return registry_; }
    Log& log() { return *log_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Physics& physics() { return *physics_; }
    Audio& audio() { return *audio_; }
    Files& files() { return *files_; }
    Settings& settings() { return *settings_; }
    WebClient& web() { return *web_; }
    UrlOpener& urls() { return *urls_; }
    Assets& assets() { return *assets_; }
    Ui& ui() { return *ui_; }
    const EngineConfig& config() const { return config_; }
    // A problem met while starting (a refused settings file); empty when none.
    const std::string& startupError() const { return startupError_; }

    // --- objects ---
    Object& createObject(std::string name, Object* parent = nullptr);
    // Removes the object and its children at the end of the frame.
    void remove(Object& object);
    // Look-ups by exact name or tag; they see active objects only.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    // A copy, in the order the objects were made: safe to hold while objects are created and
    // removed (removed ones stay in it until the end of the frame, as they stay findable).
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // Any object of the scene by id (active or not), until it is destroyed.
    Object* findById(std::uint64_t id) const;
    // Any object of the scene by name, active or not.
    Object* findAny(std::string_view name) const;
    // The first live behaviour of a registered class.
    Component* findByClass(std::string_view className) const;
    template <class T>
    T* findComponent() const {
        for (auto& o : objects_)
            if (o->activeInHierarchy() && !o->removed())
                if (auto* c = o->get<T>(); c && c->isLive()) return c;
        return nullptr;
    }
    // Clones a template of a scene into the running scene (also from inside the hooks of a
    // scene being loaded).
    Object* instantiate(const TemplateRef& templ, const CloneArgs& args);
    Object* instantiate(const TemplateRef& templ, Object* parent = nullptr) {
        return instantiate(templ, CloneArgs().under(parent));
    }
    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // --- scenes ---
    // Loads at the end of the current frame (or at the next frame's end between frames).
    void loadScene(std::string_view name);
    // Loads at once; on a refused file nothing changes and the reason is returned.
    bool loadSceneNow(std::string_view name, std::string* error);
    const std::string& sceneName() const { return sceneName_; }
    // How many scenes have loaded so far; changes with every load.
    std::uint64_t sceneLoads() const { return sceneLoads_; }
    // The reason the last deferred load was refused, empty if it was not.
    const std::string& lastLoadError() const { return lastLoadError_; }

    // --- the frame ---
    void frame(float seconds);
    // Calls a registered button handler as its button would.
    bool callHandler(const HandlerBinding& binding);
    bool callHandler(std::string_view classDotHandler);
    // Every registered class's statics back to their class defaults.
    void resetStatics() { registry_.resetStatics(); }

  private:
    // The engine's own parts keep the indices, the clocks and the schedules up to date.
    friend class Behaviour;
    friend class Body;
    friend class Collider;
    friend class Component;
    friend class Object;
    friend class ObjectRef;
    friend class Physics;
    friend class Renderer;
    friend class SceneLoader;
    friend class Transform;

    // Goes up by one with every change of any transform (Transform::changedSince).
    std::uint64_t transformClock() const { return transformClock_; }
    std::uint64_t tickTransforms() { return ++transformClock_; }
    // Goes up with every change of what is live: objects made, destroyed, activated, moved to
    // another parent, components added, enabled or disabled (the renderer keeps its list of
    // what it draws until it moves).
    std::uint64_t liveClock() const { return liveClock_; }
    void tickLive() { ++liveClock_; }
    // The id -> object map that ObjectRef resolves through.
    std::weak_ptr<const ObjectTable> objectTable() const { return table_; }
    void indexActivated(Object& o);
    void indexDeactivated(Object& o);
    void indexRenamed(Object& o, const std::string& oldName);
    void indexRetagged(Object& o, const std::string& oldTag);
    void behaviourLive(Behaviour& b, bool live);
    void startRoutine(Behaviour& owner, std::string name, Routine routine);
    void stopRoutines(const Behaviour* owner, std::string_view name);  // empty name: all
    bool routineRunning(const Behaviour* owner, std::string_view name) const;
    void addInvoke(Behaviour& owner, std::string name, float delay, float period,
                   std::function<void()> fn);
    void cancelInvokes(const Behaviour* owner, std::string_view name);

    struct ScheduledRoutine {
        Behaviour* owner;
        std::string name;
        Routine routine;
    };
    struct Invocation {
        Behaviour* owner;
        std::string name;
        double due;
        float period;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    // The objects of one name or tag by id. Leaving is O(1): an object knows its place and
    // leaves a hole; holes at either end are trimmed, and the list is closed up once they are
    // as many as the objects in it.
    struct Bucket {
        std::vector<Object*> entries;
        std::size_t head = 0;  // the first entry that is not a hole
        std::size_t count = 0;
    };
    using Index = std::unordered_map<std::string, Bucket, Hash, std::equal_to<>>;
    using Slot = std::size_t Object::*;

    void runFixedSteps();
    void reportWriteFailures();
    void runStarts();
    void runRoutines();
    void runInvocations();
    void flushRemovals();
    void applyPendingLoad();
    void adopt(std::vector<std::unique_ptr<Object>> staged);
    void destroyObject(Object& o);
    static void indexAdd(Index& index, const std::string& key, Object& o, Slot slot);
    static void indexRemove(Index& index, const std::string& key, Object& o, Slot slot);
    static void closeUp(Bucket& bucket, Slot slot);

    EngineConfig config_;
    std::unique_ptr<Log> ownLog_;
    Log* log_;
    Registry registry_;
    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<WebClient> web_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<Ui> ui_;
    std::string startupError_;

    std::vector<std::unique_ptr<Object>> objects_;
    std::shared_ptr<ObjectTable> table_ = std::make_shared<ObjectTable>();
    std::uint64_t nextId_ = 1;
    std::uint64_t transformClock_ = 0;
    std::uint64_t liveClock_ = 0;
    Index byName_;
    Index byTag_;
    std::vector<Behaviour*> behaviours_;  // live behaviours, in the order they became live
    std::vector<Object*> pendingRemoval_;
    std::vector<ScheduledRoutine> routines_;
    std::vector<Invocation> invocations_;

    std::shared_ptr<const SceneData> scene_;
    std::string sceneName_;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
    std::string lastLoadError_;
    bool destroyedSome_ = false;
    std::uint64_t sceneLoads_ = 0;  // objects_ holds destroyed objects to drop
};

}  // namespace engine
