#pragma once

#include "framework/zScreenBase.h"

namespace tw {

/// Holds every touch while the home screen animates. It ignores the back key and stays at most 10 s.
class uiLockScreen : public zScreenBase {
public:
    static constexpr float kSelfCloseSeconds = 10;

    void Open();
    void Close();

    static uiLockScreen& build(Object& canvas);

protected:
    void onCreate() override {}
};

} // namespace tw
