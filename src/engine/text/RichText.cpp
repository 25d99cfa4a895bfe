/*
 * Splits marked-up text into the shown text and runs of one style over it. `parse` copies the
 * source byte by byte; at a known tag it first closes the run so far with the style then in force,
 * and only then changes that style. Colours and sizes are kept on stacks, so a closing tag brings
 * back the value of the tag around it.
 */
#include "engine/text/RichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace tw {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};
constexpr std::array kNamedColors{
    NamedColor{"white", 0xFFFFFF},  NamedColor{"black", 0x000000},  NamedColor{"red", 0xFF0000},
    NamedColor{"green", 0x00FF00},  NamedColor{"blue", 0x0000FF},   NamedColor{"yellow", 0xFFFF00},
    NamedColor{"orange", 0xFFA500}, NamedColor{"purple", 0xA020F0}, NamedColor{"grey", 0x808080},
    NamedColor{"gray", 0x808080},   NamedColor{"cyan", 0x00FFFF},   NamedColor{"magenta", 0xFF00FF},
};

std::string_view unquote(std::string_view value) {
    // The minimum of two characters keeps a lone quote from counting as both ends; unmatched
    // quotes stay part of the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The back of each stack is in force, and an empty stack leaves the run's value unset. Bold needs
// just a depth, as it has no value to bring back.
struct State {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
};

} // namespace

std::optional<Color> parseColor(std::string_view value) {
    value = unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        if (digits.size() != 6 && digits.size() != 8)
            return std::nullopt;
        std::uint32_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
        // `from_chars` stops at the first character that is no digit, so the check of `end` is
        // what refuses "#12345G".
        if (error != std::errc{} || end != digits.data() + digits.size())
            return std::nullopt;
        return Color::hex(number, digits.size() == 8);
    }
    for (const NamedColor& named : kNamedColors)
        if (named.name == value)
            return Color::hex(named.rgb);
    return std::nullopt;
}

RichText RichText::plain(std::string_view source) {
    RichText rich;
    rich.text = source;
    rich.runs.push_back({0, rich.text.size()});
    return rich;
}

RichText RichText::parse(std::string_view source, float baseSize) {
    RichText rich;
    State state;
    std::size_t runStart = 0;
    const auto closeRun = [&] {
        // Tags that follow each other directly leave no empty runs.
        if (rich.text.size() == runStart)
            return;
        StyleRun run{runStart, rich.text.size()};
        if (!state.colors.empty())
            run.color = state.colors.back();
        if (!state.sizes.empty())
            run.size = state.sizes.back();
        run.bold = state.bold > 0;
        rich.runs.push_back(run);
        runStart = rich.text.size();
    };
    // Applies one tag; false when it is not one of ours, so that it is shown as text.
    const auto apply = [&](std::string_view tag) {
        if (tag == "b") {
            closeRun();
            ++state.bold;
            return true;
        }
        if (tag == "/b") {
            closeRun();
            // A stray closing tag keeps the depth at 0, so that the next <b> still takes effect.
            state.bold = std::max(0, state.bold - 1);
            return true;
        }
        if (tag == "/color" || tag == "/size") {
            closeRun();
            if (tag == "/color" && !state.colors.empty())
                state.colors.pop_back();
            if (tag == "/size" && !state.sizes.empty())
                state.sizes.pop_back();
            return true;
        }
        if (tag.starts_with("color=")) {
            // Checked before the run is closed: a refused tag is shown as text, within the run it
            // stands in.
            const auto color = parseColor(tag.substr(6));
            if (!color)
                return false;
            closeRun();
            state.colors.push_back(*color);
            return true;
        }
        if (tag.starts_with("size=")) {
            std::string_view value = unquote(tag.substr(5));
            const bool percent = value.ends_with('%');
            if (percent)
                value.remove_suffix(1);
            float number = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (error != std::errc{} || end != value.data() + value.size() || number <= 0)
                return false;
            closeRun();
            // Percentages count from `baseSize`, not from an enclosing size tag: 50% of 36 is 18.
            state.sizes.push_back(percent ? baseSize * number / 100 : number);
            return true;
        }
        return false;
    };

    std::size_t at = 0;
    while (at < source.size()) {
        if (source[at] == '<') {
            const std::size_t close = source.find('>', at + 1);
            // When a tag is refused, just its '<' is copied and the scan goes on behind it. In "a
            // < b <b>c" the first '<' pairs with the '>' and is refused, and the <b> after it is
            // still found.
            if (close != std::string_view::npos && apply(source.substr(at + 1, close - at - 1))) {
                at = close + 1;
                continue;
            }
        }
        rich.text.push_back(source[at++]);
    }
    closeRun();
    // An empty text still gets one run, so that `runs` is never empty.
    if (rich.runs.empty())
        rich.runs.push_back({0, rich.text.size()});
    return rich;
}

} // namespace tw
