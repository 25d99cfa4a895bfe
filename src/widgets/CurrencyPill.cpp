/*
 * Builds two ready-made pieces from the kit's panels, icons and labels: a pill that shows an
 * amount, and a list row with a free area at its right end. Their measures derive from the size
 * passed in, so they keep their proportions. The pill is a component that keeps its amount; the
 * row is a plain set of pointers to the objects made under the parent.
 */
#include "widgets/CurrencyPill.h"

namespace tw::kit {

CurrencyPill& CurrencyPill::create(Object& parent, std::string_view name, std::string_view iconSprite, Vec2 size,
                                   Vec2 position) {
    Image& pill = panel(parent, name, "ui_pill", size, position);
    // The art is a light pill: tinted, it lies dark and a little see-through on any background.
    pill.color = palette::ink.withAlpha(0.7f);
    CurrencyPill& wallet = pill.object().add<CurrencyPill>();
    const float side = size.y * 1.12f;
    // At a height of 100 the icon is 112 wide and its centre lies 39.2 inside the left end, so
    // 16.8 of it sticks out.
    wallet.m_icon =
        &kit::icon(pill.object(), "Icon", iconSprite, {side, side}, {-size.x / 2 + side * 0.35f, 0}).object();
    wallet.m_text = &label(pill.object(), "Amount", "0", size.y * 0.6f, {size.x - side, size.y}, {side * 0.3f, 0});
    return wallet;
}

void CurrencyPill::setAmount(std::int64_t amount) {
    m_amount = amount;
    m_text->text = groupedNumber(amount);
}

ListRow ListRow::create(Object& parent, std::string_view name, Vec2 size, std::string_view iconSprite,
                        std::string titleText, std::string detailText) {
    ListRow row;
    row.card = &panel(parent, name, "ui_card", size);
    Object& card = row.card->object();
    const float iconSide = size.y * 0.7f;
    // The icon has a square as high as the card. A 600 by 100 card has its text from -200 to 92
    // and its side area from 96 to 288.
    const float textLeft = -size.x / 2 + size.y;
    const float sideWidth = std::min(size.x * 0.32f, 220.0f);
    const float textWidth = size.x - size.y - sideWidth - 16;
    row.icon = &kit::icon(card, "Icon", iconSprite, {iconSide, iconSide}, {-size.x / 2 + size.y / 2, 0});
    // Read before detailText is moved from below. Without a detail the title takes the middle of
    // the card; the detail label is still made, so row.detail is set either way.
    const bool hasDetail = !detailText.empty();
    row.title = &label(card, "Title", std::move(titleText), kTextBody, {textWidth, size.y * (hasDetail ? 0.45f : 0.8f)},
                       {textLeft + textWidth / 2, hasDetail ? size.y * 0.18f : 0}, true);
    row.title->style.align = TextAlign::Start;
    row.detail = &label(card, "Detail", std::move(detailText), kTextSmall, {textWidth, size.y * 0.4f},
                        {textLeft + textWidth / 2, -size.y * 0.2f}, true);
    row.detail->style.wrap = false;
    row.detail->style.align = TextAlign::Start;
    row.detail->color = palette::dusk;
    row.side = &node(card, "Side", {sideWidth, size.y - 16}, {size.x / 2 - sideWidth / 2 - 12, 0}).object();
    return row;
}

} // namespace tw::kit
