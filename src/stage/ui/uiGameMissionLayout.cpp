/*
 * Builds the counter's template in code and creates or removes the copies that fill a mission
 * list. Each copy holds every mission icon in one group, and SetMission later picks the one to
 * show by name.
 */
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "stage/ui/StageScreensCatalog.h"
#include "stage/ui/uiGameMission.h"
#include "widgets/Kit.h"

namespace tw {
namespace {

constexpr float kIconSide = 64;
constexpr float kTickSide = 54;

} // namespace

void uiGameMission::registerTemplate() {
    // instantiate comes through here every time, so the template is added just once.
    if (Templates::exists(kTemplate))
        return;
    Templates::add(std::string(kTemplate), [](Object& root) {
        RectTransform& rect = RectTransform::of(root);
        rect.setSize({kSide, kSide});
        uiGameMission& counter = root.add<uiGameMission>();

        Object& group = kit::node(root, "Icons", {kIconSide, kIconSide}, {0, 2}).object();
        // These names must match what iconName returns, and kGoalIcon, or SetMission hides every
        // icon.
        for (const auto& [name, sprite] : StageScreensCatalog::get().missionIcons)
            kit::icon(group, name, sprite, {kIconSide, kIconSide});
        counter.mMissionImageGroup = &group;

        // The number sits on the slot's lower right rim, the tick over the icon.
        Text& number = kit::label(root, "Count", "", kit::kTextBody, {60, 40}, {kSide / 2 - 8, -kSide / 2 + 10});
        counter.mNumText = &number;
        counter.mCheckImage = &kit::icon(root, "Check", "icon_tick", {kTickSide, kTickSide}, {18, -14}).object();
        counter.mCheckImage->setActive(false);
    });
}

uiGameMission* uiGameMission::instantiate(std::string_view path, Object& parent) {
    registerTemplate();
    // An empty path falls back to the built-in template.
    Object& copy = Templates::instantiate(path.empty() ? kTemplate : path, &parent);
    copy.setActive(true);
    copy.transform().setLocalScale(1);
    copy.transform().setLocalPosition({});
    return copy.get<uiGameMission>();
}

void uiGameMission::showGoal(std::string_view path, Object& list) {
    // A count of 1 hides both the number and the tick, leaving the icon alone.
    if (uiGameMission* shown = instantiate(path, list))
        shown->SetMission(kGoalIcon, 1);
}

void uiGameMission::clear(Object& list) {
    for (Object* counter : list.children()) {
        // Hidden first, so the old counters do not show beside new ones added in the same frame.
        counter->setActive(false);
        counter->destroy();
    }
}

} // namespace tw
