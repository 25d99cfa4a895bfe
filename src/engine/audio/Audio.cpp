/*
 * Plays sound effects and one music track through SDL_mixer, with one process-wide State behind
 * the static methods. Loading or playing opens the device on first use; a failed attempt is
 * remembered, and clips and tracks loaded after it carry no mixer data. Volumes and mutes are
 * stored in State and pushed to the mixer by applyChannelVolume and applyMusicVolume. close()
 * resets the state, so a later open() tries the device again.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace tw {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
/// Samples a buffer: about 23 ms at the sample rate, short enough for effects to feel immediate.
constexpr int kBufferSamples = 1024;

struct State {
    bool tried = false;
    bool device = false;
    int format = AUDIO_S16SYS;
    int frequency = kSampleRate;
    int channels = kOutputChannels;
    float soundVolume = 1;
    float musicVolume = 1;
    bool soundsMuted = false;
    bool musicMuted = false;
    std::shared_ptr<MusicTrack> music;
    bool musicStarted = false;
    bool musicPaused = false;
    /// The volume each channel was asked to play at, before the effects volume.
    std::array<float, Audio::kChannels> channelVolume{};
};

State& state() {
    static State instance;
    return instance;
}

// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 gives 64. Values outside the
// range are clamped first.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void applyChannelVolume(int channel) {
    const State& s = state();
    // The range check also guards the index into channelVolume. A clip asked for at 0.5 with
    // effects at 0.5 gets 0.25, which is 32 of 128.
    if (channel >= 0 && channel < Audio::kChannels)
        Mix_Volume(channel, s.soundsMuted ? 0 : mixerVolume(s.channelVolume[channel] * s.soundVolume));
}

void applyMusicVolume() {
    const State& s = state();
    if (s.device)
        Mix_VolumeMusic(s.musicMuted ? 0 : mixerVolume(s.musicVolume));
}

// Samples are already in the device's format, so bytes divided by bytes a second gives the
// duration: 44100 Hz, 2 channels and 16 bits make 176400 a second, and a chunk of 88200 bytes
// lasts 0.5 s.
float chunkSeconds(const Mix_Chunk* chunk) {
    const State& s = state();
    const int bytesPerSample = SDL_AUDIO_BITSIZE(s.format) / 8;
    const double bytesPerSecond = static_cast<double>(s.frequency) * s.channels * bytesPerSample;
    return bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0;
}

} // namespace

SoundClip::~SoundClip() {
    // Only memory: safe after the device has closed.
    if (m_chunk)
        Mix_FreeChunk(static_cast<Mix_Chunk*>(m_chunk));
}

MusicTrack::~MusicTrack() {
    // A decoder may be unloaded once the device has closed: then the track is left to the end of the program.
    if (m_music && state().device)
        Mix_FreeMusic(static_cast<Mix_Music*>(m_music));
}

bool Audio::open() {
    State& s = state();
    if (s.tried)
        return s.device;
    // Set before the attempt, so a failure holds until close() and later calls return without
    // trying, or logging, again.
    s.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info("No audio device ({}): the game is silent", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferSamples) != 0) {
        log::info("No audio device ({}): the game is silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer may run at other values than those asked for, and chunkSeconds depends on the real
    // ones.
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&s.frequency, &format, &s.channels);
    s.format = format;
    Mix_AllocateChannels(kChannels);
    s.device = true;
    // A music volume or mute set before the device opened was only stored; it reaches the mixer
    // here.
    applyMusicVolume();
    return true;
}

void Audio::close() {
    State& s = state();
    if (s.device) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // The current track goes before the device: its decoder is still there.
        s.music.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Volumes and mutes return to their defaults too, and the next open() makes a new attempt. The
    // device flag may only be cleared after the track is released, because ~MusicTrack reads it.
    s = State();
}

bool Audio::hasDevice() {
    return open();
}

// The path is looked up before the device is opened, so a missing resource gives nothing even
// without one. In that silent case the file is not decoded, and the clip has a duration of 0.
std::shared_ptr<SoundClip> Audio::loadSound(std::string_view resource) {
    const auto path = Resources::find(resource);
    if (!path) {
        log::missing("sound", resource);
        return nullptr;
    }
    std::shared_ptr<SoundClip> clip(new SoundClip);
    clip->m_name = std::string(resource);
    if (!open())
        return clip;
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) {
        log::error("Damaged sound {}: {}", path->string(), Mix_GetError());
        return nullptr;
    }
    clip->m_chunk = chunk;
    clip->m_duration = chunkSeconds(chunk);
    return clip;
}

std::shared_ptr<SoundClip> Audio::loadSoundFromMemory(std::string_view name, std::string_view bytes) {
    std::shared_ptr<SoundClip> clip(new SoundClip);
    clip->m_name = std::string(name);
    if (!open())
        return clip;
    // The stream reads the caller's bytes in place; they only have to outlive this call, because
    // the chunk is decoded whole. The 1 makes the mixer close the stream, on failure too.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        log::error("Damaged sound {}: {}", name, Mix_GetError());
        return nullptr;
    }
    clip->m_chunk = chunk;
    clip->m_duration = chunkSeconds(chunk);
    return clip;
}

int Audio::play(const std::shared_ptr<SoundClip>& clip, float volume) {
    State& s = state();
    // Muted effects are not started at all, so unmuting does not bring them back.
    if (!clip || s.soundsMuted)
        return -1;
    if (!open() || !clip->m_chunk)
        return 0;
    auto* chunk = static_cast<Mix_Chunk*>(clip->m_chunk);
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        // Every channel is busy: the oldest effect gives way.
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(oldest, chunk, 0);
        }
    }
    if (channel < 0) {
        log::debug("Sound {} not played: {}", clip->m_name, Mix_GetError());
        return -1;
    }
    // Kept as asked, before the effects volume, so that setSoundVolume can recompute the channel
    // later.
    if (channel < kChannels)
        s.channelVolume[channel] = volume;
    applyChannelVolume(channel);
    return channel;
}

void Audio::stopSounds() {
    if (state().device)
        Mix_HaltChannel(-1);
}

float Audio::soundVolume() {
    return state().soundVolume;
}

void Audio::setSoundVolume(float volume) {
    State& s = state();
    s.soundVolume = std::clamp(volume, 0.0f, 1.0f);
    if (s.device)
        for (int channel = 0; channel < kChannels; ++channel)
            applyChannelVolume(channel);
}

void Audio::setSoundsMuted(bool muted) {
    State& s = state();
    s.soundsMuted = muted;
    if (s.device)
        for (int channel = 0; channel < kChannels; ++channel)
            applyChannelVolume(channel);
}

bool Audio::soundsMuted() {
    return state().soundsMuted;
}

std::shared_ptr<MusicTrack> Audio::loadMusic(std::string_view resource) {
    const auto path = Resources::find(resource);
    if (!path) {
        log::missing("sound", resource);
        return nullptr;
    }
    std::shared_ptr<MusicTrack> track(new MusicTrack);
    track->m_name = std::string(resource);
    if (!open())
        return track;
    Mix_Music* music = Mix_LoadMUS(path->c_str());
    if (!music) {
        log::error("Damaged music {}: {}", path->string(), Mix_GetError());
        return nullptr;
    }
    track->m_music = music;
    return track;
}

void Audio::playMusic(const std::shared_ptr<MusicTrack>& track, bool loop, float fadeSeconds) {
    State& s = state();
    if (!track)
        return;
    // Halting comes before s.music is replaced, since that assignment may free the old track. It
    // also ends a fade-out still under way, which the mixer would otherwise wait for.
    if (open())
        Mix_HaltMusic();
    s.music = track;
    s.musicStarted = true;
    s.musicPaused = false;
    if (!s.device || !track->m_music)
        return;
    applyMusicVolume();
    auto* music = static_cast<Mix_Music*>(track->m_music);
    // For music the mixer counts plays, with -1 for endless, so 1 means once; for effects it
    // counts repeats, so play() passes 0.
    const int loops = loop ? -1 : 1;
    const int result = fadeSeconds > 0 ? Mix_FadeInMusic(music, loops, static_cast<int>(fadeSeconds * 1000))
                                       : Mix_PlayMusic(music, loops);
    if (result != 0)
        log::warning("Music {} not played: {}", track->m_name, Mix_GetError());
}

void Audio::stopMusic(float fadeSeconds) {
    State& s = state();
    if (s.device) {
        // A paused track is halted at once, because its fade would not advance.
        if (fadeSeconds > 0 && Mix_PlayingMusic() && !Mix_PausedMusic())
            Mix_FadeOutMusic(static_cast<int>(fadeSeconds * 1000));
        else
            Mix_HaltMusic();
    }
    // The fading track keeps its decoder until the mixer lets go of it; it is freed with the next track.
    if (!s.device || fadeSeconds <= 0)
        s.music.reset();
    s.musicStarted = false;
    s.musicPaused = false;
}

void Audio::pauseMusic() {
    State& s = state();
    if (!s.musicStarted)
        return;
    s.musicPaused = true;
    if (s.device)
        Mix_PauseMusic();
}

void Audio::resumeMusic() {
    State& s = state();
    if (!s.musicStarted)
        return;
    s.musicPaused = false;
    if (s.device)
        Mix_ResumeMusic();
}

// Without a device or a decoder there is no way to see a track end, so it counts as playing until
// stopMusic(), looped or not.
bool Audio::isMusicPlaying() {
    const State& s = state();
    if (!s.musicStarted)
        return false;
    // A track that was not looped ends by itself.
    return !s.device || !s.music || !s.music->m_music || s.musicPaused || Mix_PlayingMusic();
}

bool Audio::isMusicPaused() {
    return state().musicStarted && state().musicPaused;
}

// A track fading out may still be held in State, but musicStarted is already false, so callers get
// the empty pointer. Otherwise the result refers to the live member and changes with the next
// playMusic(); copy it to keep a track.
const std::shared_ptr<MusicTrack>& Audio::currentMusic() {
    static const std::shared_ptr<MusicTrack> kNone;
    const State& s = state();
    return s.musicStarted ? s.music : kNone;
}

float Audio::musicVolume() {
    return state().musicVolume;
}

void Audio::setMusicVolume(float volume) {
    state().musicVolume = std::clamp(volume, 0.0f, 1.0f);
    applyMusicVolume();
}

void Audio::setMusicMuted(bool muted) {
    state().musicMuted = muted;
    applyMusicVolume();
}

bool Audio::musicMuted() {
    return state().musicMuted;
}

} // namespace tw
