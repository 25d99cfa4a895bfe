#pragma once

#include "engine/scene/Component.h"
#include "framework/BackKey.h"

namespace tw {

/// The base of screens and popups. Showing activates the screen's object, puts it on the back-key stack and, on the
/// first showing only, lets the screen build itself in `onCreate`. Hiding takes it, with every window above it, off
/// the stack and deactivates it. Screens that answer the back key override `onBackKeyClicked`.
class zScreenBase : public Component, public BackKeyListener {
public:
    void show();
    void hide();
    bool isVisible() const { return object().activeSelf(); }
    void startBackKey() { BackKey::push(object()); }
    void endBackKey() { BackKey::pop(object()); }
    void onBackKeyClicked() override {}

    bool _bCreate = false;

protected:
    virtual void onCreate();
};

} // namespace tw
