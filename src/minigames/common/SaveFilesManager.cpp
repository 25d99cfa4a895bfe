/*
 * Writes registered saveables to one JSON file each and reads them back by id. Full saves go
 * through the pointer list filled by Register, while loading and deleting by id work without
 * registration. The manager does not own the saveables, so each must leave through Unregister or
 * DeleteSave before it dies. One saveable's exception or failed write is logged and does not stop
 * the others.
 */
#include "minigames/common/SaveFilesManager.h"

#include "minigames/common/Utilities.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace tw::minigame {

std::optional<files::Path> SaveFilesManager::SaveFolderPath() const {
    return DataFolder::file(kSaveFolder);
}

std::optional<files::Path> SaveFilesManager::GetSaveFilePath(const std::string& saveId) const {
    // An id names a file: it must not lead out of the save folder.
    if (!files::isPlainName(saveId + ".json"))
        return std::nullopt;
    const auto folder = SaveFolderPath();
    if (!folder)
        return std::nullopt;
    return *folder / (saveId + ".json");
}

// Without andQuit the saveables stay registered, and the next Save creates the folder and their
// files again. A folder that does not exist counts as deleted.
void SaveFilesManager::DeleteSaveData(bool andQuit) {
    if (andQuit)
        m_saveables.clear();
    if (const auto folder = SaveFolderPath()) {
        std::error_code failure;
        std::filesystem::remove_all(*folder, failure);
        if (failure)
            log::warning("[SaveManager] Could not delete {}: {}", folder->string(), failure.message());
        else
            log::info("Save data deleted");
    }
    if (andQuit)
        Application::quit();
}

void SaveFilesManager::Register(ISaveable& saveable) {
    if (std::find(m_saveables.begin(), m_saveables.end(), &saveable) != m_saveables.end()) {
        log::warning("[SaveManager] The ISaveable {} has already been registed", saveable.SaveId());
        return;
    }
    m_saveables.push_back(&saveable);
}

// Calls back into the saveable, so it must still be fully alive here.
void SaveFilesManager::Unregister(ISaveable& saveable) {
    Save(saveable);
    std::erase(m_saveables, &saveable);
}

void SaveFilesManager::Save() {
    // Iterates over a copy, so a saveable that registers or unregisters another during its Save
    // does not invalidate the loop.
    for (ISaveable* saveable : std::vector<ISaveable*>(m_saveables))
        Save(*saveable);
    SetSaveNextTime();
}

void SaveFilesManager::Save(ISaveable& saveable) {
    const std::string id = saveable.SaveId();
    try {
        // A saveable that declines keeps the file it already has.
        if (!saveable.ShouldSave())
            return;
        const auto path = GetSaveFilePath(id);
        if (!path)
            return;
        files::makeFolders(path->parent_path());
        std::string text = utilities::ConvertToJsonString(saveable.Save(), false);
        if (enableEncryption)
            text = utilities::EncryptDecrypt(text, key);
        std::string error;
        if (!files::write(*path, text, &error))
            throw std::runtime_error(error);
    } catch (const std::exception& failure) {
        log::error("An exception occured while saving {}", id);
        log::exception("SaveManager::Save", failure);
    }
}

Json SaveFilesManager::LoadSave(const std::string& saveId) {
    const auto path = GetSaveFilePath(saveId);
    if (!path || !files::exists(*path))
        return {};
    auto text = files::read(*path);
    if (!text)
        return {};
    // The same call scrambles and restores, so the flag and key must be as they were when the file
    // was written.
    if (enableEncryption)
        *text = utilities::EncryptDecrypt(*text, key);
    auto document = Json::parse(*text);
    // The top node must be an object: a file holding [1, 2] parses, yet is set aside like a
    // damaged one.
    if (!document || !document->isObject()) {
        const auto aside = files::setAside(*path);
        log::warning("[SaveManager] {} is damaged; it was set aside as {} and starts fresh", path->string(),
                     aside ? aside->filename().string() : "nothing");
        return {};
    }
    return std::move(*document);
}

bool SaveFilesManager::HasSaveData(const std::string& saveId) const {
    const auto path = GetSaveFilePath(saveId);
    return path && files::exists(*path);
}

// Forgets the saveable without the final save that Unregister makes, which would bring the file
// back.
void SaveFilesManager::DeleteSave(ISaveable& saveable) {
    DeleteSaveFile(saveable.SaveId());
    std::erase(m_saveables, &saveable);
}

void SaveFilesManager::DeleteSaveFile(const std::string& saveId) {
    const auto path = GetSaveFilePath(saveId);
    if (!path || !files::exists(*path)) {
        log::warning("[SaveManager] Could not delete save file because it does not exist: {}",
                     path ? path->string() : saveId);
        return;
    }
    files::remove(*path);
}

// Each full save restarts the countdown, also one made on pause. If the interval is raised from 0
// before any deadline was set, m_nextSaveTime is still 0 and the next update saves at once.
void SaveFilesManager::SetSaveNextTime() {
    if (saveInterval > 0)
        m_nextSaveTime = utilities::SystemTimeInMilliseconds() / 1000.0 + saveInterval;
}

void SaveFilesManager::update() {
    if (saveInterval > 0 && utilities::SystemTimeInMilliseconds() / 1000.0 >= m_nextSaveTime)
        Save();
}

} // namespace tw::minigame
