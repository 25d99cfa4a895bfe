#pragma once

#include "engine/anim/Skeleton.h"

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace tw {

class AnimationState;

/// One animation played on a track: made by `AnimationState::setAnimation` or `addAnimation`. Its callbacks run
/// before the state's own listeners, after the state's update, so that they may start other animations.
struct TrackEntry {
    const Animation* animation = nullptr;
    int track = 0;
    bool loop = false;
    /// Multiplies the state's time scale for this entry.
    float timeScale = 1;
    /// Seconds it has played, in its own time.
    float trackTime = 0;
    /// Seconds of cross-fade from the entry before it.
    float mixDuration = 0;

    std::function<void(TrackEntry&)> onStart;
    /// It stopped being played: replaced, cleared, or followed by the next one.
    std::function<void(TrackEntry&)> onEnd;
    /// A loop ended, or the animation reached its end.
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&, const EventData&)> onEvent;

    const std::string& name() const { return animation->name; }
    float duration() const { return animation->duration; }
    /// Where in the animation it is: the track time, wrapped for a loop, held at the end otherwise.
    float animationTime() const;
    /// A single play has reached its end (a loop never does).
    bool isComplete() const { return !loop && trackTime >= animation->duration; }
    bool ended() const { return m_ended; }

private:
    friend class AnimationState;
    /// For a queued entry: seconds of the entry before it after which it starts.
    float m_delay = 0;
    float m_lastTime = -1;
    float m_mixTime = 0;
    std::shared_ptr<TrackEntry> m_mixingFrom;
    bool m_started = false;
    bool m_ended = false;
};

/// Plays a figure's animations on numbered tracks: a higher track is laid over the lower ones. Each track plays one
/// entry at a time, with a queue behind it, and fades between them over the figure's mixing times.
class AnimationState {
public:
    using EntryPtr = std::shared_ptr<TrackEntry>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    /// Replaces what the track plays and empties its queue. Null, and a logged line, for an unknown name.
    EntryPtr setAnimation(int track, std::string_view name, bool loop);
    /// Plays it after the track's last entry: `delay` seconds after that one started or, when `delay` is 0 or less,
    /// that much after the end of its animation (less the mixing time). On an empty track it starts after `delay`.
    EntryPtr addAnimation(int track, std::string_view name, bool loop, float delay = 0);
    /// Ends what the track plays and drops its queue; the pose stays where it was.
    void clearTrack(int track);
    void clearTracks();
    /// The entry a track plays now, or null.
    EntryPtr current(int track) const;

    /// Advances every track by `seconds` times the time scale, and runs the callbacks of what happened.
    void update(float seconds);
    /// Poses the skeleton as the tracks stand, its world transforms too.
    void apply(Skeleton& skeleton) const;

    float timeScale = 1;
    /// The state's own listeners, told after each entry's callbacks.
    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onEnd;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&, const EventData&)> onEvent;

private:
    struct Track {
        EntryPtr current;
        std::deque<EntryPtr> queue;
    };
    enum class What { Start, End, Complete, Event };
    struct Happening {
        EntryPtr entry;
        What what;
        const EventData* event = nullptr;
    };

    Track& trackAt(int index);
    EntryPtr make(int track, const Animation& animation, bool loop);
    /// Makes `entry` the track's current one, fading from the one before.
    void begin(Track& track, const EntryPtr& entry, float startTime);
    void finish(const EntryPtr& entry);
    /// Queues the events and completions between the entry's last time and `to`.
    void passTime(const EntryPtr& entry, float to);
    void deliver();

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Track> m_tracks;
    std::vector<Happening> m_happenings;
    bool m_delivering = false;
    /// The happening being delivered.
    std::size_t m_delivered = 0;
};

} // namespace tw
