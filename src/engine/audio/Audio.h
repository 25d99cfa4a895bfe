#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tw {

/// A short sound, decoded whole into memory: WAV, MP3 or Ogg.
class SoundClip {
public:
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;
    const std::string& name() const { return m_name; }
    /// Seconds; 0 when there is no audio device (the clip then plays as silence).
    float duration() const { return m_duration; }

private:
    friend class Audio;
    SoundClip() = default;
    std::string m_name;
    float m_duration = 0;
    void* m_chunk = nullptr;
};

/// A music track, streamed from its file while it plays.
class MusicTrack {
public:
    ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;
    const std::string& name() const { return m_name; }

private:
    friend class Audio;
    MusicTrack() = default;
    std::string m_name;
    void* m_music = nullptr;
};

/// Sound effects and one music track. Without an audio device everything still works and is silent: loads give
/// clips, plays succeed, the music's state is kept.
class Audio {
public:
    /// Effects that can sound at once; a play beyond them stops the oldest.
    static constexpr int kChannels = 24;

    /// Opens the audio device; false (and silence from then on) when there is none. Called once at start; the
    /// other operations open it on first use.
    static bool open();
    static void close();
    static bool hasDevice();

    /// A clip from a resource path ("Sound/click.wav"). Nothing, with one log line naming it, when it is missing or
    /// cannot be decoded.
    static std::shared_ptr<SoundClip> loadSound(std::string_view resource);
    /// A clip from bytes in memory, such as a download.
    static std::shared_ptr<SoundClip> loadSoundFromMemory(std::string_view name, std::string_view bytes);
    /// Plays the clip once at `volume` (0 to 1, times the effects volume). Several may overlap. Returns the
    /// channel, or -1 when effects are muted or nothing could play (silently playing counts as playing).
    static int play(const std::shared_ptr<SoundClip>& clip, float volume = 1);
    static void stopSounds();
    /// The effects volume, 0 to 1.
    static float soundVolume();
    static void setSoundVolume(float volume);
    static void setSoundsMuted(bool muted);
    static bool soundsMuted();

    static std::shared_ptr<MusicTrack> loadMusic(std::string_view resource);
    /// Stops the current track and starts this one, fading in over `fadeSeconds`.
    static void playMusic(const std::shared_ptr<MusicTrack>& track, bool loop = true, float fadeSeconds = 0);
    /// Stops the music, fading out over `fadeSeconds`.
    static void stopMusic(float fadeSeconds = 0);
    static void pauseMusic();
    static void resumeMusic();
    /// A track is started and not stopped; it may be paused.
    static bool isMusicPlaying();
    static bool isMusicPaused();
    static const std::shared_ptr<MusicTrack>& currentMusic();
    static float musicVolume();
    static void setMusicVolume(float volume);
    /// Muted music goes on playing, unheard.
    static void setMusicMuted(bool muted);
    static bool musicMuted();
};

} // namespace tw
