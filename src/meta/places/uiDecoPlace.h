#pragma once

#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <string>

namespace tw {

class Object;
struct PlaceCatalog;
class RectTransform;
class ScrollRect;
class Text;
class uiDecoPlace;
class uiPlaceList;

/// One decoration of a place on the decoration screen: its picture, name and Money price, a lock while it is not
/// of the current step, and the check mark of a purchase. The row's object name is the id of the picture it buys;
/// its step and price are the digits of its own labels.
class PlaceItem : public Component {
public:
    // Set with the scene.
    Text* StepText = nullptr;
    Text* PriceText = nullptr;
    Text* NameText = nullptr;
    Object* LockImage = nullptr;
    Object* MoneyImage = nullptr;
    Object* CheckImage = nullptr;

    int GetStep();
    int GetPrice();
    /// Covers the row unless it is of `step`; true when it is.
    bool Lock(int step);
    void SetParent(uiDecoPlace& owner) { m_uiDecoPlae = &owner; }

    void OnClickBuyDeco();
    /// The purchase, confirmed: paid and recorded now, then shown by the animations that follow.
    void buyDecoOk();
    void completeDeco();
    void completeDecoToPlace();

protected:
    void awake() override;

private:
    int m_nStep = -1;
    int m_nPrice = -1;
    uiDecoPlace* m_uiDecoPlae = nullptr;
};

/// The decoration list of the current place: the rows of its current step to buy with Money, the later steps
/// locked, the bought ones gone, and the place's progress in tenths.
class uiDecoPlace : public zScreenBase {
public:
    /// The gauge's width when full, design pixels.
    static constexpr float kGaugeWidth = 368;

    // Set with the scene.
    Text* TitleText = nullptr;
    RectTransform* GaugeBar = nullptr;
    Text* GaugeText = nullptr;
    /// One child a place, in place order, each holding that place's rows.
    Object* PlaceListRect = nullptr;
    ScrollRect* PlaceScroll = nullptr;
    uiPlaceList* PlaceListUI = nullptr;

    Object* DecoList = nullptr;
    int Place = -1;
    int PlaceCnt = -1;
    int nRemainDeco = 0;

    void Open();
    void Close();
    void OnClose();
    void onBackKeyClicked() override { OnClose(); }

    void checkPlace();
    /// Marks the place complete once no row is left to buy; true then.
    bool checkComplete();
    void checkDeco();
    void CheckProgress();
    /// The end of a purchase's animations.
    void OnBuyOk(PlaceItem& item);
    /// The home screen's badge: some decoration not yet bought is affordable with the Money held (at least
    /// `kBadgeMoney`); recomputed only when the Money has changed.
    bool IsBuyDeco();

    static constexpr int kBadgeMoney = 1500;

    static uiDecoPlace& build(Object& canvas, const PlaceCatalog& catalog);

protected:
    void onCreate() override {}

private:
    int m_nMoney = -1;
    bool m_bBuyDeco = false;
};

} // namespace tw
