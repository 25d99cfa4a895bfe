/*
 * Turns a standard MIDI file into tracks of events, measures the tune in ticks, bars and seconds,
 * and writes it out again. Parsing goes through a bounds-checked cursor and changes the file's
 * time steps into ticks from the start, so that events can be shifted and sorted; writing changes
 * them back into steps. Each event keeps its bytes as the file needs them, with a left-out status
 * byte filled in. Measuring and writing rely on every track being in tick order.
 */
#include "Midi.h"

#include <algorithm>
#include <cmath>

namespace tw::assets {
namespace {

constexpr uint8_t kMeta = 0xFF;
constexpr uint8_t kSystem = 0xF0;
constexpr uint8_t kEscape = 0xF7;
constexpr uint8_t kEndOfTrack = 0x2F;
constexpr uint8_t kTempo = 0x51;
constexpr uint8_t kTimeSignature = 0x58;
constexpr double kDefaultMicrosecondsPerQuarter = 500000;

// A cursor that cannot pass the end of its view, since each read goes through `need` first. It
// owns neither the bytes nor the path, so both must outlive it.
struct Reader {
    std::string_view bytes;
    size_t at = 0;
    const Path& file;

    void need(size_t count) const {
        if (at + count > bytes.size())
            throw AssetError(file, "the MIDI file ends early");
    }
    uint8_t byte() {
        need(1);
        return static_cast<uint8_t>(bytes[at++]);
    }
    uint32_t big(int size) {
        uint32_t value = 0;
        for (int index = 0; index < size; ++index)
            value = (value << 8) | byte();
        return value;
    }
    // Seven bits a byte, highest first; a set top bit says that another byte follows. 83 60 gives
    // 3 * 128 + 96 = 480. A fourth byte with that bit set is an error.
    uint32_t variable() {
        uint32_t value = 0;
        for (int index = 0; index < 4; ++index) {
            const uint8_t next = byte();
            value = (value << 7) | (next & 0x7F);
            if ((next & 0x80) == 0)
                return value;
        }
        throw AssetError(file, "the MIDI file holds a malformed length");
    }
    std::string_view take(size_t count) {
        need(count);
        const std::string_view taken = bytes.substr(at, count);
        at += count;
        return taken;
    }
};

void appendBig(std::string& out, uint32_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Collects groups of seven bits lowest first, then appends them backwards: 480 gives 60, then 83,
// and is written 83 60. The first group stands outside the loop so that 0 still gives one byte.
void appendVariable(std::string& out, uint32_t value) {
    std::string reversed(1, static_cast<char>(value & 0x7F));
    while ((value >>= 7) != 0)
        reversed.push_back(static_cast<char>(0x80 | (value & 0x7F)));
    out.append(reversed.rbegin(), reversed.rend());
}

int channelDataBytes(uint8_t status) {
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

} // namespace

bool Midi::Event::isMeta(uint8_t type) const {
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == kMeta && static_cast<uint8_t>(bytes[1]) == type;
}

Midi Midi::parse(std::string_view bytes, const Path& file) {
    Reader in{.bytes = bytes, .file = file};
    if (in.take(4) != "MThd")
        throw AssetError(file, "is not a MIDI file");
    const uint32_t headerSize = in.big(4);
    Midi midi;
    midi.m_format = static_cast<uint16_t>(in.big(2));
    const uint32_t trackCount = in.big(2);
    midi.m_division = static_cast<uint16_t>(in.big(2));
    // A set top bit means time in fractions of a second, and a division of 0 would give bars of no
    // ticks, by which `passTicks` divides.
    if (midi.m_division == 0 || (midi.m_division & 0x8000) != 0)
        throw AssetError(file, "the MIDI file does not count time in ticks a quarter note");
    in.take(headerSize - 6);

    for (uint32_t number = 0; number < trackCount; ++number) {
        const std::string_view id = in.take(4);
        const uint32_t size = in.big(4);
        // The chunk gets a cursor of its own, so that an event cannot run over into the next
        // chunk.
        Reader track{.bytes = in.take(size), .file = file};
        if (id != "MTrk")
            continue;
        Track& events = midi.m_tracks.emplace_back();
        uint32_t tick = 0;
        uint8_t running = 0;
        while (track.at < track.bytes.size()) {
            tick += track.variable();
            const size_t start = track.at;
            uint8_t status = track.byte();
            std::string event;
            if (status == kMeta) {
                track.byte();
                track.take(track.variable());
                event = track.bytes.substr(start, track.at - start);
            } else if (status == kSystem || status == kEscape) {
                track.take(track.variable());
                event = track.bytes.substr(start, track.at - start);
            } else {
                // A data byte where a status should be repeats the last channel status. After 90
                // 3C 40, the bytes 3E 40 are read as 90 3E 40, once the cursor has stepped back
                // onto 3E.
                if ((status & 0x80) == 0) {
                    if (running == 0)
                        throw AssetError(file, "the MIDI file uses running status before any status");
                    --track.at;
                    status = running;
                }
                running = status;
                event = std::string(1, static_cast<char>(status));
                event += track.take(static_cast<size_t>(channelDataBytes(status)));
            }
            events.push_back({tick, std::move(event)});
        }
    }
    return midi;
}

std::string Midi::bytes() const {
    std::string out = "MThd";
    appendBig(out, 6, 4);
    appendBig(out, m_format, 2);
    appendBig(out, static_cast<uint32_t>(m_tracks.size()), 2);
    appendBig(out, m_division, 2);
    for (const Track& track : m_tracks) {
        std::string body;
        uint32_t tick = 0;
        for (const Event& event : track) {
            appendVariable(body, event.tick - tick);
            tick = event.tick;
            body += event.bytes;
        }
        out += "MTrk";
        appendBig(out, static_cast<uint32_t>(body.size()), 4);
        out += body;
    }
    return out;
}

uint32_t Midi::endTick() const {
    uint32_t last = 0;
    for (const Track& track : m_tracks)
        if (!track.empty())
            last = std::max(last, track.back().tick);
    return last;
}

// Looks in track order, then event order. For 6/8 at 480 ticks a quarter the bar is 6 * 4 * 480 >>
// 3 = 1440 ticks; without a usable signature it is 4/4, so 1920.
uint32_t Midi::barTicks() const {
    for (const Track& track : m_tracks)
        for (const Event& event : track)
            if (event.isMeta(kTimeSignature) && event.bytes.size() >= 5) {
                // Meta, type, length, numerator, then the denominator as a power of two.
                const auto numerator = static_cast<uint8_t>(event.bytes[3]);
                const auto denominatorPower = static_cast<uint8_t>(event.bytes[4]);
                if (const uint32_t bar = (numerator * 4U * m_division) >> denominatorPower; bar > 0)
                    return bar;
            }
    return 4U * m_division;
}

uint32_t Midi::passTicks() const {
    const uint32_t bar = barTicks();
    // With bars of 1920 ticks, an end at 15340 is 7.99 bars and gives 8 * 1920 = 15360. An empty
    // tune still counts as one bar.
    return std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(double(endTick()) / bar))) * bar;
}

double Midi::secondsAt(uint32_t tick) const {
    std::vector<std::pair<uint32_t, double>> tempos;
    for (const Track& track : m_tracks)
        for (const Event& event : track)
            if (event.isMeta(kTempo) && event.bytes.size() >= 6) {
                const auto* data = reinterpret_cast<const uint8_t*>(event.bytes.data()) + 3;
                tempos.emplace_back(event.tick, static_cast<double>((data[0] << 16) | (data[1] << 8) | data[2]));
            }
    // Tempo changes may lie in several tracks. The sort is stable, so of two at one tick the one
    // collected last takes effect.
    std::ranges::stable_sort(tempos, {}, &std::pair<uint32_t, double>::first);
    double seconds = 0;
    uint32_t from = 0;
    double microsecondsPerQuarter = kDefaultMicrosecondsPerQuarter;
    for (const auto& [at, tempo] : tempos) {
        if (at >= tick)
            break;
        seconds += (at - from) * microsecondsPerQuarter / 1e6 / m_division;
        from = at;
        microsecondsPerQuarter = tempo;
    }
    return seconds + ((tick - from) * microsecondsPerQuarter / 1e6 / m_division);
}

Midi Midi::repeated(int count) const {
    const uint32_t pass = passTicks();
    Midi result = *this;
    for (Track& track : result.m_tracks) {
        const Track original = track;
        track.clear();
        for (int copy = 0; copy < count; ++copy)
            for (const Event& event : original) {
                const bool isChannelEvent = (static_cast<uint8_t>(event.bytes[0]) & 0xF0) != 0xF0;
                // End marks are dropped here and one is added below, since a track ends at its
                // first. Names, time signatures and the like are kept from the first pass only.
                if (event.isMeta(kEndOfTrack) || (copy > 0 && !isChannelEvent && !event.isMeta(kTempo)))
                    continue;
                track.push_back({event.tick + (static_cast<uint32_t>(copy) * pass), event.bytes});
            }
        // An event at or past the pass length lands among those of the next copy. Stability keeps
        // the earlier copy first at equal ticks, so a note's end at the seam comes before its new
        // start.
        std::ranges::stable_sort(track, {}, &Event::tick);
        const uint32_t end = std::max(static_cast<uint32_t>(count) * pass, track.empty() ? 0 : track.back().tick);
        track.push_back({end, std::string{static_cast<char>(kMeta), static_cast<char>(kEndOfTrack), '\0'}});
    }
    return result;
}

} // namespace tw::assets
