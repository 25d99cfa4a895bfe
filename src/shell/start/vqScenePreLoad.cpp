/*
 * Starts a scene load with activation held back, polls its progress each frame, and activates the
 * scene once the count of releases reaches zero.
 */
#include "shell/start/vqScenePreLoad.h"

#include "engine/scene/World.h"

namespace tw {

void vqScenePreLoad::Load(std::string_view scene) {
    m_asyncOperation = World::current().loadSceneAsync(scene);
    m_asyncOperation->allowActivation = false;
    startRoutine(watch());
}

Routine vqScenePreLoad::watch() {
    // This copy keeps the load alive for the loop even if another Load replaces the member.
    const std::shared_ptr<SceneLoad> load = m_asyncOperation;
    while (load->progress < m_fThreshold)
        co_await nextFrame();
    co_await nextFrame();
    Show();
}

void vqScenePreLoad::Show() {
    if (--m_nRefCallCnt > 0)
        return;
    if (m_asyncOperation)
        m_asyncOperation->allowActivation = true;
}

} // namespace tw
