#pragma once

#include "engine/core/Json.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::minigame {

/// Something whose state goes into a mini-game's save: a node under its id.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    /// The key of its node; unique among the registered saveables.
    virtual std::string SaveId() const = 0;
    virtual bool ShouldSave() const { return true; }
    /// The node: objects, arrays, texts, numbers and truth values.
    virtual Json Save() = 0;
};

/// Keeps a game's saveables in one file of the data folder, one member per saveable in registration order. The
/// file is written when the manager goes (the scene is unloaded) and when the application is paused; it is read
/// once, at the first `LoadSave`. A file that cannot be read as a JSON object is set aside, and the game starts
/// fresh.
class SingleFileSaveManager : public Component {
public:
    void Register(ISaveable& saveable);
    void Unregister(ISaveable& saveable);
    /// The saveable's node from the file, or null.
    Json LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }
    Json LoadSave(const std::string& saveId);
    /// Writes the file from every registered saveable. Two saveables with one id, or one whose node fails, stop
    /// the save: the file on disk stays as it was.
    bool Save();

protected:
    /// The file's name in the data folder.
    virtual std::string FileName() const = 0;
    void destroyed() override;
    void applicationPause(bool paused) override;
    /// The program ends: the scene goes after the data folder has been let go, so the save is written now.
    void applicationQuit() override { Save(); }

private:
    std::vector<ISaveable*> m_saveables;
    std::optional<Json> m_loadedSave;
};

} // namespace tw::minigame
