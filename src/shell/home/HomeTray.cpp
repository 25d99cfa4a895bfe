/*
 * Opens and closes a row of grouped buttons and keeps it matched to the members that are active.
 * The check runs in each late update, so other code may switch a member or its badge at any time
 * without telling the tray. Positions are computed again only when the set of shown members
 * changes.
 */
#include "shell/home/HomeTray.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameSnd.h"

namespace tw {
namespace {

constexpr float kOpenSeconds = 0.22f;
constexpr float kClosedScale = 0.6f;

} // namespace

bool HomeTray::IsOpen() const {
    return Row && Row->activeSelf();
}

void HomeTray::Open() {
    if (!Row || IsOpen())
        return;
    // The members are placed before the row appears, so that it does not show an outdated layout
    // first.
    follow();
    Row->setActive(true);
    if (Catch)
        Catch->setActive(true);
    // The row springs out of the group's button.
    Row->transform().setLocalScale(kClosedScale);
    Tweens::scale(*Row, 1.0f, kOpenSeconds).ease(Ease::OutBack);
}

void HomeTray::Close() {
    if (Row)
        Row->setActive(false);
    if (Catch)
        Catch->setActive(false);
}

void HomeTray::Toggled() {
    GameSnd::Play("click");
    if (IsOpen())
        Close();
    else
        Open();
}

void HomeTray::lateUpdate() {
    follow();
}

void HomeTray::disabled() {
    Close();
}

void HomeTray::follow() {
    bool any = false;
    bool marked = false;
    std::vector<bool> shown;
    for (const Member& member : Members) {
        const bool on = member.place && member.place->activeSelf();
        shown.push_back(on);
        any = any || on;
        marked = marked || (on && member.badge && member.badge->activeSelf());
    }
    if (Toggle && Toggle->activeSelf() != any)
        Toggle->setActive(any);
    if (ToggleBadge && ToggleBadge->activeSelf() != marked)
        ToggleBadge->setActive(marked);
    // A row whose last member has gone would leave its catch over the screen, so both are put
    // away.
    if (!any && IsOpen())
        Close();
    if (shown == m_shown)
        return;
    m_shown = shown;
    // The shown members stand side by side from the group's button inwards, with no gap for a hidden one.
    float at = Step * Direction;
    int count = 0;
    for (std::size_t i = 0; i < Members.size(); ++i)
        if (shown[i]) {
            RectTransform::of(*Members[i].place).setAnchoredPosition({at, 0});
            at += Step * Direction;
            ++count;
        }
    if (Backing && count > 0) {
        RectTransform& panel = RectTransform::of(*Backing);
        // Two shown members give a width of 2 * 150 + 2 * 10 = 320. The centre is at -150 * 3 / 2
        // = -225, midway between the members at -150 and -300.
        panel.setSize({static_cast<float>(count) * Step + 2 * BackingRim, BackingHeight});
        panel.setAnchoredPosition({Step * Direction * static_cast<float>(count + 1) / 2, 0});
    }
}

} // namespace tw
