#include "services/ContactOutbox.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/FormEncoding.h"
#include "engine/SaveFile.h"
#include "engine/Settings.h"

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

// Reads the outbox; nullopt when the text is not one.
std::optional<std::vector<ContactOutbox::Message>> parse(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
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
    return status.state == State::Finished && status.httpCode >= 200 && status.httpCode < 400;
}

void ContactOutbox::retrySoon() {
    nextTry_ = clock_;
}

void ContactOutbox::ResetStatics() {
    flights_.clear();
    clock_ = 0;
    nextTry_ = 0;
    pause_ = kFirstPause;
}

std::string ContactOutbox::newId() {
    std::random_device device;
    char text[24];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

std::optional<std::vector<ContactOutbox::Message>> ContactOutbox::load(engine::Engine& engine) {
    engine::SaveFile file(engine, kFile);
    const auto text = file.load("keeping new messages out of it");
    // An outbox that cannot be read is left alone, so no write can lose the messages in it.
    if (!text)
        return file.state() == engine::SaveState::Missing
                   ? std::optional<std::vector<Message>>(std::vector<Message>{})
                   : std::nullopt;
    if (auto messages = parse(*text)) return messages;
    if (file.setAsideDamaged("starting an empty outbox")) return std::vector<Message>{};
    return std::nullopt;
}

bool ContactOutbox::store(engine::Engine& engine, const std::vector<Message>& messages) {
    nlohmann::json list = nlohmann::json::array();
    for (const Message& m : messages) {
        // Kept form-encoded, so that any bytes the player typed survive the file unchanged.
        nlohmann::json fields = nlohmann::json::array();
        for (const auto& [key, value] : m.fields)
            fields.push_back(
                {engine::encodeFormComponent(key), engine::encodeFormComponent(value)});
        list.push_back({{"id", m.id}, {"fields", std::move(fields)}});
    }
    const nlohmann::json doc = {{"messages", std::move(list)}};
    return engine::SaveFile(engine, kFile).writeText(doc.dump(1));
}

engine::WebClient::RequestId ContactOutbox::send(engine::Engine& engine, const std::string& url,
                                                 const Fields& fields) {
    Message message{newId(), fields};
    auto messages = load(engine);
    bool kept = false;
    if (messages) {
        messages->push_back(message);
        kept = store(engine, *messages);
    }
    if (!kept) message.id.clear();
    const auto request = engine.web().postForm(url, fields);
    flights_.push_back({&engine.web(), request, message.id});
    return request;
}

void ContactOutbox::settle(engine::Engine& engine, engine::WebClient::RequestId request) {
    engine::WebClient& web = engine.web();
    const auto flight = std::find_if(flights_.begin(), flights_.end(), [&](const Flight& f) {
        return f.web == &web && f.request == request;
    });
    if (flight == flights_.end()) return;
    const engine::RequestStatus status = web.status(request);
    if (status.state == State::Pending) return;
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
        return;
    }
    const std::string why = status.state == State::Finished
                                ? "HTTP " + std::to_string(status.httpCode)
                                : std::string("no answer");
    engine.log().write(id.empty() ? "Contact message could not be sent (" + why + ")"
                                  : "Contact message waits in the outbox (" + why + ")");
    nextTry_ = clock_ + pause_;
    pause_ = std::min(pause_ * 2, static_cast<double>(kLongestPause));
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
    if (!messages || messages->empty()) {
        nextTry_ = kNever;
        return;
    }
    const Message& next = messages->front();
    const std::string url = engine().settings().getString("contact_form_url");
    flights_.push_back({&web, web.postForm(url, next.fields), next.id});
    nextTry_ = kNever;  // the outcome sets the next try
}

}  // namespace services
