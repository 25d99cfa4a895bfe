#pragma once

#include "framework/zScreenBase.h"

#include <string_view>

namespace tw {

class Text;

/// The options: music and sound switches, the version line, the consent reset for players it applies to, and
/// buttons that open other screens by action name (the language picker among them).
class uiOption : public zScreenBase {
public:
    // Set with the scene.
    Object* MusicOffImage = nullptr;
    Object* SoundOffImage = nullptr;
    Text* CopyrightText = nullptr;
    Object* GDPRButton = nullptr;

    void open();
    void close();
    void OnClose();
    void onClickButton(std::string_view action);
    void OnClickMusic();
    void OnClickSound();
    void OnClickGDPRReset();
    void onBackKeyClicked() override { OnClose(); }

    static uiOption& build(Object& canvas);

protected:
    void onCreate() override;

private:
    void showMarks();
};

} // namespace tw
