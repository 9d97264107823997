/*
 * Sends the contact form and swaps the form panel for the sent panel without waiting for the
 * answer. Send copies the inputs and starts Post, a routine that hands the fields to
 * ContactOutbox, waits for the request to end and lets the outbox settle it.
 */
#include "services/mailcontroller.h"

#include "engine/Settings.h"
#include "engine/UiWidgets.h"
#include "engine/WebClient.h"
#include "services/ContactOutbox.h"

namespace services {

void mailcontroller::onCreate() {
    BASE_URL = engine().settings().getString("contact_form_url");
    ContactOutbox::ensure(engine());
}

void mailcontroller::onStart() {
    if (Form_Canvas) Form_Canvas->setActive(true);
    if (Sent_Canvas) Sent_Canvas->setActive(false);
    ContactOutbox::retrySoon();
}

void mailcontroller::Send() {
    // An input that is not wired up counts as empty text, so the post still goes out.
    Name = name ? name->text : std::string();
    Email = email ? email->text : std::string();
    Subject = subject ? subject->text : std::string();
    Body = body ? body->text : std::string();
    startRoutine("Post", Post(Name, Email, Subject, Body));
    if (Form_Canvas) Form_Canvas->setActive(false);
    if (Sent_Canvas) Sent_Canvas->setActive(true);
}

// The texts are taken by value because the routine outlives the call to Send; a reference could
// dangle or change while it waits.
engine::Routine mailcontroller::Post(std::string nameText, std::string emailText,
                                     std::string subjectText, std::string bodyText) {
    const ContactOutbox::Fields fields{{"entry.1673610213", std::move(nameText)},
                                       {"entry.1762100363", std::move(emailText)},
                                       {"entry.1467459375", std::move(subjectText)},
                                       {"entry.771314511", std::move(bodyText)}};
    engine::Engine& e = engine();
    const auto request = ContactOutbox::send(e, BASE_URL, fields);
    engine::WebClient& web = e.web();
    // Waits for any end, success or failure alike; settle is then given the finished request.
    co_await engine::until([&web, request] {
        return web.status(request).state != engine::RequestStatus::State::Pending;
    });
    ContactOutbox::settle(e, request);
}

}  // namespace services
