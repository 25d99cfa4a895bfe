#pragma once

#include "minigames/common/SaveManager.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace tw {
class SoundClip;
class MusicTrack;
} // namespace tw

namespace tw::minigame {

enum class SoundType { SoundEffect = 0, Music = 1 };

/// One sound the scene offers, by id.
struct SoundInfo {
    std::string id;
    /// The sound's name among the built sounds: "tile-placed" plays Sounds/tile-placed.wav (or .mp3 for music).
    std::string clip;
    SoundType type = SoundType::SoundEffect;
    bool playAndLoopOnStart = false;
    float clipVolume = 1;
};

/// A mini-game's sounds: plays sound infos by id as child objects "sound_" + id, one-shot or looping, behind a
/// music switch and an effects switch, and saves the two switches.
class SoundManagerBase : public Component, public ISaveable {
public:
    std::vector<SoundInfo> soundInfos;
    bool IsMusicOn = false;
    bool IsSoundEffectsOn = false;

    void Play(const std::string& id) { Play(id, false, 0); }
    void Play(const std::string& id, bool loop, float playDelay);
    /// Stops and removes every playing entry of that id, or of that type.
    void Stop(const std::string& id);
    void Stop(SoundType type);
    /// Turns one switch; turning it on starts that type's sounds marked for the start, off stops them all.
    void SetSoundTypeOnOff(SoundType type, bool isOn);
    /// Starts, looping, every sound info of that type marked `playAndLoopOnStart`.
    void PlayAtStart(SoundType type);
    /// How many entries play now, one-shot and looping; for tests and tools.
    std::size_t PlayingCount() const { return m_playing.size() + m_looping.size(); }

    Json Save() override;
    /// Sets both switches from a node; false when there is none.
    bool LoadSave(const Json& node);

protected:
    /// The keys of the two switches in the node.
    virtual std::string MusicKey() const = 0;
    virtual std::string EffectsKey() const = 0;
    /// Whether a sound of that type may play now; the manager's own switches unless a game says otherwise.
    virtual bool IsTypeOn(SoundType type) const;
    /// A game may send some ids elsewhere; true when it took the id.
    virtual bool PlayElsewhere(const std::string& /*id*/) { return false; }

    void start() override;
    void update() override;

private:
    struct Playing {
        const SoundInfo* info;
        Handle<Object> object;
    };
    void StopAll(const std::function<bool(const SoundInfo&)>& matches, std::vector<Playing>& list);

    std::vector<Playing> m_playing;
    std::vector<Playing> m_looping;
};

/// Plays a sound of its game's sound manager when the button on its object is clicked.
class ButtonSoundBase : public Component {
public:
    std::string soundId;

protected:
    /// The game's sound manager when one is registered (no lookup), else null.
    virtual SoundManagerBase* Manager() const = 0;
    void awake() override;

private:
    void PlaySound();
};

} // namespace tw::minigame
