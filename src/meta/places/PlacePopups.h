#pragma once

#include "framework/zScreenBase.h"

#include <string>

namespace tw {

class Button;
class Image;
struct PlaceCatalog;
class Text;
class uiPlaceList;

/// The next place, offered once the current one is finished: its name and picture, and the button that opens it.
class uiPlaceNew : public zScreenBase {
public:
    // Set with the scene.
    uiPlaceList* PlaceListUI = nullptr;
    Text* PlaceNameText = nullptr;
    Image* PlaceImage = nullptr;

    void Open();
    void Close();
    void OnClose();
    void onBackKeyClicked() override { OnClose(); }
    void OnClickUnLockPlace();

    static uiPlaceNew& build(Object& canvas);

protected:
    void onCreate() override {}
};

/// The overlay of a replayed place: its OK button appears once every decoration has popped in, and brings the
/// current place back.
class uiPlaceDecoReplay : public zScreenBase {
public:
    // Set with the scene.
    Object* OkButton = nullptr;
    int m_nPlace = 0;

    void Open(int place);
    void Close();
    void OnClose();
    void OnClickRestorePlace();
    void ReplayOk();
    /// Nothing until the OK button shows.
    void onBackKeyClicked() override;

    static uiPlaceDecoReplay& build(Object& canvas);

protected:
    void onCreate() override {}
};

/// The reward of a finished place; only its button takes it, so the back key does nothing.
class uiResultPlace : public zScreenBase {
public:
    // Set with the scene.
    std::string RewardItems = "Gold=300\nMoney=1000\nHammer=3\nHint=1";

    void Open();
    void Close();
    void OnClose();
    void OnClickReward();

    static uiResultPlace& build(Object& canvas, const PlaceCatalog& catalog);

protected:
    void onCreate() override {}
};

} // namespace tw
