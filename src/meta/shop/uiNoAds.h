#pragma once

#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

namespace tw {

class SkeletonGraphic;
class Text;

/// The no-ads offer: the missions cleared towards the free removal of ads, and the removal once they are enough.
class uiNoAds : public zScreenBase {
public:
    /// The gauge's full width, design pixels.
    static constexpr float kGaugeWidth = 436;

    // Set with the scene.
    Object* GaugeRect = nullptr;
    Text* TotalClearMissionText = nullptr;
    SkeletonGraphic* Character = nullptr;

    void Open();
    void OnClickFreeNoAds();
    void onBuyOkAdsFree();
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }

    static uiNoAds& build(Object& canvas);

protected:
    /// Everything is made by the layout; each opening reads the progress afresh.
    void onCreate() override {}
};

/// What a shop calls once the no-ads state is set: the home and result screens take their no-ads buttons down.
void applyNoAds();

} // namespace tw
