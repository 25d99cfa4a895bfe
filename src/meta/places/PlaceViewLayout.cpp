/*
 * Builds the place view and the popups around it from the place catalogue, then wires them to each
 * other and to the home screen. The view comes first, since its fields hold the popups; the place
 * list follows, because the decoration and new-place screens take a pointer to it. Each popup goes
 * to the caller's stack callback as soon as it is built. The menu actions are registered last and
 * open their popups through the view.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/places/PlaceCatalog.h"
#include "meta/places/PlacePopups.h"
#include "meta/places/PlaceScreens.h"
#include "meta/places/PlaceView.h"
#include "meta/places/uiDecoPlace.h"
#include "meta/places/uiPlaceList.h"
#include "shell/Main.h"
#include "shell/home/uiStart.h"
#include "shell/testpanel/uiTestMode.h"
#include "widgets/Kit.h"

namespace tw {
namespace {

/// One place: its background whole, and its decorations over it where the catalogue puts them, all hidden.
void place(Object& container, const PlaceCatalog& catalog, const PlaceCatalog::Place& entry) {
    RectTransform& root = kit::node(container, entry.id, catalog.size);
    kit::icon(root.object(), "Back", entry.back, catalog.size).raycastTarget = false;
    RectTransform& list = kit::node(root.object(), "listDeco", catalog.size);
    for (const PlaceCatalog::Decoration& deco : entry.decorations) {
        // The catalogue measures from the top left corner with y down, the node from its centre
        // with y up: in a place of 1000 by 2000, (100, 200) becomes (-400, 800).
        const Vec2 centre{deco.at.x - catalog.size.x / 2, catalog.size.y / 2 - deco.at.y};
        Image& picture = kit::icon(list.object(), deco.id, deco.sprite, deco.size, centre);
        picture.raycastTarget = false;
        picture.object().setActive(false);
    }
    root.object().setActive(false);
}

PlaceView& buildPlaceView(uiStart& home, const PlaceCatalog& catalog) {
    Object& screen = home.object();
    RectTransform& container = kit::node(screen, "PlaceList", catalog.size);
    // As the first sibling the container lies behind the home screen's other children.
    container.object().setAsFirstSibling();
    PlaceView& view = container.object().add<PlaceView>();
    view.Home = &home;
    home.PlaceList = &container.object();
    view.PlaceListAttr = {.Time = catalog.time,
                          .Ease = catalog.ease,
                          .EaseOverShoot = catalog.easeOverShoot,
                          .CompleteIntervalTime = catalog.completeIntervalTime,
                          .CompleteShowTime = catalog.completeShowTime,
                          .CompleteEase = catalog.completeEase,
                          .CompleteEaseOverShoot = catalog.completeEaseOverShoot};
    // Catalogue order becomes child order, and places are looked up by that index, so reordering
    // the catalogue changes which place a given number means.
    for (const PlaceCatalog::Place& entry : catalog.places)
        place(container.object(), catalog, entry);
    return view;
}

} // namespace

void buildPlaceScreens(Object& popups, Main& main, const std::function<void(Object&)>& stack) {
    buildPlaceScreens(popups, main, PlaceCatalog::get(), stack);
}

PlaceView* buildPlaceScreens(Object& popups, Main& main, const PlaceCatalog& catalog,
                             const std::function<void(Object&)>& stack) {
    // Without a home screen or with an empty catalogue nothing is built and no action is
    // registered, so callers must accept null.
    if (!main.StartUI || catalog.places.empty())
        return nullptr;
    PlaceView& view = buildPlaceView(*main.StartUI, catalog);
    view.PlaceListUI = &uiPlaceList::build(popups, catalog);
    stack(view.PlaceListUI->object());
    view.PlaceDecoUI = &uiDecoPlace::build(popups, catalog);
    view.PlaceDecoUI->PlaceListUI = view.PlaceListUI;
    stack(view.PlaceDecoUI->object());
    view.PlaceNewUI = &uiPlaceNew::build(popups);
    view.PlaceNewUI->PlaceListUI = view.PlaceListUI;
    stack(view.PlaceNewUI->object());
    view.PlaceDecoReplayUI = &uiPlaceDecoReplay::build(popups);
    stack(view.PlaceDecoReplayUI->object());
    view.ResultPlaceUI = &uiResultPlace::build(popups, catalog);
    stack(view.ResultPlaceUI->object());
    main.StartUI->Places = &view;
    if (uiTestMode* tools = main.StartUI->mTestMode ? main.StartUI->mTestMode->get<uiTestMode>() : nullptr) {
        tools->PlaceListUI = view.PlaceListUI;
        tools->refillPlaces();
    }
    // The actions keep a reference to the view itself, so they must not run once the container
    // that holds it is destroyed.
    main.Actions["DecoPlace"] = [&view] {
        if (view.PlaceDecoUI)
            view.PlaceDecoUI->Open();
    };
    main.Actions["PlaceList"] = [&view] {
        if (view.PlaceListUI)
            view.PlaceListUI->Open();
    };
    return &view;
}

} // namespace tw
