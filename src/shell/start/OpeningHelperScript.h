#pragma once

#include "engine/scene/Component.h"

#include <string_view>

namespace tw {

class SkeletonRenderer;
class ScenePreLoad;

/// The opening scene's director: the music plays and the main scene loads behind the opening; the opening's own
/// events make the hero run and stop, and its end, the skip button or the back key let the main scene in, once.
class OpeningHelperScript final : public Component {
public:
    static constexpr std::string_view kRun = "spyrun";
    static constexpr std::string_view kIdle = "spyidle";

    // Set with the scene.
    SkeletonRenderer* HeroSkelAnim = nullptr;

    void OnEventOpeningEnd();
    void OnEventSpyStart();
    void OnEventSpyStop();
    void OnClickOpeningEnd();
    /// The opening figure's events by name: "SpyStart", "SpyStop", "OpeningEnd".
    void OnEvent(std::string_view name);

    bool ended() const { return m_bOpening; }

protected:
    void start() override;
    void update() override;

private:
    ScenePreLoad* m_scenePreLoad = nullptr;
    bool m_bOpening = false;
};

/// The other form of the opening: its stop event goes straight on to the main scene, with no preload, and marks
/// the opening as seen, so the controller opens the home screen rather than the first stage.
class OpeningHelperScript_cs final : public Component {
public:
    // Set with the scene.
    SkeletonRenderer* HeroSkelAnim = nullptr;

    void OnEventSpyStart();
    void OnEventSpyStop();
    void OnEvent(std::string_view name);
};

/// Shows its object exactly while the remote flag of the Christmas event is on.
class CheckEvent final : public Component {
protected:
    void start() override;
};

} // namespace tw
