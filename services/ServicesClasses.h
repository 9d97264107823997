#pragma once

namespace engine {
class Registry;
}

namespace services {

// Adds the behaviour classes of ads glue, ad service stand-ins, contact form.
void registerServicesClasses(engine::Registry& registry);

}  // namespace services
