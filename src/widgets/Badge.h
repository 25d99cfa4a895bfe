#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace tw {
class Text;
}

namespace tw::kit {

/// The red mark on a button's corner: a count, or "!" for something new. Hidden while there is nothing to show.
class Badge final : public Component {
public:
    /// A badge on the upper right corner of `owner`'s rectangle.
    static Badge& create(Object& owner, std::string_view name = "Badge");

    /// Shows the number; 0 or less hides the badge.
    void setCount(int count);
    /// Shows "!" or hides the badge.
    void setMark(bool shown);
    bool isShown() const;

private:
    void show(std::string text);
    Text* m_text = nullptr;
};

} // namespace tw::kit
