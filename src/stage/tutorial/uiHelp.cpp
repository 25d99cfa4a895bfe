/*
 * Runs a stage's tutorial as numbered steps, of which one at most is current. SetAction and
 * AddHelp fill the steps after Init or Clear. Apply then clears the current step, looks for the
 * next filled one, opens the overlay and has that step make its markers or highlight a button.
 * OnMove and OnClickApply both lead back to Apply. The state a step takes on when applied decides
 * in CheckTouch which touches may reach the stage.
 */
#include "stage/tutorial/uiHelp.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"
#include "stage/tutorial/uiHelpItem.h"
#include "stage/ui/uiGame.h"

#include <algorithm>

namespace tw {
namespace {

struct Highlight {
    int action;
    const char* key;
    /// The playing overlay's object that the ring goes round.
    const char* button;
};
constexpr Highlight kHighlights[] = {
    {91, "HELP_HINT", "BtnHint"},
    {92, "HELP_SKIP", "BtnSkip"},
    {93, "HELP_RESTART", "BtnRetry"},
    {94, "HELP_HARD", "Hard"},
};

/// Design pixels from a highlighted button to the middle of its caption.
constexpr float kCaptionGap = 200;

bool isCircle(HelpType type) {
    return type == HelpType::Circle || type == HelpType::Circle2;
}

bool validOrder(int order, std::string_view what) {
    if (order >= 0 && order < uiHelp::kSteps)
        return true;
    log::warning("Tutorial: a {} at step {} is skipped: steps are numbered 0 to {}", what, order, uiHelp::kSteps - 1);
    return false;
}

} // namespace

// One step.

void HelpAction::Add(HelpData data) {
    // uiHelp::Apply passes over a step whose action is negative, so its first marker has to raise
    // it; an action already set stays.
    if (m_nAction < 0)
        m_nAction = 0;
    m_listHelp.push_back(std::move(data));
}

void HelpAction::Apply() {
    for (const Highlight& highlight : kHighlights) {
        if (highlight.action != m_nAction)
            continue;
        // A highlight step makes no marker objects. With no circle in its list, Click lets touches
        // through only while the overlay is off.
        m_eState = HelpState::Click;
        // The overlay's buttons show through the darkening.
        if (Stage::inst && Stage::inst->mGameUI)
            Stage::inst->mGameUI->object().setActive(true);
        if (m_cHelp)
            m_cHelp->ShowButtonHighlight(highlight.key, highlight.button);
        return;
    }
    // Pass holds unless a circle raises it, and a Circle2 wins in any order: for Circle, Circle2,
    // Text the reverse walk gives Pass, Absolute, Absolute.
    m_eState = HelpState::Pass;
    const bool back = std::any_of(m_listHelp.begin(), m_listHelp.end(),
                                  [](const HelpData& data) { return isCircle(data.m_eHelpType); });
    for (auto it = m_listHelp.rbegin(); it != m_listHelp.rend(); ++it) {
        if (it->m_eHelpType == HelpType::Circle2)
            m_eState = HelpState::Absolute;
        else if (it->m_eHelpType == HelpType::Circle && m_eState != HelpState::Absolute)
            m_eState = HelpState::Click;
        Object* marker = Stage::inst ? Stage::inst->CreateHelp(*it, back) : nullptr;
        it->m_gobjHelp = marker ? marker->handle() : Handle<Object>{};
    }
}

void HelpAction::Clear() {
    for (auto it = m_listHelp.rbegin(); it != m_listHelp.rend(); ++it)
        if (Object* marker = it->m_gobjHelp.get()) {
            marker->setActive(false);
            marker->destroy();
        }
    m_listHelp.clear();
    m_nAction = -1;
    m_bClear = false;
    m_eState = HelpState::None;
}

bool HelpAction::IsComplete() {
    // CheckComplete stands first in the condition so that it runs for every marker item, even
    // after one has answered false. A step without markers counts as complete.
    bool complete = true;
    for (HelpData& data : m_listHelp)
        if (Object* marker = data.m_gobjHelp.get())
            if (uiHelpItem* item = marker->get<uiHelpItem>())
                complete = item->CheckComplete() && complete;
    return complete;
}

bool HelpAction::CheckTouch(Vec2 pointer) const {
    for (const HelpData& data : m_listHelp) {
        if (!isCircle(data.m_eHelpType))
            continue;
        // Only the x scale counts, so the area stays round: the radius is 1.105 units at a scale
        // of 1 and 2.21 at 2. A touch exactly on the edge is outside.
        const float radius = uiHelp::kCircleRadius * data.m_scaleX;
        if ((pointer - Vec2{data.m_x, data.m_y}).length() < radius)
            return true;
    }
    return false;
}

// The overlay.

void uiHelp::Init() {
    for (HelpAction& action : m_listAction)
        action.m_cHelp = this;
    Clear();
}

void uiHelp::Clear() {
    m_nNextOrder = 0;
    m_nCurrOrder = -1;
    for (HelpAction& action : m_listAction) {
        action.m_cHelp = this;
        action.Clear();
    }
    m_nPullCnt = -1;
    m_bTapped = false;
}

bool uiHelp::SetAction(int order, int action, bool clear) {
    if (!validOrder(order, "step"))
        return false;
    HelpAction& step = m_listAction[static_cast<std::size_t>(order)];
    step.m_nAction = action;
    step.m_bClear = clear;
    step.m_eState = HelpState::None;
    return true;
}

bool uiHelp::AddHelp(int order, HelpData data) {
    if (!validOrder(order, "marker"))
        return false;
    m_listAction[static_cast<std::size_t>(order)].Add(std::move(data));
    return true;
}

void uiHelp::Apply() {
    if (IsAbsolute()) {
        // An absolute step ends only with a new move.
        const int pulls = m_cStage ? m_cStage->GetPullCnt() : 0;
        if (pulls == m_nPullCnt)
            return;
        m_nPullCnt = pulls;
    }
    // The overlay is closed even when another step follows: Open returns early on a visible
    // overlay and would not put the last step's ring and caption away.
    if (m_nCurrOrder >= 0) {
        m_listAction[static_cast<std::size_t>(m_nCurrOrder)].Clear();
        Close();
        m_nCurrOrder = -1;
    }
    if (m_nNextOrder < kLastShownOrder) {
        // Each order looked at is used up, even an empty one: with steps 0 and 3 filled, the
        // second search passes over 1 and 2, shows 3 and leaves m_nNextOrder at 4.
        for (int order = m_nNextOrder; order <= kLastShownOrder; ++order) {
            m_nNextOrder = order + 1;
            HelpAction& step = m_listAction[static_cast<std::size_t>(order)];
            if (step.m_nAction < 0)
                continue;
            m_nCurrOrder = order;
            // Open comes before the step's own Apply, which for a highlight turns the playing
            // overlay, ring and caption on again after Open has put them away.
            Open();
            step.Apply();
            return;
        }
    }
    Close();
}

void uiHelp::OnMove() {
    // The tap that let the finger through to the pin has moved on already.
    if (m_bTapped && m_nTapFrame == Time::frameCount())
        return;
    Apply();
}

bool uiHelp::CheckTouch() const {
    if (m_nCurrOrder < 0)
        return false;
    const HelpAction& step = m_listAction[static_cast<std::size_t>(m_nCurrOrder)];
    const bool overlayOff = !object().activeSelf();
    switch (step.m_eState) {
    case HelpState::Ready: return false;
    case HelpState::Pass: return true;
    case HelpState::Click: return step.CheckTouch(G::getMousePos()) || overlayOff;
    case HelpState::Absolute: return step.CheckTouch(G::getMousePos());
    case HelpState::None: return overlayOff;
    }
    return false;
}

void uiHelp::OnClickApply() {
    if (m_nCurrOrder < 0)
        return;
    HelpAction& step = m_listAction[static_cast<std::size_t>(m_nCurrOrder)];
    // An absolute step never moves on by a tap: one outside its circles shakes the camera, one
    // inside changes nothing here.
    if (step.m_eState == HelpState::Absolute) {
        if (!step.CheckTouch(G::getMousePos()) && m_cStage)
            m_cStage->ShakeCamera();
        return;
    }
    GameSnd::Play("click");
    // Called for its effect, so the answer is dropped: entrances are finished at once. It has to
    // come before Apply, which destroys the markers.
    step.IsComplete();
    m_bTapped = true;
    m_nTapFrame = Time::frameCount();
    Apply();
}

void uiHelp::Open() {
    if (isVisible())
        return;
    popups::breadcrumb("uiHelp::Open");
    show();
    if (Stage::inst && Stage::inst->mGameUI)
        Stage::inst->mGameUI->Close();
    if (mMenuHelpGroup)
        mMenuHelpGroup->setActive(false);
    if (mCircleImage)
        mCircleImage->setActive(false);
}

void uiHelp::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiHelp::Close");
    hide();
    if (m_cStage)
        m_cStage->CloseHelp(true);
}

void uiHelp::OnClose() {
    GameSnd::Play("click");
    Close();
}

bool uiHelp::IsAbsolute() const {
    return m_nCurrOrder >= 0 && m_listAction[static_cast<std::size_t>(m_nCurrOrder)].m_eState == HelpState::Absolute;
}

bool uiHelp::IsComplete() {
    return m_nCurrOrder < 0 || m_listAction[static_cast<std::size_t>(m_nCurrOrder)].IsComplete();
}

void uiHelp::ShowButtonHighlight(std::string_view key, std::string_view button) {
    if (mMenuHelpGroup)
        mMenuHelpGroup->setActive(true);
    if (mMenuHelpText)
        mMenuHelpText->text = popups::text(key);
    Object* overlay = Stage::inst && Stage::inst->mGameUI ? &Stage::inst->mGameUI->object() : nullptr;
    Object* target = overlay ? overlay->find(button) : nullptr;
    // The caption's text is set by now, so a missing button costs only the ring and the caption's
    // placing.
    if (!target || !mCircleImage)
        return;
    mCircleImage->setActive(true);
    mCircleImage->transform().setPosition(target->transform().position());
    // The darkening reaches past every edge of the screen around the ring; the caption stands between the ring and
    // the middle of the screen.
    if (mMenuHelpGroup) {
        // The sign of y in the overlay's own space picks the side: a button at -500 gets its
        // caption at -300, one at 500 gets it at 300.
        const Vec2 local = object().transform().inverseTransformPoint(target->transform().position());
        const float towardMiddle = local.y < 0 ? kCaptionGap : -kCaptionGap;
        RectTransform::of(*mMenuHelpGroup).setAnchoredPosition({0, local.y + towardMiddle});
    }
}

} // namespace tw
