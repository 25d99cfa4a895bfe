#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// A stretch of the shown text with one style. Byte offsets into `RichText::text`.
struct StyleRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::optional<Color> color;
    /// Design pixels; unset keeps the text's own size.
    std::optional<float> size;
    bool bold = false;
};

/// Text with its mark-up taken out. Known tags: <b>, <color=NAME|#RRGGBB|#RRGGBBAA> (the value may be quoted),
/// <size=PIXELS> and <size=PERCENT%>, each closed by its </tag>. Anything else that looks like a tag is shown as it is.
struct RichText {
    std::string text;
    /// Cover the text without gaps, in order.
    std::vector<StyleRun> runs;

    /// `baseSize` turns percentages into pixels.
    static RichText parse(std::string_view source, float baseSize);
    /// The text as it is, one run.
    static RichText plain(std::string_view source);
};

/// A colour by name ("yellow") or as #RRGGBB / #RRGGBBAA; nothing for anything else.
std::optional<Color> parseColor(std::string_view value);

} // namespace tw
