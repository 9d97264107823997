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
#include "engine/Object.h"
#include "engine/SaveFile.h"
#include "engine/Settings.h"
#include "engine/StaticDefaults.h"
#include "engine/Time.h"

namespace services {

namespace {

using State = engine::RequestStatus::State;

constexpr double kNever = std::numeric_limits<double>::infinity();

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

// Reads the outbox; nullopt when the text is not one. Messages of older files have no
// "created" (they count from now) and no "refused".
std::optional<std::vector<ContactOutbox::Message>> parse(const std::string& text, bool* undated) {
    const auto parsed = engine::parseJsonText(text, ContactOutbox::kFile, nullptr);
    if (!parsed) return std::nullopt;
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("messages") || !doc["messages"].is_array())
        return std::nullopt;
    std::vector<ContactOutbox::Message> messages;
    for (const auto& m : doc["messages"]) {
        if (!m.is_object() || !m.contains("id") || !m["id"].is_string() || !m.contains("fields") ||
            !m["fields"].is_array())
            return std::nullopt;
        ContactOutbox::Message message;
        message.id = m["id"].get<std::string>();
        for (const auto& f : m["fields"]) {
            if (!f.is_array() || f.size() != 2 || !f[0].is_string() || !f[1].is_string())
                return std::nullopt;
            auto key = formDecode(f[0].get<std::string>());
            auto value = formDecode(f[1].get<std::string>());
            if (!key || !value) return std::nullopt;
            message.fields.emplace_back(std::move(*key), std::move(*value));
        }
        if (m.contains("created")) {
            if (!m["created"].is_number()) return std::nullopt;
            message.created = m["created"].get<double>();
        } else {
            *undated = true;
            message.created = ContactOutbox::now();
        }
        if (m.contains("refused")) {
            if (!m["refused"].is_number_integer()) return std::nullopt;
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
    return status.state == State::Finished && status.httpCode >= 400 && status.httpCode < 500 &&
           status.httpCode != 408 && status.httpCode != 429;
}

double ContactOutbox::now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ContactOutbox::retrySoon() {
    nextTry_ = clock_;
}

std::function<void()> ContactOutbox::staticDefaults() {
    return engine::defaults(flights_, clock_, nextTry_, pause_);
}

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
    const auto text = file.load("keeping new messages out of it");
    // An outbox that cannot be read is left alone, so no write can lose the messages in it.
    if (!text)
        return file.state() == engine::SaveState::Missing
                   ? std::optional<std::vector<Message>>(std::vector<Message>{})
                   : std::nullopt;
    bool changed = false;
    auto messages = parse(*text, &changed);
    if (!messages) {
        if (file.setAsideDamaged("starting an empty outbox")) return std::vector<Message>{};
        return std::nullopt;
    }
    // Ids are ours, but a file edited or written by an older game may break them: an empty id
    // could never be taken out again, and of two alike both would go when one was sent.
    std::set<std::string> seen;
    std::vector<Message> repaired;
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
    if (!store(engine, *messages)) return std::nullopt;
    return taken;
}

bool ContactOutbox::store(engine::Engine& engine, const std::vector<Message>& messages) {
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
    return engine::SaveFile(engine, kFile).writeText(doc.dump(1));
}

ContactOutbox::Sending ContactOutbox::send(engine::Engine& engine, const std::string& url,
                                           const Fields& fields) {
    Message message{{}, fields, now(), 0};
    auto messages = load(engine);
    bool kept = false;
    if (messages) {
        message.id = newId(*messages);
        messages->push_back(message);
        kept = store(engine, *messages);
    }
    if (!kept) message.id.clear();
    const auto request = engine.web().postForm(url, fields);
    flights_.push_back({&engine.web(), request, message.id});
    return {request, kept};
}

void ContactOutbox::waitLonger(engine::Engine& engine) {
    // Up to a quarter longer at random, so that many phones that lost the network together do
    // not all come back at the same second.
    const double jitter = 1.0 + 0.25 * static_cast<double>(engine.random().next() >> 11) /
                                    static_cast<double>(1ull << 53);
    nextTry_ = clock_ + pause_ * jitter;
    pause_ = std::min(pause_ * 2, static_cast<double>(kLongestPause));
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
    if (accepted(status)) {
        if (!id.empty()) {
            if (auto messages = load(engine)) {
                std::erase_if(*messages, [&](const Message& m) { return m.id == id; });
                store(engine, *messages);
            }
        }
        pause_ = kFirstPause;
        nextTry_ = clock_;
        return Outcome::Sent;
    }
    const std::string why = status.state == State::Finished
                                ? "HTTP " + std::to_string(status.httpCode)
                                : std::string("no answer");
    if (id.empty()) {
        engine.log().write("Contact message could not be sent (" + why + ")");
        if (!refused(status)) waitLonger(engine);
        return Outcome::Lost;
    }
    if (refused(status)) {
        bool marked = false;
        if (auto messages = load(engine)) {
            for (Message& m : *messages) {
                if (m.id != id) continue;
                m.refusedWith = status.httpCode;
                marked = true;
            }
            marked = marked && store(engine, *messages);
        }
        if (marked) {
            engine.log().write("Contact message refused by the form (" + why +
                               "); kept as not sent");
            // The others wait for nothing: a refusal says nothing about the network.
            nextTry_ = clock_;
            return Outcome::Refused;
        }
    }
    engine.log().write("Contact message waits in the outbox (" + why + ")");
    waitLonger(engine);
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
    const auto waiting = messages
                             ? std::find_if(messages->begin(), messages->end(),
                                            [](const Message& m) { return m.refusedWith == 0; })
                             : std::vector<Message>::const_iterator();
    if (!messages || waiting == messages->end()) {
        nextTry_ = kNever;
        return;
    }
    const Message& next = *waiting;
    const std::string url = engine().settings().getString("contact_form_url");
    flights_.push_back({&web, web.postForm(url, next.fields), next.id});
    nextTry_ = kNever;  // the outcome sets the next try
}

}  // namespace services
