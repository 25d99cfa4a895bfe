/*
 * Plays one tutorial marker from its record. Set stores the record, prepares the text or the
 * scale, hides the visual and runs OnShow at once or after a delay. OnShow tweens the visual from
 * a start factor to full scale, then startBlink marks the marker complete and lets update run the
 * blink. CheckComplete cuts that path short: it drops the delay and the tweens and runs OnShow
 * again with a zero-length entrance. m_bComplete and m_bBlinking carry the state between these
 * steps.
 */
#include "stage/tutorial/uiHelpItem.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"
#include "stage/tutorial/uiHelp.h"

#include <cmath>
#include <string>

namespace tw {
namespace {

/// Blink modes at or above this make the hint hand swipe instead of tap.
constexpr int kSwipingHand = 50;
/// The fly-in's offset, in world units, which the visual travels back over.
constexpr Vec2 kFlyInWorld{5, 10};
constexpr float kAlphaStepSeconds = 0.01f;
constexpr float kAlphaRestSeconds = 0.03f;

// Returns an owned copy, so it does not depend on the viewed text; a blank or empty input gives an
// empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Out-of-range codes clamp to the nearest end: -1 reads as Start and 5 as End.
TextAlign alignOf(int align) {
    return align <= 0 ? TextAlign::Start : align == 1 ? TextAlign::Center : TextAlign::End;
}

TextAnchor anchorOf(int align) {
    return align <= 0 ? TextAnchor::Top : align == 1 ? TextAnchor::Middle : TextAnchor::Bottom;
}

/// The blink of a mode: what it does and its step, seconds.
struct Blink {
    enum class Kind { None, Show, Alpha, Colour } kind = Kind::None;
    // For Show and Colour this is a time in seconds; for Alpha it is the opacity changed on each
    // 0.01 s tick.
    float t = 0;
};

// Within each kind a higher mode blinks more slowly: mode 11 changes opacity by 0.12 a tick, mode
// 13 by 0.04. Unlisted modes, the swiping hand's 50 and up among them, do not blink.
Blink blinkOf(int mode) {
    switch (mode) {
    case 1: return {Blink::Kind::Show, 0.1f};
    case 2: return {Blink::Kind::Show, 0.2f};
    case 3: return {Blink::Kind::Show, 0.35f};
    case 11: return {Blink::Kind::Alpha, 0.12f};
    case 12: return {Blink::Kind::Alpha, 0.08f};
    case 13: return {Blink::Kind::Alpha, 0.04f};
    case 21: return {Blink::Kind::Colour, 0.1f};
    case 22: return {Blink::Kind::Colour, 0.2f};
    case 23: return {Blink::Kind::Colour, 0.3f};
    default: return {};
    }
}

/// Design pixels a world unit covers on the stage camera; 100 without one.
float designPerWorld() {
    const Stage* stage = Stage::inst;
    if (!stage || !stage->StageCamera)
        return 100;
    // Two points one world unit apart are projected and subtracted, so the camera's position
    // cancels out and its zoom remains.
    const Vec2 a = Canvas::screenToDesign(stage->StageCamera->worldToScreen({0, 0}));
    const Vec2 b = Canvas::screenToDesign(stage->StageCamera->worldToScreen({1, 0}));
    return (b - a).length();
}

} // namespace

float uiHelpItem::showSeconds(int code) {
    switch (code) {
    case 1: return 0.4f;
    case 2: return 0.7f;
    case 3: return 1;
    case 99: return 0;
    default: return 0.5f;
    }
}

float uiHelpItem::startFactor(int style) {
    switch (style) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 3;
    case 4: return 5;
    default: return 1;
    }
}

void uiHelpItem::Set(const HelpData& data) {
    m_helpData = data;
    Transform& own = transform();
    if (data.m_eHelpType == HelpType::Text) {
        own.setLocalScale(1);
        // Text records give scale in percent, so 150 becomes 1.5; the other types below give the
        // factor itself.
        m_vec3Scale = {data.m_scaleX / 100, data.m_scaleY / 100};
        if (mHelpText) {
            const std::string key = trimmed(data.m_sLangText);
            // The first character is a prefix and not part of the key: "#ABC" looks up "ABC". If
            // nothing is found the whole trimmed string is shown, prefix included.
            std::string shown = key.size() > 1 ? popups::text(key.substr(1)) : std::string();
            if (shown.empty())
                shown = key.empty() ? "Error" : key;
            mHelpText->text = shown;
            mHelpText->color = data.m_colText;
            mHelpText->style.size = static_cast<float>(data.m_nFontSize);
            mHelpText->style.align = alignOf(data.m_nAlign);
            mHelpText->style.anchor = anchorOf(data.m_nVAlign);
            // The text hangs from the marker's point by its aligned edge.
            const Vec2 box = RectTransform::of(mHelpText->object()).sizeDelta();
            // With a 200 by 60 box, codes 0 and 0 give (100, -30), which puts the box's left and
            // top edges on the point; code 1 centres that axis.
            const Vec2 hang{box.x * static_cast<float>(data.m_nAlign - 1) * -0.5f,
                            box.y * static_cast<float>(data.m_nVAlign - 1) * 0.5f};
            RectTransform::of(mHelpText->object()).setAnchoredPosition(hang);
        }
    } else {
        m_vec3Scale = {data.m_scaleX, data.m_scaleY};
        // A circle is drawn round the area where touches reach the stage.
        if (data.m_eHelpType == HelpType::Circle || data.m_eHelpType == HelpType::Circle2)
            m_vec3Scale = m_vec3Scale * (uiHelp::kCircleRadius * designPerWorld() / kCircleDesignRadius);
    }
    if (m_tfObject) {
        m_tfObject->transform().setLocalScale(m_vec3Scale);
        // Hidden until OnShow, so nothing is seen during a delay.
        m_tfObject->setActive(false);
    }
    // The hand is not a graphic of the canvas: it takes the canvas's place in the drawing order by hand, so that it
    // draws over the markers made before it.
    if (m_animHand)
        if (const Canvas* canvas = object().getInParent<Canvas>()) {
            m_animHand->sortingLayer = canvas->sortingLayer;
            m_animHand->sortingOrder = canvas->sortingOrder;
        }
    own.setLocalRotation(-data.m_rotation);
    // Both flags must be cleared before OnShow, which returns at once on a marker that is still
    // complete.
    m_bComplete = false;
    m_bBlinking = false;
    // A negative value is the delay: -1.5 waits 1.5 s. Zero or more shows the marker now.
    if (data.m_fDelayTime < 0)
        invoke("OnShow", -data.m_fDelayTime, [this] { OnShow(); });
    else
        OnShow();
}

void uiHelpItem::OnShow() {
    if (m_bComplete)
        return;
    m_fATime = showSeconds(m_helpData.m_nATime);
    if (!m_tfObject)
        return;
    Object& visual = *m_tfObject;
    visual.setActive(true);
    if (m_helpData.m_eHelpType == HelpType::AHint) {
        if (Stage::inst)
            Stage::inst->CheckAutoHint({m_helpData.m_x, m_helpData.m_y});
        if (m_animHand)
            m_animHand->setAnimation(0, m_helpData.m_nBlink >= kSwipingHand ? "hand_horizontal" : "hand_point", true);
    }
    // The entrance starts at this multiple of the full scale: 0 grows from nothing, 5 shrinks into
    // place. With 1 nothing changes size, but the tween still times the start of the blink.
    const float factor = startFactor(m_helpData.m_nAction);
    visual.transform().setLocalScale(m_vec3Scale * factor);
    // A zero length, from code 99, sets the end state directly and completes within this call,
    // which CheckComplete relies on.
    if (m_fATime <= 0) {
        visual.transform().setLocalScale(m_vec3Scale);
        visual.transform().setLocalPosition({});
        startBlink();
        return;
    }
    if (m_helpData.m_nAction == 4) {
        // At 100 design pixels a unit the visual starts at (500, 1000) and moves to its own origin
        // while it shrinks.
        visual.transform().setLocalPosition(kFlyInWorld * designPerWorld());
        Tweens::localMove(visual, {}, m_fATime).ease(Ease::OutSine);
    }
    Tweens::scale(visual, m_vec3Scale, m_fATime).ease(Ease::OutBack).onComplete([this] { startBlink(); });
}

void uiHelpItem::startBlink() {
    m_bComplete = true;
    m_bBlinking = blinkOf(m_helpData.m_nBlink).kind != Blink::Kind::None;
    m_fBlinkTime = 0;
}

// The first call during a delay or an entrance finishes it and returns false; the next returns
// true.
bool uiHelpItem::CheckComplete() {
    if (m_bComplete)
        return true;
    cancelInvoke();
    stopMotion();
    // Changes the marker's own copy of the record, so the code stays 99 until the next Set.
    m_helpData.m_nATime = 99;
    OnShow();
    return false;
}

void uiHelpItem::stopMotion() {
    if (m_tfObject && m_tfObject->activeSelf())
        Tweens::kill(*m_tfObject);
}

void uiHelpItem::update() {
    if (!m_bBlinking || !m_tfObject)
        return;
    m_fBlinkTime += Time::delta();
    const Blink blink = blinkOf(m_helpData.m_nBlink);
    switch (blink.kind) {
    case Blink::Kind::Show: {
        // Shown for two steps, hidden for one.
        const float phase = std::fmod(m_fBlinkTime, 3 * blink.t);
        // The children are switched rather than m_tfObject itself, which stays active for
        // stopMotion's test.
        for (Object* child : m_tfObject->children())
            child->setActive(phase < 2 * blink.t);
        break;
    }
    case Blink::Kind::Alpha: {
        if (!mHelpText)
            break;
        // Down by the step every 0.01 s to nothing, up again past whole, then a short rest at whole.
        const float ramp = std::ceil(1 / blink.t) * kAlphaStepSeconds;
        const float phase = std::fmod(m_fBlinkTime, 2 * ramp + kAlphaRestSeconds);
        const float steps = std::floor(phase / kAlphaStepSeconds);
        float alpha = 1;
        if (phase < ramp)
            alpha = std::max(0.0f, 1 - steps * blink.t);
        else if (phase < 2 * ramp)
            alpha = std::min(1.0f, (steps - std::ceil(1 / blink.t)) * blink.t);
        mHelpText->color = mHelpText->color.withAlpha(alpha);
        break;
    }
    case Blink::Kind::Colour: {
        // An empty list must leave here, as the modulo below would divide by zero.
        if (!mHelpText || mColorList.empty())
            break;
        // With a 0.1 s step and three colours, 0.75 s gives 7 % 3 = 1, the second colour.
        const auto index = static_cast<std::size_t>(m_fBlinkTime / blink.t) % mColorList.size();
        mHelpText->color = mColorList[index];
        break;
    }
    case Blink::Kind::None: break;
    }
}

void uiHelpItem::destroyed() {
    m_bBlinking = false;
    // Before completion a delayed call or a tween may still hold this pointer, so both are stopped
    // before the component goes.
    if (!m_bComplete) {
        cancelInvoke();
        stopMotion();
    }
}

} // namespace tw
