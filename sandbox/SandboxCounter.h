#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/ObjectRef.h"

namespace engine {
class Text;
}

namespace sandbox {

// A button that counts its presses in a file of the data folder, replaced atomically each time.
class SandboxCounter : public engine::Behaviour {
  public:
    std::string file = "sandbox_counter.txt";
    engine::ComponentRef<engine::Text> text;

    void onStart() override;
    void Save();

  private:
    int read() const;
    void show(int count);
};

}  // namespace sandbox
