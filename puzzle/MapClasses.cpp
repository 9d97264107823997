/*
 * Binds the map screens' behaviours to the class and field names they are registered under. Many
 * of those names differ from the C++ ones, so renaming a member here is harmless while changing a
 * string breaks whatever looks it up. Per-object values go through field(), and static members,
 * which all instances of a class share, go through statics().
 */
#include "puzzle/MapClasses.h"

#include "engine/Colliders.h"
#include "engine/Registry.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiWidgets.h"
#include "puzzle/BattleLevelCaption.h"
#include "puzzle/MapWorldTitle.h"
#include "puzzle/PageButton.h"
#include "puzzle/PageFollower.h"
#include "puzzle/PagedView.h"
#include "puzzle/PressHighlight.h"
#include "puzzle/WorldIcons.h"
#include "puzzle/WorldLevelMap.h"
#include "puzzle/WorldPageTitle.h"

namespace puzzle {

void registerMapClasses(engine::Registry& registry) {
    // positions, indicators and maxScreens are left out because onStart works them out from
    // objects. pageInView and openOn are references to shell::MapPage's variables, so the statics
    // listed here are the ones other screens share.
    registry.add<PagedView>("ScrollViewScript")
        .field("objects", &PagedView::objects)
        .field("objectsParent", &PagedView::objectsParent)
        .field("positionIndicatorsParent", &PagedView::positionIndicatorsParent)
        .field("minDistanceToScroll", &PagedView::minDistanceToScroll)
        .field("distanceBetweenIndicators", &PagedView::distanceBetweenIndicators)
        .field("twoObjectsDistance", &PagedView::twoObjectsDistance)
        .field("indicatorPrefabRef", &PagedView::indicatorPrefabRef)
        .field("blankSpriteRef", &PagedView::blankSpriteRef)
        .field("SelectedSpriteRef", &PagedView::SelectedSpriteRef)
        .statics(engine::defaults(PagedView::pageInView, PagedView::openOn));

    // Needs no fields: it finds its text on its own object and takes the world from
    // shell::WorldButtons.
    registry.add<MapWorldTitle>("MapWorldTitle");

    // The registered names and the members differ widely here, such as "tmpStart" for openedButton
    // and "rend" for renderer, so match each pair by its line and not by likeness.
    registry.add<WorldLevelMap>("StartMap")
        .field("tmpStart", &WorldLevelMap::openedButton)
        .field("Blue", &WorldLevelMap::wonLook)
        .field("BlueLight", &WorldLevelMap::nextLook)
        .field("path", &WorldLevelMap::path)
        .field("TextLevel01", &WorldLevelMap::levelNumberTexts)
        .field("n", &WorldLevelMap::n)
        .field("rend", &WorldLevelMap::renderer)
        .field("tmp", &WorldLevelMap::pressedButton)
        .field("tmpHide", &WorldLevelMap::unchosenButton)
        .field("Black", &WorldLevelMap::closedLook)
        .field("BlueChose", &WorldLevelMap::wonChosenLook)
        .field("BlueLightChose", &WorldLevelMap::nextChosenLook)
        .field("light_star", &WorldLevelMap::litStarLook)
        .statics(engine::defaults(WorldLevelMap::lastPressedLevel, WorldLevelMap::lastPressedLook,
                                  WorldLevelMap::progressGate));

    // Each world has three entries: icon, collider and background. A string paired with another
    // world's member would still compile if the types agree, so check the digit on both sides.
    auto controller = registry.add<WorldIcons>("World_Controller");
    controller.field("World_1", &WorldIcons::world1Icon)
        .field("World_1_Box_Collider", &WorldIcons::world1Collider)
        .field("bg_world_1", &WorldIcons::world1Background)
        .field("World_2", &WorldIcons::world2Icon)
        .field("World_2_Box_Collider", &WorldIcons::world2Collider)
        .field("bg_world_2", &WorldIcons::world2Background)
        .field("World_3", &WorldIcons::world3Icon)
        .field("World_3_Box_Collider", &WorldIcons::world3Collider)
        .field("bg_world_3", &WorldIcons::world3Background)
        .field("World_4", &WorldIcons::world4Icon)
        .field("World_4_Box_Collider", &WorldIcons::world4Collider)
        .field("bg_world_4", &WorldIcons::world4Background)
        .field("World_5", &WorldIcons::world5Icon)
        .field("World_5_Box_Collider", &WorldIcons::world5Collider)
        .field("bg_world_5", &WorldIcons::world5Background)
        .field("World_6", &WorldIcons::world6Icon)
        .field("World_6_Box_Collider", &WorldIcons::world6Collider)
        .field("bg_world_6", &WorldIcons::world6Background);

    registry.add<WorldPageTitle>("world_text").statics(engine::defaults(WorldPageTitle::text));
    // The registered name is also that of a C++ class, Level_txt_Menu, but here it stands for
    // BattleLevelCaption. Its text is static and filled in onStart, hence no field.
    registry.add<BattleLevelCaption>("Level_txt_Menu")
        .statics(engine::defaults(BattleLevelCaption::text));
    // "rend" may be left unset, as onStart then takes the renderer of its own object.
    registry.add<PressHighlight>("Selecteed_level").field("rend", &PressHighlight::renderer);

    registry.add<PageButton>("PageButton")
        .field("onClick", &PageButton::onClick)
        .field("maxTravel", &PageButton::maxTravel);
    // view refers to a PagedView, the class registered above as "ScrollViewScript".
    registry.add<PageFollower>("PageFollower").field("view", &PageFollower::view);
}

}  // namespace puzzle
