/*
 * Shows and hides a screen with the object's active flag as the only state, so a repeated show or
 * hide does nothing.
 */
#include "framework/zScreenBase.h"

#include "engine/core/Log.h"

namespace tw {

void zScreenBase::show() {
    if (object().activeSelf())
        return;
    object().setActive(true);
    BackKey::push(object());
    if (!_bCreate) {
        // The object is already active and on the back-key stack when onCreate runs.
        onCreate();
        _bCreate = true;
    }
}

void zScreenBase::hide() {
    if (!object().activeSelf())
        return;
    BackKey::pop(object());
    object().setActive(false);
}

void zScreenBase::onCreate() {
    log::error("{}: a screen that is shown should build itself in onCreate", name());
}

} // namespace tw
