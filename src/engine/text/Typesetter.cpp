/*
 * Sets text in a box with Pango and draws its glyphs with Cairo into a shared atlas. `layout`
 * mends the text's UTF-8, reads the mark-up, looks for a size that fits by building trial layouts,
 * and hands the chosen one to an `Extractor`, which turns Pango's positions into character, line
 * and glyph boxes. One `Engine` holds the fonts, the language and the glyph pictures for all
 * calls. Pictures are drawn as the extractor asks for them; when the atlas is full, `layout`
 * empties it and places its glyphs once more, which makes earlier layouts stale by their
 * generation.
 */
#include "engine/text/Typesetter.h"

#include "engine/core/Log.h"
#include "engine/text/RichText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace tw {
namespace {

// Pango measures in whole 1024ths of a unit; a float here keeps divisions by it from dropping the
// fraction.
constexpr float kPangoUnits = PANGO_SCALE;
/// Raster scales are rounded to this many steps a unit, so that glyph pictures are shared between close scales.
constexpr float kScaleSteps = 16;
/// Outline widths are rounded to this many steps a design pixel.
constexpr float kOutlineSteps = 8;
/// Best fit stops refining once the size is known to within this many design pixels.
constexpr float kFitPrecision = 0.5f;
/// Bold text is drawn thicker by this share of its size on each side, as the usual face is already the boldest.
constexpr float kBoldStroke = 0.03f;
/// A layout may stick out of its box by this much (design pixels) and still count as fitting: rounding.
constexpr float kFitTolerance = 0.01f;
/// A layout that sticks out of its box by no more than this (design pixels) is not told as overflowing: the faces
/// of one line sit their line boxes a hair apart around the baseline, which makes a line of mixed scripts that much
/// taller than one of a single face.
constexpr float kOverflowTolerance = 1.5f;
/// Lines are this many times their size apart, in every script: the game face's own spacing. The faces of other
/// scripts ask for far more (Noto Sans Arabic twice the size), which would push their texts out of boxes that hold
/// the same words in Latin letters with room to spare.
constexpr float kLineHeight = 1.25f;

// What makes two pictures the same. Scale, outline and embolden are whole numbers of steps, so
// that keys compare exactly and widths that round alike share a picture. The font counts by its
// address, not by its description.
struct GlyphKey {
    PangoFont* font;
    PangoGlyph glyph;
    int scale;
    int outline;
    int embolden;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const {
        std::size_t hash = std::hash<const void*>{}(key.font);
        hash = hash * 31 + key.glyph;
        hash = hash * 31 + static_cast<std::size_t>(key.scale);
        hash = hash * 31 + static_cast<std::size_t>(key.embolden);
        return hash * 31 + static_cast<std::size_t>(key.outline);
    }
};
/// A glyph's picture in the atlas, and where it lies from the glyph's origin (design pixels, y down).
struct GlyphPicture {
    // Left at its default when `width` is 0: a blank glyph takes no room in the atlas.
    GlyphAtlas::Place place;
    // In atlas pixels, unlike `left` and `top`; `Extractor::place` divides by the raster scale to
    // get design pixels.
    int width = 0;
    int height = 0;
    float left = 0;
    float top = 0;
};

// Chinese, Japanese and Korean share code points whose shapes differ by region, so the language
// picks the face. The traditional tags are tested before the general "zh", which would otherwise
// take them: "zh-TW" gives TC and "zh-CN" gives SC. A tag of another language, "en" included,
// gives the Japanese face.
std::string cjkFamily(std::string_view tag) {
    if (tag.starts_with("ko"))
        return "Noto Sans CJK KR";
    if (tag == "zh-Hant" || tag == "zh-TW" || tag == "zh-HK" || tag.starts_with("zh-Hant"))
        return "Noto Sans CJK TC";
    if (tag.starts_with("zh"))
        return "Noto Sans CJK SC";
    return "Noto Sans CJK JP";
}

// Owns the Pango objects, the atlas and the cache of pictures. `build` makes a layout without
// drawing anything; `picture` draws a glyph when it is first needed.
class Engine {
public:
    Engine() {
        m_fontMap = pango_cairo_font_map_new();
        m_context = pango_font_map_create_context(m_fontMap);
        // Unhinted, so that a layout is the same at every raster scale.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        // Hinted metrics would round advances to whole pixels. With them off, and glyph positions
        // left unrounded below, advances keep their fractions.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(m_context, FALSE);
        // Fills `m_families`, which `build` needs from the first layout on.
        setLanguage("en");
    }
    ~Engine() {
        for (PangoFont* font : m_fonts)
            g_object_unref(font);
        g_object_unref(m_context);
        g_object_unref(m_fontMap);
    }

    void setLanguage(std::string_view tag) {
        // Copied first, as Pango wants a string that ends in a null and a view need not have one.
        m_language = tag;
        pango_context_set_language(m_context, pango_language_from_string(m_language.c_str()));
        // Pango tries the faces in this order. Pictures need not be dropped when the language
        // changes, as they are keyed by font.
        m_families = "Quicksand, Noto Sans, Noto Sans Thai, Noto Sans Arabic, " + cjkFamily(tag);
    }
    /// Whether a face is one the game sets its texts in, rather than one the system fell back to.
    bool isOwnFamily(std::string_view family) const {
        // Keep this in step with the families in `setLanguage`: a face added there alone would
        // have its characters reported by `missingGlyphs`.
        return family == "Quicksand" || family == "Noto Sans" || family == "Noto Sans Thai" ||
               family == "Noto Sans Arabic" || family.starts_with("Noto Sans CJK");
    }
    const std::string& language() const { return m_language; }
    GlyphAtlas& atlas() { return m_atlas; }

    // The caller owns the returned layout. `size` is the size being tried and may be smaller than
    // `style.size`; `wrap` matters only when the style wraps and the box has a width.
    PangoLayout* build(const RichText& rich, const TextStyle& style, float size, Vec2 box, PangoWrapMode wrap) {
        PangoLayout* layout = pango_layout_new(m_context);
        PangoFontDescription* font = pango_font_description_from_string(m_families.c_str());
        pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
        // An absolute size is not scaled by the font map's resolution, as a size in points would
        // be.
        pango_font_description_set_absolute_size(font, size * kPangoUnits);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, rich.text.data(), static_cast<int>(rich.text.size()));

        PangoAttrList* attributes = pango_attr_list_new();
        // The sizes in the runs are meant for `style.size`, so they shrink along with the text: 36
        // tried at 27 gives 0.75, and a run of 48 is set at 36. The floor of 1 avoids a division
        // by zero and matches the one in `Typesetter::layout`.
        const float sizeFactor = size / std::max(style.size, 1.0f);
        const auto lineHeight = [&](float ownSize) {
            return pango_attr_line_height_new_absolute(
                static_cast<int>(ownSize * kLineHeight * style.lineSpacing * kPangoUnits));
        };
        // Covers the whole text; a run with a size of its own replaces it over its stretch through
        // `pango_attr_list_change`. At size 36 and spacing 1, lines are 45 pixels high.
        pango_attr_list_insert(attributes, lineHeight(size));
        for (const StyleRun& run : rich.runs) {
            const auto place = [&](PangoAttribute* attribute) {
                // Pango counts these in bytes of the text, as `StyleRun` does.
                attribute->start_index = static_cast<guint>(run.begin);
                attribute->end_index = static_cast<guint>(run.end);
                pango_attr_list_change(attributes, attribute);
            };
            if (run.size) {
                place(pango_attr_size_new_absolute(static_cast<int>(*run.size * sizeFactor * kPangoUnits)));
                place(lineHeight(*run.size * sizeFactor));
            }
            // Thicker strokes need a little room.
            if (run.bold || style.bold)
                place(pango_attr_letter_spacing_new(
                    static_cast<int>(2 * kBoldStroke * run.size.value_or(style.size) * sizeFactor * kPangoUnits)));
        }
        // The layout takes its own reference, so the list can be released right after.
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);

        // Without this the width stays at Pango's -1: lines end only at breaks in the text, and
        // `Extractor` has to place the block in the box.
        if (style.wrap && box.x > 0) {
            pango_layout_set_width(layout, static_cast<int>(box.x * kPangoUnits));
            pango_layout_set_wrap(layout, wrap);
        }
        // Pango itself swaps left and right in a right-to-left paragraph, so `Start` maps to left
        // for both directions.
        pango_layout_set_alignment(layout, style.align == TextAlign::Start    ? PANGO_ALIGN_LEFT
                                           : style.align == TextAlign::Center ? PANGO_ALIGN_CENTER
                                                                              : PANGO_ALIGN_RIGHT);
        return layout;
    }

    /// The picture of a glyph, made on first use; nothing when the atlas is full.
    /// `outline` and `embolden` are design pixels of ink added round the glyph; the outline is drawn further out.
    std::optional<GlyphPicture> picture(PangoFont* font, PangoGlyph glyph, float scale, float outline, float embolden) {
        // Outline and embolden enter the key apart, before they are summed: an outline of 2 with
        // an embolden of 1 is keyed as 16 and 8 steps and stroked at 3.
        const GlyphKey key{font, glyph, static_cast<int>(std::lround(scale * kScaleSteps)),
                           static_cast<int>(std::lround(outline * kOutlineSteps)),
                           static_cast<int>(std::lround(embolden * kOutlineSteps))};
        outline += embolden;
        if (auto found = m_pictures.find(key); found != m_pictures.end())
            return found->second;
        // One reference a font, however many of its glyphs are drawn; the destructor gives back
        // one for each.
        if (m_fonts.insert(font).second)
            g_object_ref(font);

        PangoRectangle ink;
        pango_font_get_glyph_extents(font, glyph, &ink, nullptr);
        // One design pixel beyond the ink on each side leaves room for smoothed edges. Floor and
        // ceil round outwards to whole raster pixels: ink from 1 to 11 without an outline becomes
        // 0 to 24 at scale 2.
        const float pad = outline + 1;
        const int x0 = static_cast<int>(std::floor((ink.x / kPangoUnits - pad) * scale));
        const int y0 = static_cast<int>(std::floor((ink.y / kPangoUnits - pad) * scale));
        const int x1 = static_cast<int>(std::ceil(((ink.x + ink.width) / kPangoUnits + pad) * scale));
        const int y1 = static_cast<int>(std::ceil(((ink.y + ink.height) / kPangoUnits + pad) * scale));
        GlyphPicture made;
        made.width = x1 - x0;
        made.height = y1 - y0;
        made.left = x0 / scale;
        made.top = y0 / scale;
        // Spaces and the like are cached without a size, so that they take no atlas room and are
        // not measured again.
        if (ink.width <= 0 || ink.height <= 0) {
            made.width = made.height = 0;
            m_pictures.emplace(key, made);
            return made;
        }
        const auto place = m_atlas.reserve(made.width, made.height);
        // Nothing is cached on failure, so the glyph is tried afresh once `clearPictures` has made
        // room.
        if (!place)
            return std::nullopt;
        made.place = *place;

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, made.width, made.height);
        cairo_t* cairo = cairo_create(surface);
        // Set before the scale, so that the shift is in raster pixels and brings the picture's
        // corner to 0, 0 of the surface.
        cairo_translate(cairo, -x0, -y0);
        cairo_scale(cairo, scale, scale);
        PangoGlyphString* one = pango_glyph_string_new();
        pango_glyph_string_set_size(one, 1);
        one->glyphs[0].glyph = glyph;
        // Drawn right at the origin, without offset or advance: `Extractor::glyphs` has already
        // put those into the position of the quad.
        one->glyphs[0].geometry = {0, 0, 0};
        one->glyphs[0].attr.is_cluster_start = 1;
        one->log_clusters[0] = 0;
        if (outline > 0) {
            // Stroked and filled: the outline, or the thickened face of bold text.
            pango_cairo_glyph_string_path(cairo, font, one);
            // A stroke is centred on the glyph's edge, so twice `outline` adds `outline` on the
            // outer side.
            cairo_set_line_width(cairo, 2 * outline);
            cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cairo);
            cairo_fill(cairo);
        } else {
            pango_cairo_show_glyph_string(cairo, font, one);
        }
        pango_glyph_string_free(one);
        cairo_destroy(cairo);
        // Cairo requires a flush before the pixels are read directly. Its rows may be longer than
        // the picture is wide, which is why the stride goes along to `write`.
        cairo_surface_flush(surface);
        m_atlas.write(made.place, made.width, made.height, cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface));
        cairo_surface_destroy(surface);
        m_pictures.emplace(key, made);
        return made;
    }

    // Both are emptied together, since a cached place points into the atlas texture. `m_fonts` is
    // kept, so the addresses of the fonts stay taken.
    void clearPictures() {
        m_pictures.clear();
        m_atlas.clear();
    }

private:
    PangoFontMap* m_fontMap = nullptr;
    PangoContext* m_context = nullptr;
    std::string m_language;
    std::string m_families;
    GlyphAtlas m_atlas;
    std::unordered_map<GlyphKey, GlyphPicture, GlyphKeyHash> m_pictures;
    /// Held so that a font's address, which keys its pictures, is never reused by another.
    std::unordered_set<PangoFont*> m_fonts;
};

// Local to the function, so that it is made at the first use and not during static start-up.
Engine& engine() {
    static Engine instance;
    return instance;
}

// Layouts are counted GObjects, so they are released with an unref and not with `delete`.
struct PangoLayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, PangoLayoutDeleter>;

// The logical rectangle takes in advances and line heights, not just the ink.
Vec2 logicalSize(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return {logical.width / kPangoUnits, logical.height / kPangoUnits};
}

// A box side of 0 or less sets no limit on that axis. At the default tolerance a text 200.005 wide
// still fits a box of 200.
bool fits(PangoLayout* layout, Vec2 box, float tolerance = kFitTolerance) {
    const Vec2 size = logicalSize(layout);
    return (box.x <= 0 || size.x <= box.x + tolerance) && (box.y <= 0 || size.y <= box.y + tolerance);
}

/// The code point at `at`, moving `at` past it. Broken UTF-8 gives U+FFFD for one byte.
std::uint32_t decode(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The high bits of the lead byte tell the length; 0 stands for a byte that cannot lead.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text counts as broken too, which keeps the reads below
    // inside the view.
    if (length == 0 || at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The mask strips the length bits. For the bytes C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
    // gives 0xE9.
    std::uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        value = (value << 6) | (byte(at + i) & 0x3F);
    at += length;
    return value;
}

bool isWhitespace(std::uint32_t c) {
    // Beyond ASCII these are the no-break space, the ideographic space and the line and paragraph
    // separators.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x3000 || c == 0x2028 || c == 0x2029;
}

// The runs cover the text without gaps, so null comes back only for an offset at or past its end.
const StyleRun* runAt(const RichText& rich, std::size_t byte) {
    for (const StyleRun& run : rich.runs)
        if (byte >= run.begin && byte < run.end)
            return &run;
    return nullptr;
}

// Reads one finished layout into a `TextLayout`. `characters` must run before `lines` and
// `glyphs`: it fills the table that takes them from Pango's byte offsets to characters, and
// `lines` also needs the final count. The layout, the rich text and the style are not copied and
// must outlive the extractor.
class Extractor {
public:
    Extractor(PangoLayout* layout, const RichText& rich, const TextStyle& style, float size, Vec2 box, float scale)
        : m_layout(layout), m_rich(rich), m_style(style), m_sizeFactor(size / std::max(style.size, 1.0f)),
          m_scale(scale) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const float width = logical.width / kPangoUnits;
        const float height = logical.height / kPangoUnits;
        // With a width set, Pango has already aligned the lines within the box, and `m_dx` stays
        // 0.
        if (pango_layout_get_width(layout) < 0 && box.x > 0) {
            // Unwrapped lines are aligned by Pango within the widest; place that block in the box.
            const bool rightToLeft = pango_layout_get_direction(layout, 0) == PANGO_DIRECTION_RTL;
            // The share of the free room that goes to the left of the block: a text 120 wide,
            // centred in a box of 200, starts at 0.5 * 80 = 40. In right-to-left text `Start` and
            // `End` trade sides.
            float share = style.align == TextAlign::Center ? 0.5f : style.align == TextAlign::End ? 1.0f : 0.0f;
            if (rightToLeft && style.align != TextAlign::Center)
                share = 1 - share;
            m_dx = (box.x - width) * share - logical.x / kPangoUnits;
        }
        // A box without a height keeps the text at the top. A block taller than its box sticks out
        // evenly with `Middle`: 60 in a box of 40 gives a shift of -10, so it starts 10 above the
        // top edge.
        if (box.y > 0)
            m_dy = style.anchor == TextAnchor::Middle   ? (box.y - height) / 2
                   : style.anchor == TextAnchor::Bottom ? box.y - height
                                                        : 0;
        m_dy -= logical.y / kPangoUnits;
        // The shift counts downwards and box space upwards, so the rectangle is given from its
        // lower edge: a block 45 high that starts 10 below the top has y = -55.
        m_bounds = {logical.x / kPangoUnits + m_dx, -(logical.y / kPangoUnits + m_dy) - height, width, height};
    }

    // From Pango units, y down, to box space, y up: the shift is added first and the sum negated.
    Vec2 toBox(float pangoX, float pangoY) const {
        return {pangoX / kPangoUnits + m_dx, -(pangoY / kPangoUnits + m_dy)};
    }

    void characters(TextLayout& out) {
        const std::string_view text = m_rich.text;
        // One entry more than there are bytes, so that an offset at the very end, as for an empty
        // last line, maps to the character count. For "aé" the table is 0, 1, 1, 2.
        m_characterOfByte.assign(text.size() + 1, 0);
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t start = at;
            CharacterBox box;
            box.codepoint = decode(text, at);
            box.byteOffset = start;
            box.isWhitespace = isWhitespace(box.codepoint);
            for (std::size_t i = start; i < at; ++i)
                m_characterOfByte[i] = out.characterCount();
            PangoRectangle cell;
            pango_layout_index_to_pos(m_layout, static_cast<int>(start), &cell);
            // In 64 bits: a line long enough reaches the end of Pango's range.
            const std::int64_t left = std::min<std::int64_t>(cell.x, std::int64_t{cell.x} + cell.width);
            box.x = toBox(static_cast<float>(left), 0).x;
            // For a right-to-left character Pango gives `x` at the right edge and a negative
            // width; hence the minimum above and the absolute value here.
            box.width = std::abs(cell.width) / kPangoUnits;
            int line = 0, x = 0;
            pango_layout_index_to_line_x(m_layout, static_cast<int>(start), FALSE, &line, &x);
            box.line = line;
            out.characters.push_back(box);
        }
        m_characterOfByte[text.size()] = out.characterCount();
    }

    void lines(TextLayout& out) {
        PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
        do {
            const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            PangoRectangle extents;
            pango_layout_iter_get_line_extents(iter, nullptr, &extents);
            LineBox box;
            box.firstCharacter = m_characterOfByte[std::min<std::size_t>(line->start_index, m_rich.text.size())];
            const Vec2 topLeft = toBox(static_cast<float>(extents.x), static_cast<float>(extents.y));
            box.left = topLeft.x;
            box.top = topLeft.y;
            box.width = extents.width / kPangoUnits;
            box.height = extents.height / kPangoUnits;
            box.baseline = toBox(0, static_cast<float>(pango_layout_iter_get_baseline(iter))).y;
            out.lines.push_back(box);
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        for (std::size_t i = 0; i < out.lines.size(); ++i) {
            // A line runs up to the first character of the next, so the break that ends it belongs
            // to it: "ab", a line break and "cd" give counts of 3 and 2.
            const int next = i + 1 < out.lines.size() ? out.lines[i + 1].firstCharacter : out.characterCount();
            out.lines[i].characterCount = next - out.lines[i].firstCharacter;
        }
    }

    /// False when the atlas ran full on the way.
    bool glyphs(TextLayout& out) {
        bool complete = true;
        PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
        do {
            const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
            // A null run marks the end of a line. In a do-while, `continue` goes to the condition,
            // so the iterator still moves on.
            if (!run)
                continue;
            PangoRectangle extents;
            pango_layout_iter_get_run_extents(iter, nullptr, &extents);
            const int baseline = pango_layout_iter_get_baseline(iter);
            PangoFont* font = run->item->analysis.font;
            int x = extents.x;
            for (int i = 0; i < run->glyphs->num_glyphs && complete; ++i) {
                const PangoGlyphInfo& info = run->glyphs->glyphs[i];
                const int glyphX = x + info.geometry.x_offset;
                const int glyphY = baseline + info.geometry.y_offset;
                // Advanced before the skip below, so that glyphs without a picture still take up
                // their width. The offsets above shift a single glyph and leave the pen alone.
                x += info.geometry.width;
                if (info.glyph == PANGO_GLYPH_EMPTY || (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                    continue;
                // `log_clusters` counts bytes from the start of the item, so the item's offset is
                // added to get a place in the whole text. Glyphs of one cluster share its byte,
                // and with it the character and the style.
                const std::size_t byte = static_cast<std::size_t>(run->item->offset + run->glyphs->log_clusters[i]);
                const int character = m_characterOfByte[std::min(byte, m_rich.text.size())];
                const Vec2 origin = toBox(static_cast<float>(glyphX), static_cast<float>(glyphY));
                const StyleRun* style = runAt(m_rich, byte);
                const Color color = style && style->color ? *style->color : Color::white();
                const bool bold = (style && style->bold) || m_style.bold;
                const float runSize = style && style->size ? *style->size : m_style.size;
                // Follows the size in use: bold text of 36 set at a factor of 0.5 gets 0.03 * 36 *
                // 0.5 = 0.54 pixels on each side.
                const float embolden = bold ? kBoldStroke * runSize * m_sizeFactor : 0;
                // The outline is given the same embolden, so that it still shows at its full width
                // around a bold face.
                if (m_style.outlineWidth > 0)
                    complete = place(out.outline, font, info.glyph, origin, m_style.outlineWidth, embolden,
                                     m_style.outlineColor, character);
                // A blank glyph adds no quad; comparing the counts keeps its colour tag from
                // marking the quad of an earlier glyph.
                const std::size_t before = out.glyphs.size();
                if (complete)
                    complete = place(out.glyphs, font, info.glyph, origin, 0, embolden, color, character);
                if (out.glyphs.size() > before && style && style->color)
                    out.glyphs.back().ownColor = true;
            }
        } while (complete && pango_layout_iter_next_run(iter));
        pango_layout_iter_free(iter);
        return complete;
    }

    /// The characters that Pango found no glyph for, or set in a face outside the game's own.
    void missingGlyphs(TextLayout& out) const {
        PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
        do {
            const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
            if (!run)
                continue;
            PangoFontDescription* face = pango_font_describe(run->item->analysis.font);
            const char* family = face ? pango_font_description_get_family(face) : nullptr;
            // A face that tells no family counts as foreign. In a foreign run every glyph that is
            // not empty is a candidate, in the game's own faces just those flagged as unknown.
            const bool foreign = !family || !engine().isOwnFamily(family);
            if (face)
                pango_font_description_free(face);
            for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
                const PangoGlyph glyph = run->glyphs->glyphs[i].glyph;
                if (glyph == PANGO_GLYPH_EMPTY || (!foreign && !(glyph & PANGO_GLYPH_UNKNOWN_FLAG)))
                    continue;
                std::size_t at = static_cast<std::size_t>(run->item->offset + run->glyphs->log_clusters[i]);
                if (at >= m_rich.text.size())
                    continue;
                // This is the first code point of the cluster, so marks that are drawn with a
                // letter are not listed apart from it.
                const std::uint32_t codepoint = decode(m_rich.text, at);
                if (isWhitespace(codepoint) || codepoint < 0x20 ||
                    std::ranges::find(out.missingGlyphs, codepoint) != out.missingGlyphs.end())
                    continue;
                out.missingGlyphs.push_back(codepoint);
            }
        } while (pango_layout_iter_next_run(iter));
        pango_layout_iter_free(iter);
    }

    Rect bounds() const { return m_bounds; }

private:
    // False only when the atlas has no room; a blank glyph succeeds without adding a quad.
    bool place(std::vector<GlyphQuad>& into, PangoFont* font, PangoGlyph glyph, Vec2 origin, float outline,
               float embolden, Color color, int character) {
        const auto picture = engine().picture(font, glyph, m_scale, outline, embolden);
        if (!picture)
            return false;
        if (picture->width == 0)
            return true;
        const float width = picture->width / m_scale;
        const float height = picture->height / m_scale;
        GlyphQuad quad;
        // `picture->top` counts down from the origin and box space counts up: an origin at -30
        // with a top of -20 puts the upper edge at -10, and a height of 25 then puts the
        // rectangle's y at -35.
        const float top = origin.y - picture->top;
        quad.rect = {origin.x + picture->left, top - height, width, height};
        quad.uvTopLeft = {static_cast<float>(picture->place.x), static_cast<float>(picture->place.y)};
        quad.uvBottomRight =
            quad.uvTopLeft + Vec2{static_cast<float>(picture->width), static_cast<float>(picture->height)};
        quad.color = color;
        quad.character = character;
        into.push_back(quad);
        return true;
    }

    PangoLayout* m_layout;
    const RichText& m_rich;
    const TextStyle& m_style;
    float m_sizeFactor;
    float m_scale;
    float m_dx = 0;
    float m_dy = 0;
    Rect m_bounds;
    std::vector<int> m_characterOfByte;
};

/// The text with every byte that is not UTF-8 replaced, or nothing when it is UTF-8 already. Pango would mend it
/// itself, with a warning, and lay out other bytes than those measured here.
std::optional<std::string> mendedUtf8(std::string_view source) {
    if (g_utf8_validate(source.data(), static_cast<gssize>(source.size()), nullptr))
        return std::nullopt;
    // GLib hands over a buffer that must go back through `g_free`, so its text is copied out
    // first.
    gchar* valid = g_utf8_make_valid(source.data(), static_cast<gssize>(source.size()));
    std::string mended(valid);
    g_free(valid);
    return mended;
}

float quantisedScale(float scale) {
    // 1.3 becomes 21 / 16 = 1.3125. The lower bound keeps later divisions by the scale away from
    // zero. As `picture` is given the rounded scale, its key holds that scale exactly.
    return std::clamp(std::round(scale * kScaleSteps) / kScaleSteps, 1 / kScaleSteps, 8.0f);
}

} // namespace

TextLayout Typesetter::layout(std::string_view source, const TextStyle& style, Vec2 box, float rasterScale) {
    Engine& setter = engine();
    // Kept until the end of the call, as `source` may point into it.
    const auto mended = mendedUtf8(source);
    if (mended)
        source = *mended;
    const RichText rich = style.rich ? RichText::parse(source, style.size) : RichText::plain(source);

    float size = std::max(style.size, 1.0f);
    // Wrapping by words leaves a word wider than the box sticking out. Such a text counts as not
    // fitting, so it shrinks before the word is broken.
    LayoutPtr layout{setter.build(rich, style, size, box, PANGO_WRAP_WORD)};
    bool overflows = !fits(layout.get(), box);
    if (overflows && style.bestFit && style.minSize < size) {
        const float smallest = std::max(style.minSize, 1.0f);
        // Tried before the search: when even the smallest size does not fit, the text stays at
        // that size and no others are tried.
        LayoutPtr small{setter.build(rich, style, smallest, box, PANGO_WRAP_WORD)};
        if (fits(small.get(), box)) {
            // The largest size that fits, between the smallest (fits) and the own size (does not).
            float low = smallest, high = size;
            LayoutPtr best = std::move(small);
            // Throughout, `low` fits, `high` does not, and `best` is the layout built at `low`.
            // Between 22 and 36 the gap of 14 halves to 0.4375 in five trials.
            while (high - low > kFitPrecision) {
                const float middle = (low + high) / 2;
                LayoutPtr tried{setter.build(rich, style, middle, box, PANGO_WRAP_WORD)};
                if (fits(tried.get(), box)) {
                    low = middle;
                    best = std::move(tried);
                } else {
                    high = middle;
                }
            }
            size = low;
            layout = std::move(best);
            overflows = false;
        } else {
            size = smallest;
            layout = std::move(small);
        }
    }
    if (overflows && style.wrap && box.x > 0) {
        // A word wider than the box is broken rather than left sticking out.
        layout.reset(setter.build(rich, style, size, box, PANGO_WRAP_WORD_CHAR));
        // Broken words may end the overflow, or add lines and make the block too tall, so the fit
        // is tested again.
        overflows = !fits(layout.get(), box);
    }

    TextLayout out;
    out.text = rich.text;
    out.box = box;
    out.size = size;
    // Shrinking goes by the tight tolerance and the report by the wider one: a block still 1 pixel
    // too tall at the smallest size is not reported.
    out.overflows = overflows && !fits(layout.get(), box, kOverflowTolerance);
    Extractor extractor(layout.get(), rich, style, size, box, quantisedScale(rasterScale));
    out.bounds = extractor.bounds();
    extractor.characters(out);
    extractor.lines(out);
    extractor.missingGlyphs(out);
    // Quads placed before the atlas ran full point at places that the clearing gives up, so all of
    // them are dropped. The character and line boxes do not depend on the atlas and stay.
    if (!extractor.glyphs(out)) {
        // The atlas is full: start it again, and this text with it.
        setter.clearPictures();
        out.glyphs.clear();
        out.outline.clear();
        // A second failure means that this text alone overfills an empty atlas; the glyphs placed
        // until then are kept.
        if (!extractor.glyphs(out))
            log::warning("text too large for the glyph atlas: {} characters at {} px", out.characterCount(), size);
    }
    // Read after the glyphs are placed, since emptying the atlas changes both its texture and its
    // generation.
    out.atlas = setter.atlas().texture();
    out.atlasGeneration = setter.atlas().generation();
    return out;
}

// The first letter decides, while digits, spaces and ASCII punctuation are passed over: "12"
// before a Hebrew letter gives true, "A" before it gives false, and so does a text without
// letters.
bool Typesetter::readsFromRight(std::string_view source) {
    for (std::size_t at = 0; at < source.size();) {
        const std::uint32_t code = decode(source, at);
        if ((code >= 0x0590 && code <= 0x08FF) || (code >= 0xFB1D && code <= 0xFDFF) ||
            (code >= 0xFE70 && code <= 0xFEFF))
            return true;
        // From U+00C0 on, whatever lies outside the ranges above counts as left to right, Thai and
        // Chinese included. U+FFFD, which `decode` gives for a broken byte, decides nothing.
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= 0x00C0 && code != 0xFFFD))
            return false;
    }
    return false;
}

// Measures at the style's own size, without best fit and without drawing into the atlas. A
// `maxWidth` of 0 or less leaves the lines unwrapped.
Vec2 Typesetter::preferredSize(std::string_view source, const TextStyle& style, float maxWidth) {
    const auto mended = mendedUtf8(source);
    if (mended)
        source = *mended;
    const RichText rich = style.rich ? RichText::parse(source, style.size) : RichText::plain(source);
    LayoutPtr layout{engine().build(rich, style, std::max(style.size, 1.0f), {maxWidth, 0}, PANGO_WRAP_WORD_CHAR)};
    return logicalSize(layout.get());
}

// Counts from the next layout or measurement on; texts already set keep their faces until they are
// set again.
void Typesetter::setLanguage(std::string_view tag) {
    engine().setLanguage(tag);
}

const std::string& Typesetter::language() {
    return engine().language();
}

// A later `layout` call may empty the atlas, so compare its generation with the layout's own
// before drawing an older layout.
GlyphAtlas& Typesetter::atlas() {
    return engine().atlas();
}

} // namespace tw
