#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace services {

// The desktop stand-in for the two ad services' native side: it runs their clock (loads take
// a moment of real frames) and draws what they show (banner strips, full-screen cards) in the
// current scene. One host per scene with ads; the ad glue makes one when the scene has none.
class AdDisplays : public engine::Behaviour {
  public:
    enum class Place { Top, BottomCentre, FullScreen };
    enum class Press { Strip, Close, Action };

    struct Display {
        Place place = Place::Top;
        std::string title;
        std::string caption;
        std::string action;         // label of a card's second button; none when empty
        std::weak_ptr<void> owner;  // the display goes when its ad goes
        std::function<void(Press)> onPress;
    };

    // Seconds a load takes, in frames as they come (pausing the game does not stop an ad).
    static constexpr float kLoadSeconds = 0.5f;

    static AdDisplays* current();
    // Adds a host to the running scene unless it has one.
    static void ensure(engine::Engine& engine);

    static void display(const std::string& key, Display display);
    static void conceal(const std::string& key);
    static bool displayed(const std::string& key);
    // What a press on a display's button does (called by its AdCard).
    static void press(const std::string& key, Press what);

    // Calls fn after `seconds` of frames, unless `owner` is gone by then.
    static void after(float seconds, std::weak_ptr<void> owner, std::function<void()> fn);
    // True when the settings ask every ad load to fail ("ads.failLoads").
    static bool failLoads();
    static std::string setting(std::string_view key, std::string_view fallback);
    // To the running engine's log; without a host, to the console.
    static void log(std::string_view line);

    // The stand-ins of both services back to a fresh app.
    // The call that puts every static of the ad services back to its default (recorded at
    // class registration): the displays, the waiting tasks, the clock and both services.
    static std::function<void()> staticDefaults();

    ~AdDisplays() override;
    void onFrame() override;

  protected:
    void onLiveChanged(bool live) override;

  private:
    struct Task {
        double due;
        std::weak_ptr<void> owner;
        std::function<void()> fn;
    };
    struct Shown {
        engine::ObjectRef root;
        std::uint64_t version = 0;
    };
    struct Entry {
        Display display;
        std::uint64_t version = 0;
    };

    void sync();
    engine::Object& build(const std::string& key, const Display& display);

    std::map<std::string, Shown> shown_;

    static inline std::vector<AdDisplays*> hosts_;  // live hosts, newest last
    static inline std::map<std::string, Entry> displays_;
    static inline std::vector<Task> tasks_;
    static inline double clock_ = 0;
    static inline std::uint64_t versions_ = 0;
};

}  // namespace services
