/*
 * Builds the chooser popup: three pay buttons sharing one place on the left, the ad button on the
 * right, and a text above them. Each button passes its name to OnClickSelect. The option names are
 * also the keys of SelectTypeList and of the catalogue's prices, so a renamed option has to change
 * in all of these places. The root stays inactive until the chooser is opened.
 */
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/MetaCatalog.h"
#include "meta/MetaKit.h"
#include "meta/RewardedAdClaim.h"
#include "meta/uiSelect.h"
#include "shell/popups/PopupKit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{600, 520};
constexpr Vec2 kOptionSize{240, 130};
constexpr float kOptionsAboveBottom = 110;
// The distance between the centres of the two buttons, which stand at -135 and 135. At 240 wide
// each, they leave 30 between them.
constexpr float kOptionGap = 270;
constexpr float kContentHeight = 200;

/// The sprite of each pay option.
struct OptionLook {
    const char* name;
    const char* sprite;
    kit::Tone tone;
};
constexpr OptionLook kOptions[] = {{"Gold", "icon_gold", kit::Tone::Gold},
                                   {"Hammer", "icon_hammer", kit::Tone::Blue},
                                   {"MagicStick", "icon_magic_stick", kit::Tone::Violet}};

} // namespace

uiSelect& uiSelect::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiSelect", "SELECT_TITLE", kBoxSize, kit::Tone::Violet);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiSelect& chooser = root.add<uiSelect>();
    Object& panel = frame.panel();

    Text& content =
        popups::keyLabel(frame.body(), "SELECT_CONTENT", kit::kTextBody, {kBoxSize.x - 100, kContentHeight}, {}, true);
    RectTransform& contentRect = RectTransform::of(content.object());
    // Anchored to the top centre of the body, so the offset of -200 / 2 - 10 = -110 leaves 10
    // above a label placed by its centre.
    contentRect.setAnchors({0.5f, 1}, {0.5f, 1});
    contentRect.setAnchoredPosition({0, -kContentHeight / 2 - 10});

    // The options share one place on the left: only one of them is shown at a time.
    const MetaCatalog& catalog = MetaCatalog::get();
    for (const OptionLook& look : kOptions) {
        Button& option = kit::button(panel, std::string("Btn") + look.name,
                                     {.tone = look.tone, .text = "0", .iconSprite = look.sprite, .size = kOptionSize});
        // Open finds the label by this name to write the price or the owned count over the initial
        // "0".
        option.object().find("Label")->setName("amount");
        popups::standAtBottom(option.object(), -kOptionGap / 2, kOptionsAboveBottom);
        option.onClick.add([&chooser, name = std::string(look.name)] { chooser.OnClickSelect(name); });
        // An option without a price in the catalogue gets 0, which Open would show as its Gold
        // price.
        const auto price = catalog.selectGold.find(look.name);
        chooser.SelectTypeList[look.name] = {price != catalog.selectGold.end() ? price->second : 0, &option.object()};
    }

    Button& ad = popups::keyButton(panel, "BtnAd", "SELECT_AD",
                                   {.tone = kit::Tone::Green, .iconSprite = "icon_ad", .size = kOptionSize});
    popups::standAtBottom(ad.object(), kOptionGap / 2, kOptionsAboveBottom);
    ad.onClick.add([&chooser] { chooser.OnClickSelect("Ad"); });
    chooser.AdButton = &metakit::adClaim(ad.object(), kOptionSize);

    frame.closeButton().onClick.add([&chooser] { chooser.OnClose(); });
    root.setActive(false);
    return chooser;
}

} // namespace tw
