#pragma once

#include "engine/scene/Component.h"
#include "widgets/Kit.h"

#include <cstdint>

namespace tw::kit {

/// A wallet on a dark pill, its coin half outside the left end: "1,250".
class CurrencyPill final : public Component {
public:
    static CurrencyPill& create(Object& parent, std::string_view name, std::string_view iconSprite, Vec2 size,
                                Vec2 position = {});

    void setAmount(std::int64_t amount);
    std::int64_t amount() const { return m_amount; }
    Text& text() const { return *m_text; }
    /// Where fly-ins land: the coin.
    Object& icon() const { return *m_icon; }

private:
    Text* m_text = nullptr;
    Object* m_icon = nullptr;
    std::int64_t m_amount = 0;
};

/// A row of a list: a card with an icon, a title, a line of detail, and room on the right for a button.
struct ListRow {
    Image* card = nullptr;
    Image* icon = nullptr;
    Text* title = nullptr;
    Text* detail = nullptr;
    /// The right end of the card, for a button or a price.
    Object* side = nullptr;

    static ListRow create(Object& parent, std::string_view name, Vec2 size, std::string_view iconSprite,
                          std::string title, std::string detail = {});
};

} // namespace tw::kit
