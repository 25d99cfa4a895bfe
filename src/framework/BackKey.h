#pragma once

#include "engine/scene/Handle.h"

#include <functional>
#include <vector>

namespace tw {

class Object;

/// A component that answers the back key while its object is the top window.
class BackKeyListener {
public:
    virtual ~BackKeyListener() = default;
    virtual void onBackKeyClicked() = 0;
};

/// The one stack of open windows, bottom first. With none open the back key quits; otherwise the top window's
/// components hear `onBackKeyClicked`. A window whose object is gone no longer counts.
class BackKey {
public:
    /// Empties the stack, creating it the first time, and starts listening to the back key.
    static void init();
    static void push(Object& window);
    /// Takes the window's lowest entry and every entry above it off the stack.
    static void pop(Object& window);
    /// Once a frame: acts on a back key pressed since the last call.
    static void update();
    /// Forgets a back key pressed since the last call, which belonged to something else (a mini-game that runs over
    /// the screens on the stack), so that it does not reach them later.
    static void discard();

    /// How the back key quits; `Application::quit` unless something else is set.
    static void setQuit(std::function<void()> quit);
    static const std::vector<Handle<Object>>* list();
    static Object* top();
    /// Forgets the stack and the listener; for tests.
    static void reset();
};

} // namespace tw
