#pragma once

#include "minigames/common/SaveManager.h"

#include "engine/scene/Component.h"
#include "engine/storage/Files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw::minigame {

/// Keeps each saveable in a file of its own, "SaveFiles/<id>.json" in the data folder, optionally scrambled. Files
/// are written when the application is paused, when the manager goes, when a saveable leaves, and every
/// `saveInterval` seconds when that is above 0; a saveable whose node fails is logged and skipped.
class SaveFilesManager : public Component {
public:
    static constexpr const char* kSaveFolder = "SaveFiles";

    /// Seconds between periodic saves; 0 for none.
    float saveInterval = 0;
    bool enableEncryption = false;
    /// The scramble key: every 16-bit unit of the text is combined with it, and stays a valid character.
    std::uint16_t key = 0x2a2a;

    void Register(ISaveable& saveable);
    /// Saves its file one last time, then forgets it.
    void Unregister(ISaveable& saveable);
    void Save();
    void Save(ISaveable& saveable);
    /// The saveable's node, read from its file at every call; null when there is none.
    Json LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }
    Json LoadSave(const std::string& saveId);
    bool HasSaveData(const std::string& saveId) const;
    void DeleteSave(ISaveable& saveable);
    void DeleteSaveFile(const std::string& saveId);
    /// The file of a save id, or nothing when the data folder is closed or the id is not a plain name.
    std::optional<files::Path> GetSaveFilePath(const std::string& saveId) const;
    /// The folder of the save files, or nothing when no data folder is open.
    std::optional<files::Path> SaveFolderPath() const;
    /// Deletes the save folder with every file in it. With `andQuit` the registered saveables are forgotten first,
    /// so that none of them writes its file again, and the program ends.
    void DeleteSaveData(bool andQuit = false);

protected:
    void start() override { SetSaveNextTime(); }
    void update() override;
    void destroyed() override { Save(); }
    void applicationPause(bool paused) override {
        if (paused)
            Save();
    }
    void applicationQuit() override { Save(); }

private:
    void SetSaveNextTime();

    std::vector<ISaveable*> m_saveables;
    double m_nextSaveTime = 0;
};

} // namespace tw::minigame
