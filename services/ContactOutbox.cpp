#include "services/ContactOutbox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/FormEncoding.h"
#include "engine/JsonText.h"
#include "engine/Language.h"
#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "engine/Settings.h"
#include "engine/StaticDefaults.h"
#include "engine/Time.h"

namespace services {

namespace {

using State = engine::RequestStatus::State;

// As nextTry_ this keeps clock_ < nextTry_ true, so onFrame starts no post until another method
// sets a finite time.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Undoes form encoding byte by byte: '+' becomes a space and %XX the byte with that hex value, so
// "a%2Bb" gives "a+b". Returns nullopt for a cut-off or non-hex escape, which makes parse reject
// the whole file.
std::optional<std::string> formDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            unsigned value = 0;
            for (std::size_t k = i + 1; k <= i + 2; ++k) {
                const char h = text[k];
                // The first digit ends up times 16: for %2B value goes 0, 2, 32, 43, which is '+'.
                value *= 16;
                if (h >= '0' && h <= '9') {
                    value += static_cast<unsigned>(h - '0');
                } else if (h >= 'A' && h <= 'F') {
                    value += static_cast<unsigned>(h - 'A' + 10);
                } else if (h >= 'a' && h <= 'f') {
                    value += static_cast<unsigned>(h - 'a' + 10);
                } else {
                    return std::nullopt;
                }
            }
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Reads the outbox; nullopt, with the reason and its place in *why, when the text is not one.
// Messages of older files have no "created" (they count from now) and no "refused".
std::optional<std::vector<ContactOutbox::Message>> parse(const std::string& text, bool* undated,
                                                         std::string* why) {
    // An outbox is one object: any other first byte is refused where it stands, before a long
    // text (a megabyte of digits, one number) goes through the JSON reader at all.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && text[first] != '{') {
        *why = engine::jsonSyntaxError(ContactOutbox::kFile, text, first + 1,
                                       "expected an object of messages");
        return std::nullopt;
    }
    const auto parsed = engine::parseJsonText(text, ContactOutbox::kFile, why);
    if (!parsed) return std::nullopt;
    auto refuse = [&](const std::string& path, const char* what) {
        *why = std::string(ContactOutbox::kFile) + ": " + path + ": " + what;
        return std::nullopt;
    };
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("messages") || !doc["messages"].is_array())
        return refuse("/messages", "expected a list of messages");
    std::vector<ContactOutbox::Message> messages;
    for (std::size_t k = 0; k < doc["messages"].size(); ++k) {
        const nlohmann::json& m = doc["messages"][k];
        const std::string at = "/messages/" + std::to_string(k);
        if (!m.is_object()) return refuse(at, "expected a message");
        if (!m.contains("id") || !m["id"].is_string()) return refuse(at + "/id", "expected a text");
        if (!m.contains("fields") || !m["fields"].is_array())
            return refuse(at + "/fields", "expected a list of fields");
        ContactOutbox::Message message;
        message.id = m["id"].get<std::string>();
        for (std::size_t f = 0; f < m["fields"].size(); ++f) {
            const nlohmann::json& field = m["fields"][f];
            const std::string fieldAt = at + "/fields/" + std::to_string(f);
            if (!field.is_array() || field.size() != 2 || !field[0].is_string() ||
                !field[1].is_string())
                return refuse(fieldAt, "expected a pair of texts");
            auto key = formDecode(field[0].get<std::string>());
            auto value = formDecode(field[1].get<std::string>());
            if (!key || !value) return refuse(fieldAt, "a bad %-escape");
            message.fields.emplace_back(std::move(*key), std::move(*value));
        }
        if (m.contains("created")) {
            if (!m["created"].is_number()) return refuse(at + "/created", "expected a number");
            message.created = m["created"].get<double>();
        } else {
            *undated = true;
            message.created = ContactOutbox::now();
        }
        if (m.contains("refused")) {
            if (!m["refused"].is_number_integer())
                return refuse(at + "/refused", "expected a whole number");
            message.refusedWith = m["refused"].get<long>();
        }
        messages.push_back(std::move(message));
    }
    return messages;
}

}  // namespace

void ContactOutbox::ensure(engine::Engine& engine) {
    if (engine.findComponent<ContactOutbox>()) return;
    engine::Object& o = engine.createObject("ContactOutbox");
    if (const engine::ClassInfo* info = engine.registry().find("ContactOutbox")) {
        o.add(engine.registry().make(*info));
    } else {
        o.add<ContactOutbox>();
    }
}

bool ContactOutbox::accepted(const engine::RequestStatus& status) {
    // A redirect we did not follow (no Location, too many, another scheme) is no delivery.
    return status.state == State::Finished && status.httpCode >= 200 && status.httpCode < 300;
}

bool ContactOutbox::refused(const engine::RequestStatus& status) {
    if (status.state != State::Finished) return false;
    if (status.redirect) return true;
    return status.httpCode >= 400 && status.httpCode < 500 && status.httpCode != 408 &&
           status.httpCode != 429;
}

std::string ContactOutbox::refusalText(long code) {
    if (code == 300)
        return engine::tr(
            "The form's address sent it elsewhere (a redirect), where a post cannot follow.");
    if (code > 300 && code < 400)
        return engine::trf(
            "The form's address sent it elsewhere (HTTP %d), where a post cannot follow.", code);
    return engine::trf("The form refused it (HTTP %d).", code);
}

double ContactOutbox::now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ContactOutbox::retrySoon() {
    for (auto& [id, backoff] : backoff_)
        backoff.nextTry = clock_;
    nextTry_ = clock_;
}

std::function<void()> ContactOutbox::staticDefaults() {
    return engine::defaults(flights_, clock_, nextTry_, backoff_);
}

// Draws two numbers as 16 hex digits, and draws again while the id is in taken.
std::string ContactOutbox::newId(const std::vector<Message>& taken) {
    std::random_device device;
    for (;;) {
        char text[24];
        std::snprintf(text, sizeof text, "%08x%08x", device(), device());
        const bool used =
            std::any_of(taken.begin(), taken.end(), [&](const Message& m) { return m.id == text; });
        if (!used) return text;
    }
}

std::optional<std::vector<ContactOutbox::Message>> ContactOutbox::load(engine::Engine& engine) {
    engine::SaveFile file(engine, kFile);
    const auto stored = file.load("keeping new messages out of it");
    // An outbox that cannot be read is left alone, so no write can lose the messages in it.
    if (!stored)
        return file.state() == engine::SaveState::Missing
                   ? std::optional<std::vector<Message>>(std::vector<Message>{})
                   : std::nullopt;
    bool changed = false;
    std::string why;
    auto messages = stored->size() > kLongestFile ? std::nullopt : parse(*stored, &changed, &why);
    if (!messages) {
        if (stored->size() > kLongestFile)
            why = std::to_string(stored->size()) + " bytes, more than any outbox holds";
        if (file.setAsideDamaged("starting an empty outbox", why)) return std::vector<Message>{};
        return std::nullopt;
    }
    // Ids are ours, but a file edited or written by an older game may break them: an empty id
    // could never be taken out again, and of two alike both would go when one was sent.
    std::set<std::string> seen;
    int renamed = 0;
    for (Message& m : *messages) {
        if (m.id.empty() || !seen.insert(m.id).second) {
            m.id = newId(*messages);
            seen.insert(m.id);
            ++renamed;
        }
    }
    if (renamed > 0) {
        engine.log().write("Contact outbox: " + std::to_string(renamed) +
                           " message(s) had an empty or repeated id and got a new one");
        changed = true;
    }
    const double oldest = now() - kLongestKept;
    const auto old = std::remove_if(messages->begin(), messages->end(),
                                    [&](const Message& m) { return m.created < oldest; });
    if (const auto dropped = std::distance(old, messages->end()); dropped > 0) {
        engine.log().write("Contact outbox: " + std::to_string(dropped) +
                           " message(s) older than 30 days dropped");
        messages->erase(old, messages->end());
        changed = true;
    }
    // An outbox past its bounds (an older game had none) keeps its oldest messages; the whole
    // file stays beside it, so none is lost.
    std::size_t kept = std::min(messages->size(), kMostMessages);
    while (kept > 0 && text(std::vector<Message>(messages->begin(),
                                                 messages->begin() + static_cast<long>(kept)))
                               .size() > kMostBytes)
        kept = kept * 9 / 10;
    if (kept < messages->size()) {
        const std::string over = "it holds " + std::to_string(messages->size()) +
                                 " messages, more than the " + std::to_string(kMostMessages) +
                                 " or 1 MB it keeps";
        if (!file.setAsideDamaged("the oldest " + std::to_string(kept) + " stay to be sent", over))
            return std::nullopt;
        messages->resize(kept);
        changed = true;
    }
    if (changed) store(engine, *messages);
    return messages;
}

std::vector<ContactOutbox::Message> ContactOutbox::refusedMessages(engine::Engine& engine) {
    auto messages = load(engine);
    std::vector<Message> out;
    if (messages)
        for (Message& m : *messages)
            if (m.refusedWith != 0) out.push_back(std::move(m));
    return out;
}

std::optional<ContactOutbox::Message> ContactOutbox::take(engine::Engine& engine,
                                                          const std::string& id) {
    auto messages = load(engine);
    if (!messages) return std::nullopt;
    const auto it = std::find_if(messages->begin(), messages->end(),
                                 [&](const Message& m) { return m.id == id; });
    if (it == messages->end()) return std::nullopt;
    Message taken = std::move(*it);
    messages->erase(it);
    // The message is handed out only after the file was rewritten without it; otherwise an edited
    // resend could stand beside the old entry.
    if (!store(engine, *messages)) return std::nullopt;
    return taken;
}

std::string ContactOutbox::text(const std::vector<Message>& messages) {
    nlohmann::json list = nlohmann::json::array();
    for (const Message& m : messages) {
        // Kept form-encoded, so that any bytes the player typed survive the file unchanged.
        nlohmann::json fields = nlohmann::json::array();
        for (const auto& [key, value] : m.fields)
            fields.push_back(
                {engine::encodeFormComponent(key), engine::encodeFormComponent(value)});
        nlohmann::json entry = {
            {"id", m.id}, {"fields", std::move(fields)}, {"created", m.created}};
        if (m.refusedWith != 0) entry["refused"] = m.refusedWith;
        list.push_back(std::move(entry));
    }
    const nlohmann::json doc = {{"messages", std::move(list)}};
    return doc.dump(1);
}

bool ContactOutbox::store(engine::Engine& engine, const std::vector<Message>& messages) {
    return engine::SaveFile(engine, kFile).writeText(text(messages));
}

ContactOutbox::Sending ContactOutbox::send(engine::Engine& engine, const std::string& url,
                                           const Fields& fields, const std::string& replacing) {
    Message message{{}, fields, now(), 0};
    auto messages = load(engine);
    Sending sending;
    if (messages) {
        message.id = newId(*messages);
        std::vector<Message> next = *messages;
        std::erase_if(next,
                      [&](const Message& m) { return !replacing.empty() && m.id == replacing; });
        next.push_back(message);
        const std::string stored = text(next);
        sending.full = next.size() > kMostMessages || stored.size() > kMostBytes;
        if (sending.full) {
            engine.log().write("Contact outbox is full (" + std::to_string(messages->size()) +
                               " messages, " + std::to_string(text(*messages).size()) +
                               " bytes): this message is sent once and not kept");
        } else {
            sending.kept = engine::SaveFile(engine, kFile).writeText(stored);
        }
    }
    if (!sending.kept) message.id.clear();
    sending.request = engine.web().postForm(url, fields);
    flights_.push_back({&engine.web(), sending.request, message.id});
    return sending;
}

void ContactOutbox::waitLonger(engine::Engine& engine, const std::string& id) {
    // Up to a quarter longer at random, so that many phones that lost the network together do
    // not all come back at the same second.
    const double jitter = 1.0 + 0.25 * static_cast<double>(engine.random().next() >> 11) /
                                    static_cast<double>(1ull << 53);
    Backoff& backoff = backoff_[id];
    backoff.nextTry = clock_ + backoff.pause * jitter;
    backoff.pause = std::min(backoff.pause * 2, static_cast<double>(kLongestPause));
}

ContactOutbox::Outcome ContactOutbox::settle(engine::Engine& engine,
                                             engine::WebClient::RequestId request) {
    engine::WebClient& web = engine.web();
    const auto flight = std::find_if(flights_.begin(), flights_.end(), [&](const Flight& f) {
        return f.web == &web && f.request == request;
    });
    if (flight == flights_.end()) return Outcome::Lost;
    const engine::RequestStatus status = web.status(request);
    if (status.state == State::Pending) return Outcome::Pending;
    const std::string id = flight->id;
    flights_.erase(flight);
    web.forget(request);
    // Whatever came of it, the next frame looks again at which message is due.
    nextTry_ = clock_;
    if (accepted(status)) {
        if (!id.empty()) {
            backoff_.erase(id);
            if (auto messages = load(engine)) {
                std::erase_if(*messages, [&](const Message& m) { return m.id == id; });
                store(engine, *messages);
            }
        }
        return Outcome::Sent;
    }
    const std::string why = status.state != State::Finished ? std::string("no answer")
                            : status.redirect && status.httpCode == 0
                                ? std::string("a redirect")
                                : "HTTP " + std::to_string(status.httpCode);
    if (id.empty()) {
        engine.log().write("Contact message could not be sent (" + why + ")");
        return Outcome::Lost;
    }
    if (refused(status)) {
        bool marked = false;
        if (auto messages = load(engine)) {
            for (Message& m : *messages) {
                if (m.id != id) continue;
                // A refused message needs a code to be told apart from a waiting one; the
                // browser hides a redirect's, which is kept as 300.
                m.refusedWith = status.httpCode != 0 ? status.httpCode : 300;
                marked = true;
            }
            marked = marked && store(engine, *messages);
        }
        if (marked) {
            backoff_.erase(id);
            engine.log().write("Contact message " +
                               std::string(status.redirect ? "sent elsewhere by the form's address"
                                                           : "refused by the form") +
                               " (" + why + "); kept as not sent");
            return Outcome::Refused;
        }
    }
    engine.log().write("Contact message waits in the outbox (" + why + ")");
    waitLonger(engine, id);
    return Outcome::Waiting;
}

void ContactOutbox::onLiveChanged(bool live) {
    engine::Behaviour::onLiveChanged(live);
    if (!live && driver_ == this) driver_ = nullptr;
}

void ContactOutbox::onFrame() {
    if (!driver_) driver_ = this;
    if (driver_ != this) return;
    clock_ += static_cast<double>(time().unscaledDeltaTime());
    engine::WebClient& web = engine().web();
    std::vector<engine::WebClient::RequestId> mine;
    for (const Flight& f : flights_)
        if (f.web == &web) mine.push_back(f.request);
    for (auto request : mine)
        settle(engine(), request);
    if (clock_ < nextTry_) return;
    for (const Flight& f : flights_)
        if (f.web == &web) return;  // one post at a time
    const auto messages = load(engine());
    nextTry_ = kNever;
    if (!messages) return;
    // Each message waits out its own pause: one that keeps failing holds up no other.
    const Message* due = nullptr;
    std::map<std::string, Backoff> known;
    for (const Message& m : *messages) {
        if (m.refusedWith != 0) continue;
        const auto it = backoff_.find(m.id);
        const double at = it == backoff_.end() ? clock_ : it->second.nextTry;
        if (it != backoff_.end()) known.insert(*it);
        if (at > clock_) {
            nextTry_ = std::min(nextTry_, at);
        } else if (!due) {
            due = &m;
        }
    }
    backoff_ = std::move(known);  // messages gone (sent elsewhere, discarded) are forgotten
    if (!due) return;
    const std::string url = engine().settings().getString("contact_form_url");
    flights_.push_back({&web, web.postForm(url, due->fields), due->id});
    nextTry_ = kNever;  // the outcome sets the next try
}

}  // namespace services
