#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string_view>

namespace tw {

struct SceneLoad;

/// Loads the next scene in the background, replacing this one, and lets it in only after two releases: one from the
/// load itself when it is nearly done, one from the owner when it is ready to go.
class vqScenePreLoad : public Component {
public:
    /// How far the load must come before it gives its own release.
    static constexpr float kThreshold = 0.85f;

    void Load(std::string_view scene);
    /// One release; the second one lets the scene in, and any further one changes nothing.
    void Show();

    int releasesLeft() const { return m_nRefCallCnt; }

    vqScenePreLoad() : vqScenePreLoad(kThreshold) {}

protected:
    explicit vqScenePreLoad(float threshold) : m_fThreshold(threshold) {}
    void awake() override { m_nRefCallCnt = 2; }

private:
    Routine watch();

    float m_fThreshold;
    int m_nRefCallCnt = 2;
    std::shared_ptr<SceneLoad> m_asyncOperation;
};

/// The opening's preloader: the same with a threshold of 0.9 and its own names.
class ScenePreLoad final : public vqScenePreLoad {
public:
    static constexpr float kThreshold = 0.9f;

    ScenePreLoad() : vqScenePreLoad(kThreshold) {}
    void LoadScene(std::string_view scene) { Load(scene); }
    void ShowScene() { Show(); }
};

} // namespace tw
