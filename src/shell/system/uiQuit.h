#pragma once

#include "engine/core/Json.h"
#include "engine/scene/Routine.h"
#include "framework/zScreenBase.h"

#include <optional>

namespace tw {

class Image;
class RectTransform;

/// The exit popup: it saves everything as it opens, sizes its box for the ad it holds, shows a promotion banner
/// picked by weight from the remote list, and ends the game at its exit button. The consent scenes open it too,
/// where there is nothing to save yet.
class uiQuit : public zScreenBase {
public:
    // Set with the scene.
    RectTransform* BoxRectTransform = nullptr;
    Image* InBannerImage = nullptr;
    Object* AdAnim = nullptr;
    /// Buttons whose address is empty stay hidden.
    Object* MoreButton = nullptr;
    Object* BannerButton = nullptr;

    /// The promotion picked from the remote list "inad", kept between openings.
    std::optional<Json> InAd;

    void open();
    void OpenFromAgreement();
    void close();
    void OnClose();
    void OneClickExit();
    void OnClickMore();
    void OnClickBanner();
    void onBackKeyClicked() override { OnClose(); }

    bool fromAgreement() const { return m_bFromAgreement; }
    /// Picks an entry of the promotion list by weight with a draw from 0 to the total, both included.
    static std::optional<Json> pick(const Json& list, int draw);
    /// The box's size for the visible area, the medium rectangle the ads report for it and the no-ads state.
    static Vec2 boxSize(Vec2 visible, Vec2 rectangle, bool noAds);

    static uiQuit& build(Object& canvas);

protected:
    void onCreate() override { m_bFromAgreement = false; }

private:
    /// Downloads the picked promotion's picture into the banner; a failure or a reply that is no picture leaves it.
    void GetTexture();
    /// Marks the jump out and counts the code at the next stage, where the controller and the profile exist.
    void leaveFor(std::string_view code);
    std::string bannerLink() const;
    void showLinks();

    bool m_bFromAgreement = false;
};

} // namespace tw
