#pragma once

#include "framework/zScreenBase.h"

#include <string>

namespace tw {

class Main;
class Text;
class uiGameMode;

/// One tile of the mini-game list: the game's level and stars, and its launch.
class GameTheme : public Component {
public:
    // Set with the scene.
    /// The name under which the mini-game reports its progress.
    std::string GameName;
    std::string SceneName;
    Text* LvText = nullptr;
    Text* StarText = nullptr;

    /// Shows the last completed level and the stars from the mini-game's report entries; returns the stars.
    int UpdateGame();
    void OnClickStartStage();
    void Set(uiGameMode& list) { m_uiGameMode = &list; }

private:
    uiGameMode* m_uiGameMode = nullptr;
};

/// The mini-game list: a tile a mini-game and the stars of all of them.
class uiGameMode : public zScreenBase {
public:
    // Set with the scene.
    Object* mThemeGroup = nullptr;
    Text* TotalStarText = nullptr;

    void Open();
    void Close();
    void OnClose();
    void RefreshGameList();
    void onBackKeyClicked() override { OnClose(); }

    /// Builds the list under a canvas, hidden, with the bridge of the main scene, and hands it to the home screen.
    static uiGameMode& build(Object& canvas, Main& main);

protected:
    void onCreate() override;
};

} // namespace tw
