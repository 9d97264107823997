#include "services/ServicesClasses.h"

#include "engine/Registry.h"

namespace services {

void registerServicesClasses(engine::Registry& registry) { (void)registry; }

}  // namespace services
