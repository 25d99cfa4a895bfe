/*
 * Runs the language picker. onCreate turns the children of LanguageList into a map from language
 * name to button, and from then on every tick is set through that map. A press changes the ticks
 * first, then the language itself, and leaves the window open.
 */
#include "shell/popups/uiLanguage.h"

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "framework/GameSnd.h"
#include "services/vqLangMng.h"
#include "shell/popups/PopupKit.h"

namespace tw {
namespace {

// Empty when there is no language manager, in which case no named button is ticked.
std::string currentLanguage() {
    return vqLangMng::inst ? vqLangMng::inst->GetCurrentLanguage() : std::string();
}

// The tick and the button's state go together: the chosen language cannot be pressed again.
void mark(Object& button, bool chosen) {
    if (Object* check = button.find("imgCheck"))
        check->setActive(chosen);
    if (auto* control = button.get<Button>())
        control->interactable = !chosen;
}

} // namespace

void uiLanguage::onCreate() {
    if (!LanguageList)
        return;
    const std::string current = currentLanguage();
    const std::vector<Object*> buttons = LanguageList->children();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        Object& button = **it;
        const std::string name = button.name();
        // The handler keeps its own copy of the name, as the local one is gone when the press
        // comes.
        if (auto* control = button.get<Button>())
            control->onClick.add([this, name] { onClickChangeLanguage(name); });
        arrBtnLanguage[name] = &button;
        mark(button, name == current);
    }
}

void uiLanguage::open() {
    // Over the window that asked for it, the settings or a consent sheet, whichever was built later.
    object().setAsLastSibling();
    show();
    popups::breadcrumb("uiLanguage::open");
    popups::popIn(object());
}

void uiLanguage::close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiLanguage::close");
    hide();
}

void uiLanguage::OnClose() {
    GameSnd::Play("click");
    close();
}

void uiLanguage::onClickChangeLanguage(std::string_view language) {
    // Choosing the current language again does nothing, not even the click sound.
    if (language == currentLanguage())
        return;
    selectLanguage(language);
    if (vqLangMng::inst)
        vqLangMng::inst->SetLanguage(language, false);
    GameSnd::Play("click");
}

void uiLanguage::selectLanguage(std::string_view language) {
    for (auto& [name, button] : arrBtnLanguage)
        mark(*button, name == language);
}

} // namespace tw
