#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace tw {

class Scene;

/// The bridge between the main game and a mini-game. The main scene's bridge decides once a run whether mini-games
/// run inside the main game; a launch adds the mini-game's scene over the main scene, counts the mini-game's
/// stage-log codes under its own category, and leaving unloads it and hands control back to the home screen.
class MiniGameMng : public Component {
public:
    static inline MiniGameMng* inst = nullptr;
    /// The run started in the main game.
    static inline bool m_bTarrowick = false;
    static constexpr std::string_view kMainLocation = "Tarrowick";
    /// The background alpha of the loading overlay while a mini-game's scene loads.
    static constexpr float kLoadingAlpha = 0.85f;

    // Set with the scene.
    std::string Location{"MiniGame"};
    std::string SceneName;
    /// Fits an added mini-game scene into the main one (its interface on the main camera's layer), once it is built.
    static inline std::function<void(Scene&)> fitScene;

    /// Adds the mini-game's scene over the running one; `location` names its stage-log category.
    void Launch(std::string_view sceneName, std::string_view location);
    /// Leaves the running mini-game: its scene is unloaded and the home screen comes back.
    void QuitGame();
    bool IsDirectPlay() const { return !m_bTarrowick; }
    bool IsTestMode() const;
    bool running() const { return !m_sRunning.empty(); }

protected:
    void awake() override;
    /// On its own, the mini-game sets up the ads that the main game would have: the bottom banner shows once they
    /// are ready.
    void start() override;
    void destroyed() override;

private:
    std::string m_sRunning;
    /// The stage-log category before the launch, given back at the return.
    std::string m_sCategory;
};

} // namespace tw
