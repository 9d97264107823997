#include "economy/Txt_Diamond_Menu.h"

#include "economy/Purse.h"
#include "engine/UiWidgets.h"

namespace economy {

void Txt_Diamond_Menu::onStart() {
    if (Txt_Diamond) Txt_Diamond->text = purseText(engine(), kDiamondFile);
}

}  // namespace economy
