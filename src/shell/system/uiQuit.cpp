/*
 * Runs the exit popup from its opening to the end of the game. open() saves, picks a promotion by
 * weight, sizes the box and refreshes the buttons, while OpenFromAgreement() does little more than
 * show it. Which of the two ran last is kept in m_bFromAgreement, and OneClickExit() reads it to
 * decide whether the exit is counted. The picked promotion stays in InAd, from which both the
 * banner's picture and its link are read.
 */
#include "shell/system/uiQuit.h"

#include "engine/core/Random.h"
#include "engine/host/Application.h"
#include "engine/net/WebClient.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "services/vqAdsBase.h"
#include "services/vqQuenmarshMng.h"
#include "services/vqStageLogMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/popups/PopupKit.h"
#include "shell/system/SystemPopups.h"

#include <algorithm>

namespace tw {
namespace {

/// The box without an ad in it, and the room the box keeps around a medium rectangle, design pixels.
constexpr Vec2 kNoAdsBox{640, 960};
constexpr Vec2 kMinBox{480, 850};
constexpr Vec2 kRectangleMargin{115, 522};

// An entry without a weight counts as 0.
int weightOf(const Json& entry) {
    return static_cast<int>(entry["adrate"].asInt(0));
}

int nextStage() {
    return (Player::inst ? Player::inst->GetDefaultStage() : 0) + 1;
}

void countAtNextStage(std::string_view code) {
    if (vqStageLogMng::inst && Player::inst)
        vqStageLogMng::inst->Stage(nextStage(), code, 1);
}

} // namespace

// Walks the list adding up weights and takes the first entry whose running sum reaches the draw.
// With weights 30 and 70, draws 0 to 30 give the first entry and 31 to 100 the second. A draw
// above the total, or a value that is no array, gives nothing.
std::optional<Json> uiQuit::pick(const Json& list, int draw) {
    if (!list.isArray())
        return std::nullopt;
    int sum = 0;
    for (const Json& entry : list.items()) {
        sum += weightOf(entry);
        if (sum >= draw)
            return entry;
    }
    return std::nullopt;
}

// Adds the margins to the ad rectangle and keeps each side between the minimum and the visible
// area. A 300 x 250 rectangle wants 415 x 772 and is raised to 480 x 850; a 600 x 500 one gets 715
// x 1022 where the screen has that room.
Vec2 uiQuit::boxSize(Vec2 visible, Vec2 rectangle, bool noAds) {
    if (noAds)
        return kNoAdsBox;
    // The minimum is tested first, so the result is defined even for a visible area smaller than
    // the minimum, which std::clamp does not allow.
    const auto fit = [](float wanted, float least, float most) {
        return wanted < least ? least : std::min(wanted, most);
    };
    return {fit(rectangle.x + kRectangleMargin.x, kMinBox.x, visible.x),
            fit(rectangle.y + kRectangleMargin.y, kMinBox.y, visible.y)};
}

void uiQuit::open() {
    show();
    popups::breadcrumb("uiQuit::Open");
    m_bFromAgreement = false;

    // The profile is saved before the preferences are flushed, so that the flush takes in what
    // that save wrote.
    vqDBMng::Save();
    Preferences::save();
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->SendServer();

    if (vqQuenmarshMng::inst) {
        const Json& list = vqQuenmarshMng::inst->GetNode("inad");
        if (list.isArray() && !list.items().empty()) {
            int total = 0;
            for (const Json& entry : list.items())
                total += weightOf(entry);
            // InAd is replaced when a pick succeeds; with no list or no pick, the promotion of an
            // earlier opening stays.
            if (auto picked = pick(list, Random::range(0, total + 1)))
                InAd = std::move(picked);
        }
    }
    if (InAd && InBannerImage && InBannerImage->object().activeInHierarchy())
        GetTexture();

    if (BoxRectTransform) {
        const bool noAds = Player::DB && Player::DB->GetInt("NoAds", 0) == 1;
        const Vec2 visible{G::RW, G::RH};
        // Without ads, or without the ad service, the rectangle is zero: the first case gets the
        // fixed box, the second the minimum one.
        const Vec2 rectangle =
            vqAdsBase::inst && !noAds ? vqAdsBase::inst->GetRectBannerSize(visible.x, visible.y) : Vec2{};
        BoxRectTransform->setSizeDelta(boxSize(visible, rectangle, noAds));
    }
    if (AdAnim)
        AdAnim->setActive(true);
    showLinks();
    popups::popIn(object());
}

void uiQuit::OpenFromAgreement() {
    show();
    // Set after show(): onCreate() clears the flag, so an earlier value would be lost if the
    // showing ran it.
    m_bFromAgreement = true;
    showLinks();
}

// A picked promotion counts even when its own link is empty; the address from the settings serves
// when nothing was picked.
std::string uiQuit::bannerLink() const {
    return InAd ? (*InAd)["adlink"].asString() : StoreLinks::get().promotion;
}

void uiQuit::showLinks() {
    if (MoreButton)
        MoreButton->setActive(!StoreLinks::get().moreGames.empty());
    // The banner stays visible without a link and just stops taking presses, whereas the
    // more-games button is hidden.
    if (BannerButton)
        if (auto* button = BannerButton->get<Button>())
            button->interactable = !bannerLink().empty();
}

void uiQuit::close() {
    if (!isVisible())
        return;
    if (Main::inst)
        popups::breadcrumb("uiQuit::Close");
    hide();
}

void uiQuit::OnClose() {
    GameSnd::Play("click");
    close();
}

// Needs a picked promotion, since InAd is read unchecked; open() tests it before the call.
void uiQuit::GetTexture() {
    const std::string url = (*InAd)["adimgurl"].asString();
    // The address comes from the remote settings: the web client fetches http and https ones only.
    World::current().system<WebClient>().send(WebRequest::get(url), *this, [this](const WebResponse& response) {
        if (!response.ok() || !InBannerImage)
            return;
        std::optional<Bitmap> picture = Bitmap::decode(response.body);
        if (!picture)
            return;
        InBannerImage->sprite = Sprite::fromTexture(Texture::fromBitmap(std::move(*picture)));
    });
}

void uiQuit::OneClickExit() {
    // From the consent scenes the exit skips both the local push and the stage count.
    if (!m_bFromAgreement) {
        if (Main::inst)
            Main::inst->SetLocalPush();
        countAtNextStage("quit");
    }
    GameSnd::Play("click");
    Application::quit();
}

void uiQuit::leaveFor(std::string_view code) {
    if (Main::inst)
        Main::inst->OnClickBackground();
    countAtNextStage(code);
}

void uiQuit::OnClickMore() {
    leaveFor("lb33");
    openLink(StoreLinks::get().moreGames);
}

void uiQuit::OnClickBanner() {
    leaveFor("lb44");
    // Only http and https addresses of the remote list are opened.
    openLink(bannerLink());
}

} // namespace tw
