#pragma once

#include "framework/zScreenBase.h"

#include <map>
#include <string>
#include <string_view>

namespace tw {

/// The language picker: one button a language, the current one ticked. Choosing another relabels the game and
/// keeps the picker open.
class uiLanguage : public zScreenBase {
public:
    // Set with the scene: the parent whose children are the language buttons, each named after its language.
    Object* LanguageList = nullptr;

    void open();
    void close();
    void OnClose();
    void onClickChangeLanguage(std::string_view language);
    void selectLanguage(std::string_view language);
    void onBackKeyClicked() override { OnClose(); }

    static uiLanguage& build(Object& canvas);

protected:
    void onCreate() override;

private:
    std::map<std::string, Object*, std::less<>> arrBtnLanguage;
};

} // namespace tw
