/*
 * Gathers the registered saveables' nodes into one JSON document and writes it as a single file.
 * Loading parses that file once and serves later requests from m_loadedSave, which Save does not
 * update, so a loaded node shows the state at the first read. Saveables are held by pointer and
 * must be alive at each save, including the one in destroyed().
 */
#include "minigames/common/SaveManager.h"

#include "minigames/common/Utilities.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <exception>

namespace tw::minigame {

// Adds without a duplicate check: an object registered twice meets its own id in Save, which then
// refuses to write.
void SingleFileSaveManager::Register(ISaveable& saveable) {
    m_saveables.push_back(&saveable);
}

void SingleFileSaveManager::Unregister(ISaveable& saveable) {
    std::erase(m_saveables, &saveable);
}

Json SingleFileSaveManager::LoadSave(const std::string& saveId) {
    // A missing or unreadable file leaves the cache empty, so the next call tries again; a damaged
    // one is cached as an empty object.
    if (!m_loadedSave) {
        const auto path = DataFolder::file(FileName());
        if (!path || !files::exists(*path))
            return {};
        std::string error;
        const auto text = files::read(*path, &error);
        if (!text) {
            log::warning("[SaveManager] {}", error);
            return {};
        }
        auto document = Json::parse(*text, &error);
        if (!document || !document->isObject()) {
            // Kept for a look, never overwritten; the game goes on from its defaults.
            const auto aside = files::setAside(*path);
            log::warning("[SaveManager] {} is damaged ({}); it was set aside as {} and the game starts fresh",
                         path->string(), document ? "not an object" : error,
                         aside ? aside->filename().string() : "nothing");
            document = Json::object();
        }
        m_loadedSave = std::move(*document);
    }
    const Json* node = m_loadedSave->find(saveId);
    return node ? *node : Json();
}

bool SingleFileSaveManager::Save() {
    const auto path = DataFolder::file(FileName());
    if (!path)
        return false;
    // Starts empty instead of from the loaded save, so a saveable must still be registered for its
    // node to stay in the file. Nothing is written until all nodes are collected.
    Json document = Json::object();
    try {
        for (ISaveable* saveable : m_saveables) {
            const std::string id = saveable->SaveId();
            if (document.contains(id)) {
                log::error("[SaveManager] Two saveables share the id {}; nothing was saved", id);
                return false;
            }
            document[id] = saveable->Save();
        }
    } catch (const std::exception& failure) {
        log::exception("SaveManager::Save", failure);
        return false;
    }
    std::string error;
    if (!files::write(*path, utilities::ConvertToJsonString(document, false), &error)) {
        log::warning("[SaveManager] {}", error);
        return false;
    }
    return true;
}

void SingleFileSaveManager::destroyed() {
    Save();
}

void SingleFileSaveManager::applicationPause(bool paused) {
    if (paused)
        Save();
}

} // namespace tw::minigame
