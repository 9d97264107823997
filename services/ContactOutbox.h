#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/WebClient.h"

namespace services {

// Contact messages that have not reached the form service yet. A message is kept in the data
// folder before it is posted and leaves only once the service accepted it; the ones left are
// posted again when the app starts, when the contact screen opens and after a growing pause.
class ContactOutbox : public engine::Behaviour {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct Message {
        std::string id;
        Fields fields;
    };

    static constexpr const char* kFile = "contact_outbox.json";
    static constexpr float kFirstPause = 30;
    static constexpr float kLongestPause = 1800;

    // Adds a driver to the running scene unless it has one.
    static void ensure(engine::Engine& engine);
    // Posts a new message; it is kept in the outbox until the service accepts it.
    static engine::WebClient::RequestId send(engine::Engine& engine, const std::string& url,
                                             const Fields& fields);
    // Takes the outcome of a finished post into the outbox (does nothing while it runs).
    static void settle(engine::Engine& engine, engine::WebClient::RequestId request);
    // Tries the waiting messages at the next frame.
    static void retrySoon();
    static bool accepted(const engine::RequestStatus& status);
    // The messages waiting; nullopt when the outbox file cannot be read, or is damaged and could
    // not be set aside (engine/SaveFile.h), so that nothing then writes over it.
    static std::optional<std::vector<Message>> load(engine::Engine& engine);
    static void ResetStatics();

    void onFrame() override;

  protected:
    void onLiveChanged(bool live) override;

  private:
    struct Flight {
        const engine::WebClient* web;
        engine::WebClient::RequestId request;
        std::string id;
    };
    static bool store(engine::Engine& engine, const std::vector<Message>& messages);
    static std::string newId();

    static inline std::vector<Flight> flights_;
    static inline engine::ComponentRef<ContactOutbox> driver_;
    static inline double clock_ = 0;
    static inline double nextTry_ = 0;
    static inline double pause_ = kFirstPause;
};

}  // namespace services
