#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Language.h"
#include "engine/ObjectRef.h"
#include "services/ContactOutbox.h"

namespace engine {
class Text;
class TextInput;
}  // namespace engine

namespace services {

// The contact screen: the four texts of the form are posted to the form service, and the sent
// panel shows at once and then says what became of the message: sent, kept to send later, or
// not sent. Messages the form refused wait on their own panel, to edit and resend or discard.
class ContactForm : public engine::Behaviour {
  public:
    engine::ObjectRef formPanel;
    engine::ObjectRef sentPanel;
    engine::ComponentRef<engine::TextInput> name;
    engine::ComponentRef<engine::TextInput> email;
    engine::ComponentRef<engine::TextInput> subject;
    engine::ComponentRef<engine::TextInput> body;
    std::string Name;
    std::string Email;
    std::string Subject;
    std::string Body;
    std::string baseUrl;
    // What the sent panel says, and its way back to the form when the message is lost.
    engine::ComponentRef<engine::Text> sentTitle;
    engine::ComponentRef<engine::Text> sentText;
    engine::ObjectRef retryButton;
    // The panel of a message the form refused, and what it says about it.
    engine::ObjectRef unsentPanel;
    engine::ComponentRef<engine::Text> unsentText;
    // What the form sends and where: the four fields, to the form service's host.
    engine::ComponentRef<engine::Text> privacyNote;
    // The host of a form address ("docs.google.com"), empty for none.
    static std::string hostOf(std::string_view url);

    // What the sent panel says, as English phrases (shown translated, engine/Language.h).
    static constexpr const char* kOnItsWay =
        engine::phraseKey("Your message is on its way to the Quarvelin team.");
    static constexpr const char* kNotKept =
        engine::phraseKey("Sending your message... This phone could not keep a copy of it.");
    static constexpr const char* kArrived =
        engine::phraseKey("Your message reached the Quarvelin team.");
    static constexpr const char* kKept = engine::phraseKey(
        "No connection right now: your message is kept on this phone and will be sent later.");
    static constexpr const char* kLost = engine::phraseKey(
        "Your message could not be sent, and this phone could not keep it to send later.");
    static constexpr const char* kFull = engine::phraseKey(
        "Sending your message... The outbox on this phone is full (200 messages wait), so no "
        "copy of it is kept.");
    static constexpr const char* kLostFull = engine::phraseKey(
        "Your message could not be sent, and the outbox on this phone is full (200 messages "
        "wait), so it was not kept.");

    void onCreate() override;
    void onStart() override;
    void Send();
    engine::Routine Post(std::string nameText, std::string emailText, std::string subjectText,
                         std::string bodyText);
    // The sent panel's "try again": back to the form, which still holds the texts.
    void BackToForm();
    // The refused message goes back into the form to be changed and sent again.
    void EditUnsent();
    // The refused message is thrown away.
    void DiscardUnsent();

  private:
    void showSent(const char* title, const char* text, bool retry);
    // The next refused message on its panel, else the form.
    void showUnsentOrForm();

    std::string unsentId_;
    std::string editingId_;  // the refused message in the form; it goes when the new one is kept
    std::string replacing_;  // the one the post being started replaces
};

}  // namespace services
