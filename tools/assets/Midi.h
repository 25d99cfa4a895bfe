#pragma once

#include "Files.h"

#include <cstdint>

namespace tw::assets {

/// A standard MIDI file, enough of it to play a tune several times over.
class Midi {
public:
    /// Reads the bytes of a file; `file` names it in errors.
    static Midi parse(std::string_view bytes, const Path& file);
    std::string bytes() const;

    /// The length of one pass: the longest track, rounded to whole bars of the first time signature, since a
    /// converter may end tracks a few ticks apart.
    uint32_t passTicks() const;
    /// The tick of the last event, the end of a track included.
    uint32_t endTick() const;
    uint32_t barTicks() const;
    /// Seconds from the start to `tick`, through the tempo changes.
    double secondsAt(uint32_t tick) const;

    /// The same tune played `count` times without a break: every note, controller and tempo change again
    /// one pass later.
    Midi repeated(int count) const;

private:
    struct Event {
        uint32_t tick;
        std::string bytes; ///< with its status byte, and with a meta or system event's length
        bool isMeta(uint8_t type) const;
    };
    using Track = std::vector<Event>;

    uint16_t m_format = 1;
    uint16_t m_division = 0;
    std::vector<Track> m_tracks;
};

} // namespace tw::assets
