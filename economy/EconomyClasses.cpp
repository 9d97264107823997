#include "economy/EconomyClasses.h"

#include "economy/Txt_Diamond_Menu.h"
#include "economy/Txt_Gold_Menu.h"
#include "engine/Registry.h"
#include "engine/UiWidgets.h"

namespace economy {

void registerEconomyClasses(engine::Registry& registry) {
    registry.add<Txt_Gold_Menu>("Txt_Gold_Menu").field("Txt_Gold", &Txt_Gold_Menu::Txt_Gold);
    registry.add<Txt_Diamond_Menu>("Txt_Diamond_Menu")
        .field("Txt_Diamond", &Txt_Diamond_Menu::Txt_Diamond);
}

}  // namespace economy
