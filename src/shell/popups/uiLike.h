#pragma once

#include "framework/zScreenBase.h"

namespace tw {

/// Asks whether the player liked the stage just won; its button records the like once.
class uiLike : public zScreenBase {
public:
    void Open();
    void OnClickLike();
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }

    static uiLike& build(Object& canvas);

protected:
    void onCreate() override {}
};

} // namespace tw
