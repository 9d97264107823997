#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"
#include "engine/WebClient.h"

namespace services {

// Contact messages that have not reached the form service yet. A message is kept in the data
// folder before it is posted and leaves only once the service answered 2xx to the post itself,
// so every kept message is delivered at least once; it is delivered twice only when the service
// took it but its answer was lost (a time-out, no network on the way back, the app killed
// before the file was rewritten). A 4xx other than 408/429 means the form refuses the message,
// and a redirect (never followed: a 301-303 would turn the post into a fetch) means the form is
// not where the settings say: either way it stays as not sent, for the contact screen to edit
// and resend or discard. Anything else (5xx, 408, 429, no answer) is tried again, each message
// after its own pause that doubles from 30 s to 30 min, with jitter. Messages older than 30
// days are dropped. The outbox holds at most 200 messages and 1 MB: when full, the oldest stay
// and a new one is posted once without being kept.
class ContactOutbox : public engine::Behaviour {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct Message {
        std::string id;        // made by us: unique in the outbox, never empty
        Fields fields;         // the form's fields, in order
        double created = 0;    // when it was sent first, seconds since 1970
        long refusedWith = 0;  // the HTTP code the form refused it with; 0 while it waits
    };
    // What became of a message the contact screen sent.
    enum class Outcome {
        Pending,  // the post is running
        Sent,     // the service answered 2xx
        Waiting,  // not through yet; kept, and tried again later
        Refused,  // the form refused it; kept as not sent
        Lost,     // not through, and the outbox could not keep it
    };
    struct Sending {
        engine::WebClient::RequestId request = 0;
        bool kept = false;  // the message is in the outbox file
        bool full = false;  // it is not, because the outbox is full
    };

    static constexpr const char* kFile = "contact_outbox.json";
    static constexpr float kFirstPause = 30;
    static constexpr float kLongestPause = 1800;
    static constexpr double kLongestKept = 30 * 24 * 3600.0;
    static constexpr std::size_t kMostMessages = 200;
    static constexpr std::size_t kMostBytes = 1 << 20;
    // A file past this is no outbox the game wrote: set aside unread.
    static constexpr std::size_t kLongestFile = 16 << 20;

    // Adds a driver to the running scene unless it has one.
    static void ensure(engine::Engine& engine);
    // Keeps a new message in the outbox and posts it. With `replacing`, the message of that id
    // (a refused one the player edited) leaves in the same rewrite of the file that keeps the
    // new one, so no moment holds neither; when the new one cannot be kept the old one stays.
    static Sending send(engine::Engine& engine, const std::string& url, const Fields& fields,
                        const std::string& replacing = {});
    // Takes the outcome of a finished post into the outbox (Pending while it runs).
    static Outcome settle(engine::Engine& engine, engine::WebClient::RequestId request);
    // Tries every waiting message at the next frame.
    static void retrySoon();
    static bool accepted(const engine::RequestStatus& status);
    // A final answer that the message will never be taken: 4xx but 408 and 429, or a redirect.
    static bool refused(const engine::RequestStatus& status);
    // What the contact screen says of a message refused with `code` (300: a redirect whose
    // code the browser hid).
    static std::string refusalText(long code);
    // The messages kept; nullopt when the outbox file cannot be read, or is damaged and could
    // not be set aside (engine/SaveFile.h), so that nothing then writes over it. Empty or repeated
    // ids get new ones, messages past kLongestKept go, each with a log line.
    static std::optional<std::vector<Message>> load(engine::Engine& engine);
    // The messages the form refused, oldest first.
    static std::vector<Message> refusedMessages(engine::Engine& engine);
    // Takes a message out of the outbox and returns it; nullopt when it is not there or the
    // outbox could not be rewritten.
    static std::optional<Message> take(engine::Engine& engine, const std::string& id);
    // Seconds since 1970 by the wall clock: message ages survive restarts.
    static double now();
    // The call that puts the statics back to their class defaults (recorded at registration).
    static std::function<void()> staticDefaults();

    void onFrame() override;

  protected:
    void onLiveChanged(bool live) override;

  private:
    struct Flight {
        const engine::WebClient* web;
        engine::WebClient::RequestId request;
        std::string id;  // empty when the message could not be kept
    };
    // When a message that did not get through is tried next, and the pause after that.
    struct Backoff {
        double nextTry = 0;
        double pause = kFirstPause;
    };
    static std::string text(const std::vector<Message>& messages);
    static bool store(engine::Engine& engine, const std::vector<Message>& messages);
    static std::string newId(const std::vector<Message>& taken);
    static void waitLonger(engine::Engine& engine, const std::string& id);

    static inline std::vector<Flight> flights_;
    static inline engine::ComponentRef<ContactOutbox> driver_;
    static inline double clock_ = 0;
    static inline double nextTry_ = 0;
    static inline std::map<std::string, Backoff> backoff_;
};

}  // namespace services
