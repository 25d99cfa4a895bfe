/*
 * Plays a scene's sounds by id, giving each play its own child object so that it can be delayed,
 * looped and stopped by itself. Play finds the sound info, checks its switch and puts a
 * SoundSource on a new child, which starts the audio when its time comes. The manager's update
 * then removes one-shot plays that have ended, while looping ones stay until a Stop. Both lists
 * keep pointers into soundInfos, so that vector must not be changed while entries are listed.
 * LoadSave only sets the switches, so it must run before start to decide what begins there.
 */
#include "minigames/common/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"

namespace tw::minigame {
namespace {

/// One play of a sound info: starts after its delay, and tells when it has ended.
class SoundSource final : public Component {
public:
    std::shared_ptr<SoundClip> clip;
    std::shared_ptr<MusicTrack> music;
    float volume = 1;
    bool loop = false;
    double startAt = 0;

    // A play still waiting for its delay counts as playing, or the manager would remove it
    // unheard. Asked at time 10 with a delay of 2 and a clip lasting 0.5, it starts in the first
    // update at 12 or later and ends 0.5 after that.
    bool isPlaying() const { return !m_started || loop || Time::unscaledTime() < m_endAt; }

protected:
    void update() override {
        if (Time::unscaledTime() < startAt)
            return;
        if (music) {
            if (!m_started)
                Audio::playMusic(music, loop);
            m_started = true;
            // The end is put far out, so a music entry stays listed until it is stopped, even when
            // it does not loop.
            m_endAt = startAt + 1e9;
            return;
        }
        // Effects have no loop of their own: a looping one starts again when its play has ended.
        if (!m_started || (loop && Time::unscaledTime() >= m_endAt)) {
            if (clip)
                Audio::play(clip, volume);
            m_started = true;
            // Without a clip the play lasts 0, so a one-shot entry is soon dropped instead of
            // staying listed.
            m_endAt = Time::unscaledTime() + (clip ? clip->duration() : 0);
        }
    }
    // Checks the current track first, so removing an old entry does not cut off music that has
    // since replaced it.
    void destroyed() override {
        if (music && m_started && Audio::currentMusic() == music)
            Audio::stopMusic();
    }

private:
    bool m_started = false;
    double m_endAt = 0;
};

} // namespace

void SoundManagerBase::Play(const std::string& id, bool loop, float playDelay) {
    // Asked before anything else, so an id taken elsewhere needs no sound info here and is not
    // held back by the switches.
    if (PlayElsewhere(id))
        return;
    const SoundInfo* info = nullptr;
    for (const SoundInfo& one : soundInfos)
        if (one.id == id) {
            info = &one;
            break;
        }
    if (!info) {
        log::error("[SoundManager] There is no Sound Info with the given id: {}", id);
        return;
    }
    if (!IsTypeOn(info->type))
        return;
    Object& holder = Object::create("sound_" + id, &object());
    auto& source = holder.add<SoundSource>();
    if (info->type == SoundType::Music)
        source.music = Audio::loadMusic("Sounds/" + info->clip + ".mp3");
    else
        source.clip = Audio::loadSound("Sounds/" + info->clip + ".wav");
    source.volume = info->clipVolume;
    source.loop = loop;
    source.startAt = Time::unscaledTime() + (playDelay > 0 ? playDelay : 0);
    (loop ? m_looping : m_playing).push_back({info, holder.handle()});
}

void SoundManagerBase::StopAll(const std::function<bool(const SoundInfo&)>& matches, std::vector<Playing>& list) {
    // Runs from the back, so erasing an entry does not shift those still to be visited.
    for (std::size_t i = list.size(); i-- > 0;)
        if (matches(*list[i].info)) {
            if (Object* holder = list[i].object.get())
                holder->destroy();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

void SoundManagerBase::Stop(const std::string& id) {
    const auto matches = [&](const SoundInfo& info) { return info.id == id; };
    StopAll(matches, m_playing);
    StopAll(matches, m_looping);
}

void SoundManagerBase::Stop(SoundType type) {
    const auto matches = [&](const SoundInfo& info) { return info.type == type; };
    StopAll(matches, m_playing);
    StopAll(matches, m_looping);
}

void SoundManagerBase::SetSoundTypeOnOff(SoundType type, bool isOn) {
    bool& flag = type == SoundType::Music ? IsMusicOn : IsSoundEffectsOn;
    // Without this return, switching on a type that is already on would start its looping sounds a
    // second time.
    if (flag == isOn)
        return;
    // The flag changes before PlayAtStart, because Play asks IsTypeOn, which reads it by default.
    flag = isOn;
    if (isOn)
        PlayAtStart(type);
    else
        Stop(type);
}

void SoundManagerBase::PlayAtStart(SoundType type) {
    for (const SoundInfo& info : soundInfos)
        if (info.type == type && info.playAndLoopOnStart)
            Play(info.id, true, 0);
}

Json SoundManagerBase::Save() {
    Json node = Json::object();
    node[MusicKey()] = IsMusicOn;
    node[EffectsKey()] = IsSoundEffectsOn;
    return node;
}

bool SoundManagerBase::LoadSave(const Json& node) {
    if (!node.isObject())
        return false;
    IsMusicOn = node[MusicKey()].asBool();
    IsSoundEffectsOn = node[EffectsKey()].asBool();
    return true;
}

bool SoundManagerBase::IsTypeOn(SoundType type) const {
    return type == SoundType::Music ? IsMusicOn : IsSoundEffectsOn;
}

void SoundManagerBase::start() {
    for (const SoundInfo& info : soundInfos)
        if (info.playAndLoopOnStart)
            Play(info.id, true, 0);
}

void SoundManagerBase::update() {
    for (std::size_t i = 0; i < m_playing.size();) {
        Object* holder = m_playing[i].object.get();
        auto* source = holder ? holder->get<SoundSource>() : nullptr;
        // An entry whose object is already gone is dropped too. The index moves on only when
        // nothing was erased, since erasing brings the next entry to the same place.
        if (!source || !source->isPlaying()) {
            if (holder)
                holder->destroy();
            m_playing.erase(m_playing.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void ButtonSoundBase::awake() {
    if (auto* button = get<Button>())
        button->onClick.add([this] { PlaySound(); });
}

void ButtonSoundBase::PlaySound() {
    // The manager is asked for at each click, so it may be registered after this button awakes;
    // with none, the click is silent.
    if (SoundManagerBase* manager = Manager())
        manager->Play(soundId, false, 0);
}

} // namespace tw::minigame
