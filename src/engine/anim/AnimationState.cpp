/*
 * Plays animations on tracks and reports what happens to them through one ordered list. Starting,
 * ending and passing time append to m_happenings, and deliver later reads that list and runs the
 * callbacks, so the bookkeeping of a track is finished before outside code can change it. update
 * moves the clocks and queues, while apply reads the resulting times to pose a skeleton and
 * changes nothing in the state.
 */
#include "engine/anim/AnimationState.h"

#include "engine/core/Log.h"

#include <cmath>

namespace tw {

float TrackEntry::animationTime() const {
    const float length = animation->duration;
    // A loop of no length would make fmod return NaN.
    if (loop)
        return length > 0 ? std::fmod(trackTime, length) : 0;
    return std::min(trackTime, length);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}

// Gives the track, making it and those below it if needed; a negative index means track 0. Growing
// the vector invalidates references to tracks obtained earlier.
AnimationState::Track& AnimationState::trackAt(int index) {
    const auto at = static_cast<std::size_t>(std::max(0, index));
    if (m_tracks.size() <= at)
        m_tracks.resize(at + 1);
    return m_tracks[at];
}

AnimationState::EntryPtr AnimationState::current(int track) const {
    const auto at = static_cast<std::size_t>(std::max(0, track));
    return at < m_tracks.size() ? m_tracks[at].current : nullptr;
}

AnimationState::EntryPtr AnimationState::make(int track, const Animation& animation, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = &animation;
    entry->track = track;
    entry->loop = loop;
    return entry;
}

// Marks the entry as ended and queues its End. The m_ended flag makes a second call do nothing, so
// End is queued once per entry.
void AnimationState::finish(const EntryPtr& entry) {
    if (!entry || entry->m_ended)
        return;
    entry->m_ended = true;
    // Replaced by a callback: what it still had to tell, later in this delivery, no longer happens.
    if (m_delivering)
        std::erase_if(m_happenings, [&, index = std::size_t(0)](const Happening& happening) mutable {
            // Start is spared, so an entry replaced before its Start was told still reports Start
            // and then End.
            return index++ > m_delivered && happening.entry == entry && happening.what != What::Start;
        });
    m_happenings.push_back({entry, What::End});
}

void AnimationState::begin(Track& track, const EntryPtr& entry, float startTime) {
    EntryPtr previous = std::move(track.current);
    // The old entry's End is queued before the new entry's Start, and listeners hear them in that
    // order. With a mixing time above 0 the old entry lives on as the one faded from.
    if (previous) {
        finish(previous);
        entry->mixDuration = m_data->mix(previous->name(), entry->name());
        // Only one fade at a time: what the previous one faded from is dropped.
        previous->m_mixingFrom.reset();
        if (entry->mixDuration > 0)
            entry->m_mixingFrom = std::move(previous);
    }
    entry->trackTime = startTime;
    entry->m_started = true;
    track.current = entry;
    m_happenings.push_back({entry, What::Start});
}

AnimationState::EntryPtr AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    const int index = track;
    const Animation* animation = m_data->findAnimation(name);
    if (!animation) {
        log::missing("animation", m_data->name() + "/" + std::string(name));
        return nullptr;
    }
    Track& at = trackAt(index);
    at.queue.clear();
    EntryPtr entry = make(index, *animation, loop);
    begin(at, entry, 0);
    // Outside a callback, Start is told before this returns, so an onStart set on the returned
    // entry comes too late and the state's own listener hears it. Inside a callback, deliver
    // returns at once and the running delivery tells Start afterwards.
    deliver();
    return entry;
}

AnimationState::EntryPtr AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const int index = track;
    const Animation* animation = m_data->findAnimation(name);
    if (!animation) {
        log::missing("animation", m_data->name() + "/" + std::string(name));
        return nullptr;
    }
    Track& at = trackAt(index);
    EntryPtr entry = make(index, *animation, loop);
    const TrackEntry* last = !at.queue.empty() ? at.queue.back().get() : at.current.get();
    if (!last) {
        entry->m_delay = std::max(0.0f, delay);
    } else {
        // The delay is counted in the last entry's track time. After an animation of 2 seconds
        // with a mixing time of 0.2, a delay of 0 becomes 1.8, so the fade finishes as the old
        // animation does.
        if (delay <= 0)
            delay += last->duration() - m_data->mix(last->name(), name);
        entry->m_delay = std::max(0.0f, delay);
    }
    at.queue.push_back(entry);
    return entry;
}

void AnimationState::clearTrack(int track) {
    const int index = track;
    // Checked before trackAt, which would otherwise create the track just to clear it.
    if (static_cast<std::size_t>(std::max(0, index)) >= m_tracks.size())
        return;
    Track& at = trackAt(index);
    at.queue.clear();
    if (at.current) {
        at.current->m_mixingFrom.reset();
        finish(at.current);
        at.current.reset();
    }
    deliver();
}

void AnimationState::clearTracks() {
    // The size is read anew each round, since callbacks run by clearTrack may add tracks.
    for (std::size_t i = 0; i < m_tracks.size(); ++i)
        clearTrack(static_cast<int>(i));
}

void AnimationState::passTime(const EntryPtr& entry, float to) {
    const Animation& animation = *entry->animation;
    const float length = animation.duration;
    // Starts at -1, meaning that nothing has been passed yet. That lets the first call include
    // events at time 0; later calls leave out their lower bound, so an event on the border is not
    // told twice.
    const float from = entry->m_lastTime;
    if (to <= from)
        return;
    const Timeline* events = nullptr;
    for (const Timeline& timeline : animation.timelines)
        if (timeline.kind == Timeline::Kind::Event)
            events = &timeline;
    // Walk the loops crossed between the two times, with the events of each and a completion at each end.
    auto eventsBetween = [&](float low, float high, bool includeLow) {
        if (!events)
            return;
        for (const Timeline::Key& key : events->keys)
            if ((key.time > low || (includeLow && key.time >= low)) && key.time <= high)
                m_happenings.push_back({entry, What::Event, &key.event});
    };
    // Without length, the events at 0 and one completion are reported on the first call, even for
    // a loop. The walk below would never end here, as loopEnd would equal loopStart.
    if (length <= 0) {
        if (from < 0) {
            eventsBetween(0, 0, true);
            m_happenings.push_back({entry, What::Complete});
        }
        entry->m_lastTime = to;
        return;
    }
    if (!entry->loop) {
        const float start = std::max(from, 0.0f);
        // Once the end has been passed, later calls add no second completion.
        if (from < length) {
            eventsBetween(start, std::min(to, length), from < 0);
            if (to >= length)
                m_happenings.push_back({entry, What::Complete});
        }
        entry->m_lastTime = to;
        return;
    }
    // With a length of 1, going from 0.8 to 2.3 walks 0.8 to 1, 0 to 1 and 0 to 0.3, with two
    // completions. Landing exactly on an end also opens the next loop: its events at 0 are told
    // now, and the next call starts after them.
    double loopStart = from < 0 ? 0.0 : std::floor(from / length) * static_cast<double>(length);
    bool first = true;
    while (loopStart <= to) {
        const float low = first ? std::max(from, 0.0f) - static_cast<float>(loopStart) : 0.0f;
        const double loopEnd = loopStart + length;
        const float high = static_cast<float>(std::min(static_cast<double>(to), loopEnd) - loopStart);
        eventsBetween(low, high, !first || from < 0);
        if (to >= loopEnd)
            m_happenings.push_back({entry, What::Complete});
        loopStart = loopEnd;
        first = false;
    }
    entry->m_lastTime = to;
}

void AnimationState::update(float seconds) {
    const float step = seconds * timeScale;
    for (std::size_t index = 0; index < m_tracks.size(); ++index) {
        Track& at = m_tracks[index];
        if (!at.current) {
            // A first entry on an empty track waits out its delay.
            if (at.queue.empty())
                continue;
            EntryPtr waiting = at.queue.front();
            waiting->m_delay -= step * waiting->timeScale;
            if (waiting->m_delay > 0)
                continue;
            at.queue.pop_front();
            // The overshoot becomes the start time: a delay of 0.1 less a step of 0.25 leaves
            // -0.15, so the entry starts at 0.15.
            begin(at, waiting, -waiting->m_delay);
            passTime(waiting, waiting->trackTime);
            continue;
        }
        EntryPtr entry = at.current;
        entry->trackTime += step * entry->timeScale;
        // The entry being faded out keeps moving for its pose, but passTime is not called for it,
        // so it gives no more events or completions.
        if (EntryPtr from = entry->m_mixingFrom) {
            from->trackTime += step * from->timeScale;
            entry->m_mixTime += step * entry->timeScale;
            if (entry->m_mixTime >= entry->mixDuration)
                entry->m_mixingFrom.reset();
        }
        // The queue moves on once the current entry has played for the next one's delay.
        while (!at.queue.empty() && entry->trackTime >= at.queue.front()->m_delay) {
            EntryPtr next = at.queue.front();
            at.queue.pop_front();
            // The current entry reports events just up to the moment of the change. The time
            // beyond it goes to the next entry, converted between their time scales: 0.2 over at
            // scale 2 starts an entry of scale 1 at 0.1. A long step can pass several queued
            // entries in this loop.
            const float over = entry->trackTime - next->m_delay;
            passTime(entry, next->m_delay);
            begin(at, next, over * next->timeScale / std::max(entry->timeScale, 1e-6f));
            entry = next;
        }
        passTime(entry, entry->trackTime);
    }
    // Kept outside the loop: a callback may start an animation on a new track, and the resize
    // would leave `at` dangling.
    deliver();
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setBonesToSetupPose();
    for (const Track& at : m_tracks) {
        const EntryPtr& entry = at.current;
        if (!entry)
            continue;
        // During a fade the older animation is applied first and the newer laid over it by its
        // share: 0.05 seconds into a fade of 0.2 gives 0.25. Tracks go in rising order, so a
        // higher one is applied over the result of the lower ones.
        float alpha = 1;
        if (const EntryPtr& from = entry->m_mixingFrom) {
            applyAnimation(*from->animation, skeleton, from->trackTime, from->loop);
            alpha = entry->mixDuration > 0 ? std::min(1.0f, entry->m_mixTime / entry->mixDuration) : 1;
        }
        applyAnimation(*entry->animation, skeleton, entry->trackTime, entry->loop, alpha);
    }
    skeleton.updateWorld();
}

void AnimationState::deliver() {
    // A call from within a callback returns here; the outer loop reads the list's size each round
    // and reaches what was added.
    if (m_delivering)
        return;
    m_delivering = true;
    // Callbacks may start animations, which adds to the list as it is read.
    for (m_delivered = 0; m_delivered < m_happenings.size(); ++m_delivered) {
        // A copy, because callbacks can grow or shrink the vector. Its shared pointer also keeps
        // the entry alive while its callbacks run.
        const Happening happening = m_happenings[m_delivered];
        TrackEntry& entry = *happening.entry;
        // Each callback runs as a copy: it may replace or clear itself.
        const auto tell = [&](const auto& call, const char* what, const auto&... extra) {
            if (const auto running = call)
                guarded(what, [&] { running(entry, extra...); });
        };
        switch (happening.what) {
        case What::Start:
            tell(entry.onStart, "animation start");
            tell(onStart, "animation start");
            break;
        case What::Complete:
            tell(entry.onComplete, "animation completion");
            tell(onComplete, "animation completion");
            break;
        case What::Event:
            tell(entry.onEvent, "animation event", *happening.event);
            tell(onEvent, "animation event", *happening.event);
            break;
        case What::End:
            tell(entry.onEnd, "animation end");
            tell(onEnd, "animation end");
            // Nothing more comes to an ended entry: let go of what its callbacks hold.
            entry.onStart = entry.onEnd = entry.onComplete = nullptr;
            entry.onEvent = nullptr;
            break;
        }
    }
    m_happenings.clear();
    m_delivering = false;
}

} // namespace tw
