/*
 * Builds the picker's window with a two-column grid of buttons, one for each language the manager
 * lists. The object names made here are what uiLanguage works by: a button's name is the language
 * passed to the manager, and the tick inside it is found by its own name.
 */
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "services/vqLangMng.h"
#include "shell/popups/PopupKit.h"
#include "shell/popups/uiLanguage.h"
#include "widgets/PopupFrame.h"

#include <map>

namespace tw {
namespace {

constexpr Vec2 kBoxSize{640, 1000};
constexpr Vec2 kButtonSize{270, 96};
// From centre to centre, which leaves 16 between columns and 8 between rows.
constexpr Vec2 kPitch{286, 104};
constexpr int kColumns = 2;

/// Each language by its own name, as its speakers look for it.
const std::map<std::string, std::string, std::less<>>& ownNames() {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"English", "English"},      {"Korean", "한국어"},        {"Japanese", "日本語"}, {"French", "Français"},
        {"Russian", "Русский"},      {"Portuguese", "Português"}, {"German", "Deutsch"},  {"Chinese_s", "简体中文"},
        {"Chinese_t", "繁體中文"},   {"Spanish", "Español"},      {"Thai", "ไทย"},        {"Italian", "Italiano"},
        {"Indonesian", "Indonesia"}, {"Vietnam", "Tiếng Việt"},   {"Arabic", "العربية"}};
    return names;
}

} // namespace

uiLanguage& uiLanguage::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiLanguage", "LANGUAGE_TITLE", kBoxSize, kit::Tone::Blue);
    Object& root = frame.object();
    uiLanguage& picker = root.add<uiLanguage>();

    Object& list = kit::node(frame.body(), "LanguageList", RectTransform::of(frame.body()).size()).object();
    picker.LanguageList = &list;
    const auto& languages = vqLangMng::Languages();
    // Rounded up so that an odd last language gets its own row: 15 languages give (15 + 2 - 1) / 2
    // = 8 rows.
    const int rows = (static_cast<int>(languages.size()) + kColumns - 1) / kColumns;
    for (int i = 0; i < static_cast<int>(languages.size()); ++i) {
        const std::string& name = languages[static_cast<std::size_t>(i)];
        const auto own = ownNames().find(name);
        // Fills row by row from the top left, centred on the list. With 8 rows, index 0 stands at
        // (-143, 364) and index 3, column 1 of row 1, at (143, 260).
        const Vec2 at{(static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kPitch.x,
                      ((rows - 1) / 2.0f - static_cast<float>(i / kColumns)) * kPitch.y};
        // A language absent from ownNames still gets a button, labelled with its plain name.
        Button& button = kit::button(list, name,
                                     {.tone = kit::Tone::Paper,
                                      .text = own != ownNames().end() ? own->second : name,
                                      .size = kButtonSize,
                                      .textSize = kit::kTextBody},
                                     at);
        // mark looks this child up as "imgCheck"; under another name the tick would stay as it was
        // built, on every button.
        kit::icon(button.object(), "imgCheck", "icon_tick", {52, 52}, {kButtonSize.x / 2 - 30, 8});
    }
    frame.closeButton().onClick.add([&picker] { picker.OnClose(); });
    root.setActive(false);
    return picker;
}

} // namespace tw
