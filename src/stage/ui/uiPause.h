#pragma once

#include "framework/zScreenBase.h"

namespace tw {

/// The pause screen: the stage stands still behind it; it switches music and sound and leads home.
class uiPause : public zScreenBase {
public:
    // Set with the scene.
    Object* MusicOffImage = nullptr;
    Object* SoundOffImage = nullptr;

    void open();
    void close();
    void OnClose();
    void goLobby();
    void OnClickMusic();
    void OnClickSound();
    void onBackKeyClicked() override { OnClose(); }

    static uiPause& build(Object& canvas);

protected:
    void onCreate() override {}
};

} // namespace tw
