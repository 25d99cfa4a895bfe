/*
 * Plays sound effects and music through a backend that is chosen once at start. The vqSoundMng
 * component reads the settings and, on awake, has GameSnd::Init create either the engine backend
 * or the one that calls a native Android plug-in. GameSnd then stands in front: it holds the
 * player's on/off choices and the wanted track, and passes calls on only when they apply. Both
 * backends keep a table of sounds by name, whose rtime stops the same effect from being repeated
 * too soon. AudioCenter is a separate path to another Java class and shares none of this state.
 */
#include "framework/GameSnd.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/FrameworkSettings.h"

namespace tw {
namespace {

// Key under which the player's choice is stored; with another text, saved choices would no longer
// be found and the default would apply.
constexpr std::string_view kMusicPreference = "_Music";
constexpr std::string_view kSoundPreference = "_Sound";
constexpr std::string_view kDefaultExtension = ".wav";

// "click" becomes "click.wav" and "theme.ogg" stays. A dot anywhere in the name counts as an
// extension, so "step.2" gets none added.
std::string withExtension(std::string_view name) {
    std::string file(name);
    if (file.find('.') == std::string::npos)
        file += kDefaultExtension;
    return file;
}

double now() {
    return Time::realtime();
}

} // namespace

// Clearing the table ends the life of each entry, so pointers from an earlier load must not be
// used after init.
void zSoundMng::init(std::string_view folder, float defaultDelay) {
    m_strDir = folder;
    m_fTimeDelay = defaultDelay;
    m_arrAudoClip.clear();
}

// The base class is a silent backend: it accepts calls and reports 0, not the -1 used for a sound
// that was held back.
int zSoundMng::play(std::string_view, float, float) {
    return 0;
}
zSndSrc* zSoundMng::load(std::string_view) {
    return nullptr;
}
int zSoundMng::playMusic(std::string_view, bool) {
    return 0;
}

zSoundEngine::zSoundEngine(vqSoundMng* manager) : m_cSoundManager(manager) {}

// May be null, since GameSnd::Init passes on whatever vqSoundMng::inst holds. Callers test it and
// then load directly.
vqSoundMng* zSoundEngine::manager() const {
    return static_cast<vqSoundMng*>(m_cSoundManager.get());
}

void zSoundEngine::init(std::string_view folder, float defaultDelay) {
    zSoundMng::init(folder, defaultDelay);
    Audio::open();
}

std::string zSoundEngine::resourceOf(std::string_view name) const {
    return m_strDir + "/" + withExtension(name);
}

// Null does not always mean failure: with streaming the clip comes later through then. In the
// other cases then runs before this returns. If the clip cannot be loaded, then is never called
// and nothing is cached, so the next call tries again.
zSndSrc* zSoundEngine::load(std::string_view name, std::function<void(zSndSrc&)> then) {
    const std::string key(name);
    if (auto found = m_arrAudoClip.find(key); found != m_arrAudoClip.end()) {
        if (then)
            then(found->second);
        return &found->second;
    }
    // Captures the key by value because the streaming path runs this after load has returned. The
    // key is the bare name as passed in, without folder or extension, and play looks it up the
    // same way.
    auto cache = [this, key](std::shared_ptr<SoundClip> clip) -> zSndSrc& {
        zSndSrc& sound = m_arrAudoClip[key];
        sound.a = std::move(clip);
        // Zero lies in the past for playCached, so the first play is not held back.
        sound.rtime = 0;
        return sound;
    };
    if (vqSoundMng* streaming = manager(); streaming && streaming->IsStreamingAssets) {
        streaming->LoadSound(resourceOf(name), [cache, then](std::shared_ptr<SoundClip> clip) {
            zSndSrc& sound = cache(std::move(clip));
            if (then)
                then(sound);
        });
        return nullptr;
    }
    auto clip = Audio::loadSound(resourceOf(name));
    if (!clip)
        return nullptr;
    zSndSrc& sound = cache(std::move(clip));
    if (then)
        then(sound);
    return &sound;
}

zSndSrc* zSoundEngine::load(std::string_view name) {
    return load(name, nullptr);
}

// With a delay of 0.1, a play at 5.0 sets rtime to 5.1; calls at 5.05 and at exactly 5.1 return
// -1, and one at 5.11 is heard. This keeps the same effect from piling up on itself.
int zSoundEngine::playCached(zSndSrc& sound, float volume, float delay) {
    if (sound.rtime >= now())
        return -1;
    Audio::play(sound.a, volume);
    // kDefaultDelay is a marker that selects the delay given to init; other values, 0 included,
    // are used as they are.
    sound.rtime = now() + (delay == GameSnd::kDefaultDelay ? m_fTimeDelay : delay);
    return sound.id;
}

// A result of -1 can mean held back, not found, or still loading. In the last case the sound is
// heard late, with the volume and delay of this call.
int zSoundEngine::play(std::string_view name, float volume, float delay) {
    if (auto found = m_arrAudoClip.find(std::string(name)); found != m_arrAudoClip.end())
        return playCached(found->second, volume, delay);
    if (vqSoundMng* streaming = manager(); streaming && streaming->IsStreamingAssets) {
        // Heard when the load arrives.
        load(name, [this, volume, delay](zSndSrc& sound) { playCached(sound, volume, delay); });
        return -1;
    }
    zSndSrc* sound = load(name, nullptr);
    return sound ? playCached(*sound, volume, delay) : -1;
}

float zSoundEngine::volume() const {
    return Audio::soundVolume();
}
void zSoundEngine::volume(float value) {
    Audio::setSoundVolume(value);
}

int zSoundEngine::playMusic(std::string_view name, bool loop) {
    // Asking for the current track again must not restart it, for instance when two screens use
    // the same music.
    if (name == m_musicFile)
        return -1;
    m_musicFile = name;
    // The old track stops before the new one is loaded, so a missing file leaves silence, not the
    // previous music. The result is 0 either way.
    Audio::stopMusic();
    if (auto track = Audio::loadMusic(resourceOf(name)))
        Audio::playMusic(track, loop);
    return 0;
}

void zSoundEngine::stopMusic() {
    Audio::stopMusic();
    // The name has to be forgotten, or playMusic would take a new request for this track as a
    // repeat and refuse it.
    m_musicFile.clear();
}
void zSoundEngine::pauseMusic() {
    Audio::pauseMusic();
}
void zSoundEngine::resumeMusic() {
    Audio::resumeMusic();
}
bool zSoundEngine::isMusicPlaying() const {
    // A paused track counts as not playing.
    return Audio::isMusicPlaying() && !Audio::isMusicPaused();
}

std::string zSoundAndroid::fullPath(std::string_view name) const {
    return m_strDir + "/" + withExtension(name);
}

// Gives -1 when there is no plug-in and 0 when the method returns something other than an int, so
// callers need no check of their own.
int zSoundAndroid::callInt(std::string_view method, const std::vector<JavaValue>& arguments) {
    if (!PlugInInstance)
        return -1;
    const JavaValue result = PlugInInstance->call(method, arguments);
    if (const int* number = std::get_if<int>(&result))
        return *number;
    return 0;
}

void zSoundAndroid::init(std::string_view folder, float defaultDelay) {
    zSoundMng::init(folder, defaultDelay);
    // The activity is fetched first because the plug-in receives it through setContext before it
    // is asked for any sound. If the class is not found, PlugInInstance stays empty and each later
    // call ends in callInt with -1.
    AndroidBridge& bridge = Sdk::android();
    CurrentActivity = bridge.currentActivity();
    if (auto plugin = bridge.findClass(m_pluginClass)) {
        const JavaValue instance = plugin->call("instance");
        if (const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&instance))
            PlugInInstance = *object;
    }
    if (PlugInInstance)
        PlugInInstance->call("setContext", std::vector<JavaValue>{CurrentActivity});
    else
        log::warning("the native sound plug-in {} is not there; nothing will sound", m_pluginClass);
}

zSndSrc* zSoundAndroid::load(std::string_view name) {
    const std::string key(name);
    if (auto found = m_arrAudoClip.find(key); found != m_arrAudoClip.end())
        return &found->second;
    // The entry is kept whatever number the plug-in returns, so a name is preloaded once at most
    // until init clears the table.
    zSndSrc& sound = m_arrAudoClip[key];
    sound.id = callInt("preloadEffect", {fullPath(name)});
    sound.rtime = 0;
    return &sound;
}

int zSoundAndroid::play(std::string_view name, float volume, float delay) {
    // Creates the entry if the sound was never loaded. That is enough here, because the plug-in is
    // called by path and the entry serves only to hold rtime.
    zSndSrc& sound = m_arrAudoClip[std::string(name)];
    if (sound.rtime >= now())
        return -1;
    // Set before the plug-in is called, so the delay also runs when the call fails.
    sound.rtime = now() + (delay == GameSnd::kDefaultDelay ? m_fTimeDelay : delay);
    return callInt("playEffect", {fullPath(name), false, volume, 0, 1});
}

int zSoundAndroid::playMusic(std::string_view name, bool loop) {
    if (name == m_musicFile)
        return -1;
    m_musicFile = name;
    return callInt("playMusic", {fullPath(name), loop});
}

void zSoundAndroid::stopMusic() {
    // Forgotten for the same reason as in the engine backend: the same track can then be started
    // again.
    m_musicFile.clear();
    callInt("stopMusic", {});
}
void zSoundAndroid::pauseMusic() {
    callInt("pauseMusic", {});
}
void zSoundAndroid::resumeMusic() {
    callInt("resumeMusic", {});
}
void zSoundAndroid::onEnterBackgroundMusic() {
    callInt("onEnterBackgroundMusic", {});
}
void zSoundAndroid::onEnterForegroundMusic() {
    callInt("onEnterForegroundMusic", {});
}

// Replaces the backend and forgets the wanted track, so the next PlayMusic is never taken for a
// repeat. Without a manager the engine backend is used and loads directly.
void GameSnd::Init(std::string_view folder, float defaultDelay) {
    vqSoundMng* manager = vqSoundMng::inst;
    if (manager && manager->m_bNativeAndroid)
        m_sndManager = std::make_unique<zSoundAndroid>(manager->NativePluginClass);
    else
        m_sndManager = std::make_unique<zSoundEngine>(manager);
    m_sndManager->init(folder, defaultDelay);
    // With nothing stored yet the value is 1, so a new player starts with music and sound on.
    m_nMusic = Preferences::getInt(kMusicPreference, 1);
    m_nSound = Preferences::getInt(kSoundPreference, 1);
    m_bMusicPlaying = false;
    m_musicFile.reset();
}

// Does not call init on the backend, so whoever passes it in has to have it ready. Null is
// accepted: the methods here test for it and then stay silent.
void GameSnd::setBackend(std::unique_ptr<zSoundMng> backend) {
    m_sndManager = std::move(backend);
    m_nMusic = Preferences::getInt(kMusicPreference, 1);
    m_nSound = Preferences::getInt(kSoundPreference, 1);
    m_bMusicPlaying = false;
    m_musicFile.reset();
}

// Stores the choice only. A running track goes on until PauseMusic or StopMusic, and switching on
// is heard after ResumeMusic or the next PlayMusic.
void GameSnd::SetMusic(int on) {
    m_nMusic = on;
    Preferences::setInt(kMusicPreference, on);
}

void GameSnd::SetSound(int on) {
    m_nSound = on;
    Preferences::setInt(kSoundPreference, on);
}

int GameSnd::Play(std::string_view name, float volume, float delay) {
    if (m_nSound <= 0 || !m_sndManager)
        return -1;
    return m_sndManager->play(name, volume, delay);
}

// The track is noted even while music is off, so that ResumeMusic can start it later.
// m_bMusicPlaying is set only once a backend has been handed a track, which is what ResumeMusic
// goes by.
void GameSnd::PlayMusic(std::string_view name, bool loop) {
    if (m_musicFile && *m_musicFile == name)
        return;
    m_musicFile = std::string(name);
    if (m_nMusic > 0 && m_sndManager) {
        m_sndManager->playMusic(name, loop);
        m_bMusicPlaying = true;
    }
}

void GameSnd::StopMusic() {
    if (!m_musicFile)
        return;
    m_musicFile.reset();
    if (m_sndManager)
        m_sndManager->stopMusic();
    m_bMusicPlaying = false;
}

// m_bMusicPlaying stays set, so that ResumeMusic continues the track from its pause and does not
// start it over.
void GameSnd::PauseMusic() {
    if (m_musicFile && m_sndManager)
        m_sndManager->pauseMusic();
}

void GameSnd::ResumeMusic() {
    if (!m_musicFile)
        return;
    if (m_bMusicPlaying) {
        if (m_sndManager)
            m_sndManager->resumeMusic();
        return;
    }
    // Copied and then cleared, because PlayMusic returns at once when its name equals the noted
    // one. With music off, PlayMusic goes on to note the name again. A track started this way
    // loops, whatever was asked for at first.
    const std::string track = *m_musicFile;
    m_musicFile.reset();
    PlayMusic(track, true);
}

bool GameSnd::isMusicPlaying() {
    return m_sndManager && m_sndManager->isMusicPlaying();
}
zSndSrc* GameSnd::Load(std::string_view name) {
    return m_sndManager ? m_sndManager->load(name) : nullptr;
}

// With music switched off, the backend is not told about the change to the background.
void GameSnd::OnEnterBackgroundMusic() {
    if (m_nMusic > 0 && m_sndManager)
        m_sndManager->onEnterBackgroundMusic();
}

void GameSnd::OnEnterForegroundMusic() {
    if (m_nMusic > 0 && m_sndManager)
        m_sndManager->onEnterForegroundMusic();
}

// Reports 0 without a backend, the same as for a muted one.
float GameSnd::Volume() {
    return m_sndManager ? m_sndManager->volume() : 0;
}
void GameSnd::Volume(float value) {
    if (m_sndManager)
        m_sndManager->volume(value);
}

vqSoundMng::vqSoundMng() {
    const Json& settings = Settings::document();
    // A missing or empty setting leaves the folder that SoundDir already has.
    if (const std::string folder = settingText(settings, "sound.folder"); !folder.empty())
        SoundDir = folder;
    // Clips load after the current frame unless the settings say otherwise, and the native plug-in
    // has to be asked for.
    IsStreamingAssets = Settings::at("sound.streamingAssets").asBool(true);
    m_bNativeAndroid = Settings::at("sound.nativeAndroid").asBool(false);
    NativePluginClass = settingText(settings, "sound.nativePluginClass");
}

void vqSoundMng::awake() {
    // A second instance, as when a scene holding one is loaded again, removes its object and stops
    // here. Running Init again would drop the cached sounds and the noted track.
    if (inst && inst != this) {
        object().destroy();
        return;
    }
    // Must be set before GameSnd::Init, which reads the backend choice and the plug-in class from
    // inst.
    inst = this;
    object().keepAcrossScenes();
    GameSnd::Init(SoundDir, TimeDelay);
}

void vqSoundMng::destroyed() {
    // A duplicate removed by awake gets here too; without the test it would clear the pointer to
    // the instance that stays.
    if (inst == this)
        inst = nullptr;
}

// The name is the complete path from resourceOf. On failure done is not called, so whoever waits
// for the clip gets no word of it.
void vqSoundMng::LoadSound(std::string name, std::function<void(std::shared_ptr<SoundClip>)> done) {
    // A clip of the build arrives after this frame, as a download would; each call loads anew.
    invoke("LoadSound", 0, [name = std::move(name), done = std::move(done)] {
        auto clip = Audio::loadSound(name);
        if (!clip) {
            log::debug("no sound at {}", name);
            return;
        }
        if (done)
            done(std::move(clip));
    });
}

AudioCenter::AudioCenter() {
    PluginClass = settingText(Settings::document(), "sound.soundPoolClass");
}

// Leaves m_plugin empty when the bridge or the class name is missing; the load and play calls then
// return 0 and unloadSound does nothing.
void AudioCenter::awake() {
    if (inst && inst != this) {
        destroy();
        return;
    }
    inst = this;
    AndroidBridge& bridge = Sdk::android();
    if (!bridge.available() || PluginClass.empty())
        return;
    const std::vector<JavaValue> arguments{kStreams, bridge.currentActivity()};
    m_plugin = bridge.construct(PluginClass, arguments);
}

void AudioCenter::destroyed() {
    if (inst == this)
        inst = nullptr;
}

namespace {
// A result of another type, or none, counts as 0.
int intResult(const JavaValue& value) {
    const int* number = std::get_if<int>(&value);
    return number ? *number : 0;
}
} // namespace

// "click" is looked for at "Resources/Sounds/click.wav". The folder is fixed here, whatever
// vqSoundMng uses, and the extension is added even if the name already has one.
int AudioCenter::loadSound(std::string_view name) {
    if (!m_plugin)
        return 0;
    return intResult(
        m_plugin->call("loadSound", std::vector<JavaValue>{"Resources/Sounds/" + std::string(name) + ".wav"}));
}

int AudioCenter::playSound(int id) {
    return m_plugin ? intResult(m_plugin->call("playSound", std::vector<JavaValue>{id})) : 0;
}

int AudioCenter::playSound(int id, float volume) {
    return m_plugin ? intResult(m_plugin->call("playSound", std::vector<JavaValue>{id, volume})) : 0;
}

// The three forms differ only in the list of arguments they hand to the plug-in's playSound, so
// the order and types here have to match the Java method.
int AudioCenter::playSound(int id, float left, float right, int priority, int loop, float rate) {
    return m_plugin
               ? intResult(m_plugin->call("playSound", std::vector<JavaValue>{id, left, right, priority, loop, rate}))
               : 0;
}

void AudioCenter::unloadSound(int id) {
    if (m_plugin)
        m_plugin->call("unloadSound", std::vector<JavaValue>{id});
}

} // namespace tw
