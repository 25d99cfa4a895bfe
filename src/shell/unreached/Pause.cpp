/*
 * Opens and closes two popups with tweens: a backdrop fades in while a box scales up from nothing,
 * and closing runs both the other way. Opening registers with the back key and closing takes that
 * back, so the two calls must stay paired. A scene pointer that is null just drops its part of the
 * effect.
 */
#include "shell/unreached/Pause.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "framework/G.h"
#include "framework/Noti.h"

namespace tw {
namespace {

constexpr float kFadeAlpha = 0.85f;
constexpr float kPauseFadeSeconds = 0.3f;
constexpr float kContinueFadeSeconds = 0.5f;
constexpr float kPopSeconds = 0.2f;
constexpr float kShutSeconds = 0.12f;
constexpr float kContinueShutFadeSeconds = 0.2f;

void centre(Object& popup) {
    popup.transform().setPosition({G::CX, G::CY});
}

void pop(Object* box) {
    if (!box)
        return;
    // Starting from 0 makes a reopened box grow again; OutBack swings past full size before
    // settling at 1.
    box->transform().setLocalScale(0);
    Tweens::scale(*box, 1.0f, kPopSeconds).ease(Ease::OutBack);
}

// Returns the tween so that a caller can attach its own ending.
Tween shut(Object& box) {
    return Tweens::scale(box, 0.0f, kShutSeconds).ease(Ease::InExpo);
}

} // namespace

void Pause::start() {
    if (m_popContinue)
        m_popContinue->object().setActive(false);
    if (m_gobjPause) {
        G::newImage(m_gobjPause, "bm1", -150, 0);
        G::setImage(*m_gobjPause, "BtnImage", "gold2x");
    }
    Noti::add("OnChangeLanguage",
              onNotiVoid(*this, std::function<void()>([] { log::debug("Pause: onChangeLanguage"); })));
}

void Pause::open() {
    show();
    if (m_fadeBlock) {
        m_fadeBlock->color = Color{0, 0, 0, 0};
        Tweens::fade(*m_fadeBlock, kFadeAlpha, kPauseFadeSeconds);
    }
    centre(object());
    pop(m_gobjPause);
    startBackKey();
}

void Pause::close() {
    if (m_gobjPause)
        shut(*m_gobjPause);
    endBackKey();
    // The fade lasts as long as the box takes to shrink, so hiding at its end cuts neither short.
    // Without a backdrop the popup hides at once.
    if (m_fadeBlock)
        Tweens::fade(*m_fadeBlock, 0.0f, kShutSeconds).onComplete([this] { hide(); });
    else
        hide();
}

void Pause::onClickPopContinue() {
    if (m_popContinue)
        m_popContinue->open();
}

void PopContinue::open() {
    show();
    if (m_imgContinue)
        Tweens::fade(*m_imgContinue, kFadeAlpha, kContinueFadeSeconds);
    centre(object());
    pop(m_lyrContinue);
    startBackKey();
}

void PopContinue::close() {
    if (m_lyrContinue)
        shut(*m_lyrContinue).onComplete([this] { object().setActive(false); });
    if (m_imgContinue)
        Tweens::fade(*m_imgContinue, 0.0f, kContinueShutFadeSeconds);
    endBackKey();
    log::debug("Noti.push(CHANGE_LANGUAGE)");
    Noti::push("CHANGE_LANGUAGE");
}

} // namespace tw
