#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <string>

namespace tw {

class Image;
struct PlaceCatalog;
class RectTransform;
class ScrollRect;
class Text;
class uiPlaceList;

/// One place of the place list: its picture and name, a lock for the places not reached, a gauge for the current
/// one and a mark for the finished ones; a tap replays a finished place or opens the decoration of the current.
class Place : public Component {
public:
    /// The bar's width when full, design pixels.
    static constexpr float kGaugeWidth = 216;

    // Set with the scene.
    /// Its object name, without the first character, is the localisation key of the place's name.
    Text* PlaceNameText = nullptr;
    Object* LockImage = nullptr;
    Object* FullImage = nullptr;
    Image* CurrImage = nullptr;
    Object* Gauge = nullptr;
    RectTransform* GaugeBar = nullptr;
    Text* GaugeText = nullptr;

    void SetNo(uiPlaceList& list, int place);
    void Lock(bool locked);
    void Complete();
    void SetProgress(int percent);
    void OnClickReplay();

    int number() const { return m_nPlaceNo; }

private:
    uiPlaceList* m_uiPlaceList = nullptr;
    int m_nPlaceNo = 0;
};

/// The list of all places: those after the current one locked, the earlier ones complete and replayable, the
/// current one with its progress. It keeps its scroll position between openings.
class uiPlaceList : public zScreenBase {
public:
    static constexpr std::string_view kScrollKey = "PlaceList_vPos";

    // Set with the scene.
    Object* ContentList = nullptr;
    ScrollRect* Scroll = nullptr;

    void Open();
    void Close();
    void OnClose();
    void onBackKeyClicked() override { OnClose(); }

    /// The name and the picture of place `place`; −1 stands for the current place.
    std::string GetPlaceName(int place) const;
    Sprite GetPlaceImage(int place) const;
    Object* GetContentList() const { return ContentList; }
    void Replay(int place);

    static uiPlaceList& build(Object& canvas, const PlaceCatalog& catalog);

protected:
    void onCreate() override {}

private:
    Place* row(int place) const;
};

} // namespace tw
