/*
 * Drives a contact page that switches between three panels: the form, the progress of a message,
 * and a refused message awaiting a decision. Send() copies the fields and starts Post(), which
 * hands them to ContactOutbox, waits for the web request and shows the outcome. EditUnsent()
 * brings a refused message back into the form; its id then passes through editingId_ and
 * replacing_ to the outbox with the next send. Widgets are optional, so each is checked before
 * use.
 */
#include "services/ContactForm.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Language.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/UiWidgets.h"
#include "engine/Utf8.h"
#include "engine/WebClient.h"

namespace services {

namespace {

// Returns the first value under the key, or an empty string when there is none.
std::string fieldOf(const ContactOutbox::Fields& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}

// Messages are posted under these keys and read back from the outbox with them, so changing one
// makes that field of a message already kept come back empty.
const char* const kNameKey = "entry.1673610213";
const char* const kEmailKey = "entry.1762100363";
const char* const kSubjectKey = "entry.1467459375";
const char* const kBodyKey = "entry.771314511";

}  // namespace

void ContactForm::onCreate() {
    // Must be set before onStart(), which names the host of this address in the privacy note.
    baseUrl = engine().settings().getString("contact_form_url");
    ContactOutbox::ensure(engine());
}

// Takes what lies between "://" and the first "/", "?" or "#"; a port stays in the result. An
// address without "://" gives an empty string.
std::string ContactForm::hostOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    // Cutting here first keeps an "@" in the path or query from being taken for the end of a user
    // name.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // No user name or password of the address is shown.
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos)
        rest = rest.substr(at + 1);
    return std::string(rest);
}

void ContactForm::onStart() {
    if (engine::Text* note = privacyNote.get())
        note->text = engine::trf(
            "Sent to the Quarvelin team's form at %s: your name, e-mail, subject and message, "
            "nothing else. The outbox on this phone keeps a copy until it is sent.",
            hostOf(baseUrl));
    if (sentPanel) sentPanel->setActive(false);
    showUnsentOrForm();
    ContactOutbox::retrySoon();
}

// Shows the first refused message, or the form when there is none or no panel to show it on.
// unsentId_ is set to match, so EditUnsent() and DiscardUnsent() act on the message on screen.
void ContactForm::showUnsentOrForm() {
    const auto refused = ContactOutbox::refusedMessages(engine());
    const bool unsent = !refused.empty() && unsentPanel;
    unsentId_ = unsent ? refused.front().id : std::string();
    if (unsent && unsentText) {
        const std::string subjectText = fieldOf(refused.front().fields, kSubjectKey);
        unsentText->text =
            engine::trf("Not sent: \"%s\"", subjectText) + "\n" +
            ContactOutbox::refusalText(refused.front().refusedWith) +
            (refused.size() > 1 ? " " + engine::trn("%d more not sent.", "%d more not sent.",
                                                    static_cast<long long>(refused.size() - 1))
                                : std::string());
    }
    if (unsentPanel) unsentPanel->setActive(unsent);
    if (formPanel) formPanel->setActive(!unsent);
}

void ContactForm::showSent(const char* title, const char* text, bool retry) {
    if (sentTitle) sentTitle->text = engine::tr(title);
    if (sentText) sentText->text = engine::tr(text);
    if (retryButton) retryButton->setActive(retry);
}

void ContactForm::Send() {
    // Typing made the texts UTF-8; a text put there another way (a refused message brought
    // back) is made so here, so the form shows exactly what is posted.
    auto take = [](engine::TextInput* input) {
        if (!input) return std::string();
        input->text = engine::validUtf8(input->text);
        return input->text;
    };
    Name = take(name);
    Email = take(email);
    Subject = take(subject);
    Body = take(body);
    // Clearing editingId_ makes a later send a new message instead of another replacement.
    // replacing_ is set before the routine starts, since Post() takes the id from there.
    replacing_ = std::exchange(editingId_, std::string());
    startRoutine("Post", Post(Name, Email, Subject, Body));
    if (formPanel) formPanel->setActive(false);
    if (unsentPanel) unsentPanel->setActive(false);
    if (sentPanel) sentPanel->setActive(true);
}

// The texts are taken by value so that the coroutine owns them; references could dangle once it
// suspends.
engine::Routine ContactForm::Post(std::string nameText, std::string emailText,
                                  std::string subjectText, std::string bodyText) {
    const ContactOutbox::Fields fields{{kNameKey, std::move(nameText)},
                                       {kEmailKey, std::move(emailText)},
                                       {kSubjectKey, std::move(subjectText)},
                                       {kBodyKey, std::move(bodyText)}};
    engine::Engine& e = engine();
    const ContactOutbox::Sending sending =
        ContactOutbox::send(e, baseUrl, fields, std::exchange(replacing_, std::string()));
    showSent(engine::phraseKey("Thank you!"),
             sending.kept   ? kOnItsWay
             : sending.full ? kFull
                            : kNotKept,
             false);
    engine::WebClient& web = e.web();
    const auto request = sending.request;
    // Any state but Pending ends the wait, failures included; settle() then decides what it means
    // for the message.
    co_await engine::until([&web, request] {
        return web.status(request).state != engine::RequestStatus::State::Pending;
    });
    switch (ContactOutbox::settle(e, request)) {
        case ContactOutbox::Outcome::Sent:
            showSent(engine::phraseKey("Thank you!"), kArrived, false);
            break;
        case ContactOutbox::Outcome::Pending:
        case ContactOutbox::Outcome::Waiting:
            showSent(engine::phraseKey("Thank you!"), kKept, false);
            break;
        // The refused list is read afresh, so the panel shows its first entry; without an unsent
        // panel the form returns.
        case ContactOutbox::Outcome::Refused:
            if (sentPanel) sentPanel->setActive(false);
            showUnsentOrForm();
            break;
        case ContactOutbox::Outcome::Lost:
            // The only outcome that offers the retry button.
            showSent(engine::phraseKey("Not sent"), sending.full ? kLostFull : kLost, true);
            break;
    }
}

// Switches panels only; the inputs keep their texts, so the same message can be sent again.
void ContactForm::BackToForm() {
    if (sentPanel) sentPanel->setActive(false);
    if (unsentPanel) unsentPanel->setActive(false);
    if (formPanel) formPanel->setActive(true);
}

void ContactForm::EditUnsent() {
    if (unsentId_.empty()) return;
    // The list is read again because the message may have left it since it was shown; in that case
    // nothing changes.
    const auto refused = ContactOutbox::refusedMessages(engine());
    const auto message = std::find_if(refused.begin(), refused.end(),
                                      [&](const auto& m) { return m.id == unsentId_; });
    if (message == refused.end()) return;
    // Lets the next Send() replace the refused message; nothing is taken out of the outbox here.
    editingId_ = unsentId_;
    if (name) name->text = fieldOf(message->fields, kNameKey);
    if (email) email->text = fieldOf(message->fields, kEmailKey);
    if (subject) subject->text = fieldOf(message->fields, kSubjectKey);
    if (body) body->text = fieldOf(message->fields, kBodyKey);
    // Cleared so that a second call returns early instead of overwriting what has been typed
    // since.
    unsentId_.clear();
    BackToForm();
}

void ContactForm::DiscardUnsent() {
    if (unsentId_.empty()) return;
    if (ContactOutbox::take(engine(), unsentId_)) {
        engine().log().write("Contact message discarded");
    } else {
        engine().log().write("Contact message could not be discarded");
    }
    // Runs after a failure too, so the page always reflects what the outbox still holds.
    showUnsentOrForm();
}

}  // namespace services
