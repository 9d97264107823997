#include "puzzle/MapClasses.h"

#include "engine/Colliders.h"
#include "engine/Registry.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "puzzle/Level_txt_Menu.h"
#include "puzzle/MapWorldTitle.h"
#include "puzzle/PageButton.h"
#include "puzzle/PageFollower.h"
#include "puzzle/ScrollViewScript.h"
#include "puzzle/Selecteed_level.h"
#include "puzzle/StartMap.h"
#include "puzzle/World_Controller.h"
#include "puzzle/world_text.h"

namespace puzzle {

void registerMapClasses(engine::Registry& registry) {
    registry.add<ScrollViewScript>("ScrollViewScript")
        .field("objects", &ScrollViewScript::objects)
        .field("objectsParent", &ScrollViewScript::objectsParent)
        .field("positionIndicatorsParent", &ScrollViewScript::positionIndicatorsParent)
        .field("minDistanceToScroll", &ScrollViewScript::minDistanceToScroll)
        .field("distanceBetweenIndicators", &ScrollViewScript::distanceBetweenIndicators)
        .field("twoObjectsDistance", &ScrollViewScript::twoObjectsDistance)
        .field("indicatorPrefabRef", &ScrollViewScript::indicatorPrefabRef)
        .field("blankSpriteRef", &ScrollViewScript::blankSpriteRef)
        .field("SelectedSpriteRef", &ScrollViewScript::SelectedSpriteRef)
        .statics(engine::defaults(ScrollViewScript::currentScreenNum));

    registry.add<MapWorldTitle>("MapWorldTitle");

    registry.add<StartMap>("StartMap")
        .field("tmpStart", &StartMap::openedButton)
        .field("Blue", &StartMap::wonLook)
        .field("BlueLight", &StartMap::nextLook)
        .field("path", &StartMap::path)
        .field("TextLevel01", &StartMap::levelNumberTexts)
        .field("n", &StartMap::n)
        .field("rend", &StartMap::renderer)
        .field("tmp", &StartMap::pressedButton)
        .field("tmpHide", &StartMap::unchosenButton)
        .field("Black", &StartMap::closedLook)
        .field("BlueChose", &StartMap::wonChosenLook)
        .field("BlueLightChose", &StartMap::nextChosenLook)
        .field("light_star", &StartMap::litStarLook)
        .statics(engine::defaults(StartMap::lastPressedLevel, StartMap::lastPressedLook, StartMap::progressGate));

    auto controller = registry.add<World_Controller>("World_Controller");
    controller.field("World_1", &World_Controller::World_1)
        .field("World_1_Box_Collider", &World_Controller::World_1_Box_Collider)
        .field("bg_world_1", &World_Controller::bg_world_1)
        .field("World_2", &World_Controller::World_2)
        .field("World_2_Box_Collider", &World_Controller::World_2_Box_Collider)
        .field("bg_world_2", &World_Controller::bg_world_2)
        .field("World_3", &World_Controller::World_3)
        .field("World_3_Box_Collider", &World_Controller::World_3_Box_Collider)
        .field("bg_world_3", &World_Controller::bg_world_3)
        .field("World_4", &World_Controller::World_4)
        .field("World_4_Box_Collider", &World_Controller::World_4_Box_Collider)
        .field("bg_world_4", &World_Controller::bg_world_4)
        .field("World_5", &World_Controller::World_5)
        .field("World_5_Box_Collider", &World_Controller::World_5_Box_Collider)
        .field("bg_world_5", &World_Controller::bg_world_5)
        .field("World_6", &World_Controller::World_6)
        .field("World_6_Box_Collider", &World_Controller::World_6_Box_Collider)
        .field("bg_world_6", &World_Controller::bg_world_6);

    registry.add<world_text>("world_text").statics(engine::defaults(world_text::text));
    registry.add<Level_txt_Menu>("Level_txt_Menu").statics(engine::defaults(Level_txt_Menu::text));
    registry.add<Selecteed_level>("Selecteed_level").field("rend", &Selecteed_level::renderer);

    registry.add<PageButton>("PageButton")
        .field("onClick", &PageButton::onClick)
        .field("maxTravel", &PageButton::maxTravel);
    registry.add<PageFollower>("PageFollower").field("view", &PageFollower::view);
}

}  // namespace puzzle
