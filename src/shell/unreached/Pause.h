#pragma once

#include "framework/zScreenBase.h"

namespace tw {

class Image;
class PopContinue;

/// An older pause popup with its continue popup: it fades in a block, pops its box and stacks itself once more on the
/// back key.
class Pause : public zScreenBase {
public:
    // Set with the scene.
    Object* m_gobjPause = nullptr;
    PopContinue* m_popContinue = nullptr;
    Image* m_fadeBlock = nullptr;

    void open();
    void close();
    void onClickPopContinue();
    void onBackKeyClicked() override { close(); }

    static Pause& build(Object& canvas);

protected:
    void start() override;
    void onCreate() override {}
};

class PopContinue : public zScreenBase {
public:
    // Set with the scene.
    Object* m_lyrContinue = nullptr;
    Image* m_imgContinue = nullptr;

    void open();
    void close();
    void onBackKeyClicked() override { close(); }

protected:
    void onCreate() override {}
};

} // namespace tw
