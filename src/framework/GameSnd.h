#pragma once

#include "engine/scene/Component.h"
#include "engine/sdk/AndroidBridge.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

class SoundClip;
class MusicTrack;

/// One cached sound.
struct zSndSrc {
    std::shared_ptr<SoundClip> a;
    /// Real time in seconds before which the sound does not play again.
    double rtime = 0;
    /// The id the native plug-in gave the sound; 0 otherwise.
    int id = 0;
};

/// A sound backend. The base plays nothing.
class zSoundMng {
public:
    virtual ~zSoundMng() = default;
    virtual void init(std::string_view folder, float defaultDelay);
    /// Returns an id, or -1 when nothing played.
    virtual int play(std::string_view name, float volume, float delay);
    virtual zSndSrc* load(std::string_view name);
    virtual float volume() const { return 0; }
    virtual void volume(float) {}
    virtual int playMusic(std::string_view name, bool loop);
    virtual void stopMusic() {}
    virtual void resumeMusic() {}
    virtual void pauseMusic() {}
    virtual bool isMusicPlaying() const { return false; }
    virtual void onEnterBackgroundMusic() {}
    virtual void onEnterForegroundMusic() {}

protected:
    std::string m_strDir;
    std::string m_musicFile;
    std::unordered_map<std::string, zSndSrc> m_arrAudoClip;
    float m_fTimeDelay = 0.03f;
};

/// The silent backend of a platform that has none.
class zSoundIOS final : public zSoundMng {};

class vqSoundMng;

/// Over the engine's audio: effects overlap on one source, one music track on another.
class zSoundEngine final : public zSoundMng {
public:
    explicit zSoundEngine(vqSoundMng* manager);
    void init(std::string_view folder, float defaultDelay) override;
    int play(std::string_view name, float volume, float delay) override;
    zSndSrc* load(std::string_view name) override;
    float volume() const override;
    void volume(float value) override;
    int playMusic(std::string_view name, bool loop) override;
    void stopMusic() override;
    void resumeMusic() override;
    void pauseMusic() override;
    bool isMusicPlaying() const override;
    void onEnterBackgroundMusic() override { pauseMusic(); }
    void onEnterForegroundMusic() override { resumeMusic(); }

    /// The resource of a sound: folder + "/" + name, ".wav" added when the name has no ".".
    std::string resourceOf(std::string_view name) const;

private:
    /// Loads now, or, with streaming loads, after this frame; `then` runs once it is cached.
    zSndSrc* load(std::string_view name, std::function<void(zSndSrc&)> then);
    int playCached(zSndSrc& sound, float volume, float delay);
    /// The sound manager this engine was made for, or null once it is gone.
    vqSoundMng* manager() const;

    Handle<Tracked> m_cSoundManager;
};

/// Over the maker's native Android sound plug-in, reached through the runtime bridge.
class zSoundAndroid final : public zSoundMng {
public:
    /// The plug-in's class, whose static "instance" is the plug-in.
    explicit zSoundAndroid(std::string pluginClass) : m_pluginClass(std::move(pluginClass)) {}
    void init(std::string_view folder, float defaultDelay) override;
    int play(std::string_view name, float volume, float delay) override;
    zSndSrc* load(std::string_view name) override;
    int playMusic(std::string_view name, bool loop) override;
    void stopMusic() override;
    void resumeMusic() override;
    void pauseMusic() override;
    void onEnterBackgroundMusic() override;
    void onEnterForegroundMusic() override;

    /// Relative to the build's assets: folder + "/" + name, ".wav" added when the name has no ".".
    std::string fullPath(std::string_view name) const;

    std::shared_ptr<JavaObject> CurrentActivity;
    std::shared_ptr<JavaObject> PlugInInstance;

private:
    int callInt(std::string_view method, const std::vector<JavaValue>& arguments);
    std::string m_pluginClass;
};

/// All sound: effects by name and one music track, behind the player's two switches, the preferences "_Sound" and
/// "_Music".
class GameSnd {
public:
    /// The backend's own re-trigger delay.
    static constexpr float kDefaultDelay = -1;

    static void Init(std::string_view folder, float defaultDelay);
    static bool IsMusic() { return m_nMusic > 0; }
    static bool IsSound() { return m_nSound > 0; }
    static void SetMusic(int on);
    static void SetSound(int on);
    static int Play(std::string_view name, float volume = 1, float delay = kDefaultDelay);
    /// Nothing when the name is the current track. Music off still makes it the current track.
    static void PlayMusic(std::string_view name, bool loop = true);
    static void StopMusic();
    static void PauseMusic();
    static void ResumeMusic();
    static bool isMusicPlaying();
    static zSndSrc* Load(std::string_view name);
    static void OnEnterBackgroundMusic();
    static void OnEnterForegroundMusic();
    static float Volume();
    static void Volume(float value);

    static const std::optional<std::string>& musicFile() { return m_musicFile; }
    static zSoundMng* backend() { return m_sndManager.get(); }
    /// Installs a backend directly; for tests.
    static void setBackend(std::unique_ptr<zSoundMng> backend);

private:
    static inline std::unique_ptr<zSoundMng> m_sndManager;
    static inline int m_nMusic = 1, m_nSound = 1;
    static inline bool m_bMusicPlaying = false;
    static inline std::optional<std::string> m_musicFile;
};

/// Holds the sound settings and sets up the facade when it is created; kept across scenes.
class vqSoundMng : public Component {
public:
    static inline vqSoundMng* inst = nullptr;

    vqSoundMng();
    bool IsStreamingAssets = true;
    std::string SoundDir = "Sounds";
    /// Seconds.
    float TimeDelay = 0.03f;
    bool m_bNativeAndroid = false;
    std::string NativePluginClass;

    /// Loads a clip of the sound folder after this frame; `done` runs only when it loaded.
    void LoadSound(std::string name, std::function<void(std::shared_ptr<SoundClip>)> done);
    bool IsNativeAndroid() const { return m_bNativeAndroid; }

protected:
    void awake() override;
    void destroyed() override;
};

/// Creates the outside Android sound-pool plug-in at start; nothing plays through it.
class AudioCenter : public Component {
public:
    static inline AudioCenter* inst = nullptr;
    /// The plug-in's class name; a setting.
    std::string PluginClass;
    /// Streams the pool is made with.
    static constexpr int kStreams = 5;

    AudioCenter();
    int loadSound(std::string_view name);
    int playSound(int id);
    int playSound(int id, float volume);
    int playSound(int id, float left, float right, int priority, int loop, float rate);
    void unloadSound(int id);

protected:
    void awake() override;
    void destroyed() override;

private:
    std::shared_ptr<JavaObject> m_plugin;
};

} // namespace tw
