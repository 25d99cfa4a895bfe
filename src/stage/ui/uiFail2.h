#pragma once

#include "framework/zScreenBase.h"

namespace tw {

/// The earlier form of the fail screen: a popup with a replay. Nothing in the game opens it now.
class uiFail2 : public zScreenBase {
public:
    void open();
    void close();
    void goLobby() { close(); }
    void restartStage();
    void onBackKeyClicked() override { close(); }

    static uiFail2& build(Object& canvas);

protected:
    void onCreate() override {}
};

} // namespace tw
