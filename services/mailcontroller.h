#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace engine {
class TextInput;
}

namespace services {

// The contact screen: the four texts of the form are posted to the form service, and the sent
// panel shows at once. A post that does not get through waits in the ContactOutbox.
class mailcontroller : public engine::Behaviour {
  public:
    engine::ObjectRef Form_Canvas;
    engine::ObjectRef Sent_Canvas;
    engine::ComponentRef<engine::TextInput> name;
    engine::ComponentRef<engine::TextInput> email;
    engine::ComponentRef<engine::TextInput> subject;
    engine::ComponentRef<engine::TextInput> body;
    std::string Name;
    std::string Email;
    std::string Subject;
    std::string Body;
    std::string BASE_URL;

    void onCreate() override;
    void onStart() override;
    void Send();
    engine::Routine Post(std::string nameText, std::string emailText, std::string subjectText,
                         std::string bodyText);
};

}  // namespace services
