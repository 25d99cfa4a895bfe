/*
 * Turns a small line-based mark-up into a scrolling page. Parsing happens once and fills
 * m_arrHelp; updateHelp then walks that list from the top down, making objects where an element
 * has none yet and placing them all again. Opening runs the two in that order, so texts are looked
 * up afresh each time. It also sends a signed ranking request, whose reply is only logged and does
 * not touch the page.
 */
#include "shell/unreached/uiHelp2.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Pattern.h"
#include "engine/host/Application.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/BackKey.h"
#include "framework/FrameworkSettings.h"
#include "framework/G.h"
#include "framework/LnkG.h"
#include "framework/zLayer.h"
#include "services/vqLangMng.h"
#include "shell/unreached/Base64.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr float kEmptyLineGap = 35;
constexpr float kTopY = -80;
constexpr float kTextGap = 5;
constexpr float kImageGap = 3;
constexpr float kRowGap = 16;
constexpr Vec2 kItemLayerAt{30, -40};
constexpr float kDesignWidth = 720;
constexpr std::string_view kRankPath = "ravelstone/rank.php";

// Also drops the carriage return of a Windows line ending. The cast is needed because isspace is
// undefined for negative values, which UTF-8 bytes can be where char is signed.
std::string trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

// Keeps empty parts and returns at least one: "a,,b" gives three, an empty text one empty part.
// The image row relies on this when it takes the count less one.
std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t next; (next = text.find(at, from)) != std::string_view::npos; from = next + 1)
        parts.emplace_back(text.substr(from, next - from));
    parts.emplace_back(text.substr(from));
    return parts;
}

} // namespace

// Defaulted here because the header only declares zLayer, and the unique_ptr needs the full type
// to destroy it.
uiHelp2::uiHelp2() = default;
uiHelp2::~uiHelp2() = default;

void uiHelp2::create() {
    create(LnkG::val("HELP_CONTENT"));
}

// The first form that fits a line wins: blank, comment, tag, then key; a line that fits none adds
// nothing. Later calls return at once, whatever mark-up they bring.
void uiHelp2::create(std::string_view markup) {
    if (bCreate)
        return;
    bCreate = true;
    static const Pattern tag("<(img|color|linefeed)=(.+)>");
    static const Pattern key(R"(\$([\w,]+))");
    static const Pattern size(R"(,\d+)");
    for (const std::string& raw : split(markup, '\n')) {
        const std::string line = trim(raw);
        if (line.empty()) {
            m_arrHelp.push_back({.id = eHelp::LINEFEED, .linefeed = static_cast<int>(kEmptyLineGap)});
        } else if (line.starts_with("--")) {
            continue;
        } else if (const auto found = tag.search(line)) {
            const std::string kind(found->group(1));
            const std::string value = trim(found->group(2));
            // A colour tag matches but adds no element, so its line takes up no room.
            if (kind == "img")
                m_arrHelp.push_back({.id = eHelp::IMG, .name = value});
            else if (kind == "linefeed")
                m_arrHelp.push_back({.id = eHelp::LINEFEED, .linefeed = G::toNum(value)});
        } else if (const auto text = key.search(line)) {
            // The line $HELP_1,24 gives the name $HELP_1 and the size 24; updateHelp later strips
            // the $. The rest of the line stays in the name, so a text line should hold nothing
            // but its key.
            HelpData2 data{.id = eHelp::TXT, .name = size.replace(line, "")};
            const std::vector<std::string> values = split(text->group(1), ',');
            if (values.size() > 1)
                data.size = G::toNum(values[1]);
            m_arrHelp.push_back(std::move(data));
        }
    }
    if (lyrContent)
        m_lyrItem = std::make_unique<zLayer>(*lyrContent, "HelpItem");
}

void uiHelp2::updateHelp() {
    static const Pattern notKey("[^A-Za-z0-9_]+");
    // Falls as rows are added. From -80, a text 40 high leaves it at -125, an empty line at -160
    // and an image row 100 high at -276, so the content becomes 276 high.
    float y = kTopY;
    for (HelpData2& data : m_arrHelp) {
        switch (data.id) {
        case eHelp::TXT: {
            if (!data.txtContent && txtHelp && lyrContent) {
                Object& copy = Object::create("HelpText", lyrContent);
                copy.add<RectTransform>().setSizeDelta(RectTransform::of(txtHelp->object()).sizeDelta());
                auto& shown = copy.add<Text>();
                shown.style = txtHelp->style;
                shown.color = txtHelp->color;
                data.txtContent = &shown;
            }
            if (!data.txtContent)
                break;
            const std::string keyName = notKey.replace(data.name, "");
            data.txtContent->text = vqLangMng::inst ? vqLangMng::inst->GetText(keyName, "") : std::string();
            data.txtContent->transform().setLocalPosition({0, y});
            y -= data.txtContent->preferredSize().y + kTextGap;
            break;
        }
        case eHelp::LINEFEED: y -= static_cast<float>(data.linefeed); break;
        case eHelp::IMG: {
            const std::vector<std::string> names = split(data.name, ',');
            // Runs only while the row has no images; maxWidth is a sum and would otherwise grow
            // with each layout.
            if (data.arrObj.empty() && m_lyrItem && m_lyrItem->gameObject()) {
                for (const std::string& name : names) {
                    if (name.size() <= 1)
                        continue;
                    Object& image = G::newImage(m_lyrItem->gameObject(), name, 0, 0);
                    const Vec2 own = image.get<Image>()->preferredSize();
                    data.maxHeight = std::max(data.maxHeight, own.y);
                    data.maxWidth += own.x;
                    data.arrObj.push_back(&image);
                }
            }
            // The centring counts every name, even those too short to show.
            float x = -(data.maxWidth + static_cast<float>(names.size() - 1) * kImageGap) / 2;
            // Images 100 by 60 and 200 by 100 start at x -(300 + 3) / 2 = -151.5 and are placed at
            // -101.5 and 51.5. The shorter one goes 20 lower, which lines up the bottom edges if
            // pivots are central.
            for (Object* image : data.arrObj) {
                const Vec2 own = image->get<Image>()->preferredSize();
                image->transform().setLocalPosition({x + own.x / 2, y - (data.maxHeight - own.y) / 2});
                x += own.x + kImageGap;
            }
            y -= data.maxHeight + kRowGap;
            break;
        }
        }
    }
    if (lyrContent) {
        RectTransform::of(*lyrContent).setSizeDelta({kDesignWidth, std::abs(y)});
        if (m_lyrItem && m_lyrItem->gameObject()) {
            m_lyrItem->gameObject()->transform().setLocalPosition(kItemLayerAt);
            m_lyrItem->gameObject()->transform().setLocalScale(1);
        }
    }
    // Comes after the content has its new height, since the position is a fraction of the
    // scrollable range.
    if (scrollView)
        if (auto* scroll = scrollView->get<ScrollRect>())
            scroll->setVerticalNormalizedPosition(1);
}

void uiHelp2::open() {
    show();
    RankUpdate("uuid", 120, 1);
    create();
    updateHelp();
    startBackKey();
}

void uiHelp2::close() {
    endBackKey();
    hide();
}

std::string uiHelp2::rankQuery(std::string_view userId, int score, int playCount, std::string_view region) {
    return fmt::format("gid=mw_fenwhistle&uid={}&score={}&playCnt={}&player=car1&playerItems=&log=1&geo={}", userId,
                       score, playCount, region);
}

std::optional<RankRecv> uiHelp2::readRank(std::string_view reply) {
    const auto json = Json::parse(Base64::decode(trim(reply)));
    if (!json || !json->isObject())
        return std::nullopt;
    const Json& read = *json;
    const auto number = [&read](std::string_view key) { return static_cast<int>(read[key].asInt(0)); };
    // Filled by position, so the order must follow RankRecv: swapped ints would still compile. A
    // missing number reads as 0.
    return RankRecv{number("result"),    number("wrank"), number("lrank"),       number("wrankPrev"),
                    number("lrankPrev"), number("score"), read["msg"].asString()};
}

void uiHelp2::RankUpdate(std::string_view userId, int score, int playCount) {
    const Json& settings = Settings::document();
    const std::string service = settingText(settings, "links.rankService");
    // An empty setting switches the request off. Otherwise it must end in a slash, as the path is
    // appended directly.
    if (service.empty())
        return;
    const std::string q = Base64::encode(rankQuery(userId, score, playCount, Application::locale().region));
    // The signature covers the Base64 form, not the plain query, so q must be sent exactly as
    // signed.
    const std::string hkey = Base64::hkey(q, settingText(settings, "rank.signingPhrase"));
    const std::string url = service + std::string(kRankPath) + "?q=" + q + "&hkey=" + hkey;
    World::current().system<WebClient>().send(WebRequest::get(url), *this, [](const WebResponse& response) {
        if (!response.ok())
            return;
        if (const auto rank = readRank(response.body)) {
            if (rank->result == 200)
                log::debug("{}\n{}", rank->lrank, rank->wrank);
        } else {
            log::debug("FormatException: the ranking reply is not a JSON object");
        }
    });
}

} // namespace tw
