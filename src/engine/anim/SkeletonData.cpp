/*
 * Turns the line-based text of a figure into constant SkeletonData and answers lookups by name on
 * it. SkeletonData::load caches by resource name and passes the text to parse, which runs a
 * SkeletonReader over it; readLine sends each line to a method chosen by its first word. Bones and
 * slots come before skins and animations, because later lines refer to them by index. One skin or
 * one animation is open at a time, and finishAnimation has to close an animation before the next
 * block starts or the reading ends. A fault drops the whole figure and gives null.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace tw {

float KeyCurve::at(float fraction) const {
    switch (kind) {
    case Kind::Linear: return fraction;
    // Holds the key's value for the whole span; the jump comes with the next key.
    case Kind::Stepped: return fraction >= 1 ? 1.0f : 0.0f;
    case Kind::Bezier: break;
    }
    // Find the curve parameter whose time is `fraction` by bisection (time rises monotonically for control points
    // inside 0 to 1), then read its progress.
    auto coordinate = [](float u, float p1, float p2) {
        // One coordinate of a cubic Bezier whose ends are fixed at 0 and 1, so only the two inner
        // control points are passed in.
        const float v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    float low = 0, high = 1, u = fraction;
    // 24 halvings narrow the parameter to about 0.00000006. With the points (1, 0) and (1, 0), a
    // fraction of 0.875 is reached at parameter 0.5, where the progress is 0.125.
    for (int i = 0; i < 24; ++i) {
        u = (low + high) / 2;
        if (coordinate(u, x1, x2) < fraction)
            low = u;
        else
            high = u;
    }
    return coordinate(u, y1, y2);
}

void Skin::add(int slot, RegionAttachment attachment) {
    auto& names = m_entries[slot];
    // The key is copied out first, because the attachment that holds the name is moved in the same
    // call.
    std::string key = attachment.name;
    // A second attachment of the same slot and name replaces the first and is not counted again.
    // Combined skins rest on this: the later skin wins.
    if (names.insert_or_assign(std::move(key), std::move(attachment)).second)
        ++m_count;
}

// Looks the slot up without creating an entry for it. The pointer goes into this skin and is good
// only while the skin lives and keeps the entry.
const RegionAttachment* Skin::find(int slot, std::string_view attachment) const {
    const auto names = m_entries.find(slot);
    if (names == m_entries.end())
        return nullptr;
    const auto found = names->second.find(attachment);
    return found == names->second.end() ? nullptr : &found->second;
}

void Skin::addSkin(const Skin& other) {
    for (const auto& [slot, names] : other.m_entries)
        for (const auto& [name, attachment] : names)
            add(slot, attachment);
}

// The index is the bone's place in the file, the same one that Skeleton's bones, parents and
// timelines use. While a file is being read it finds only the bones above the current line.
int SkeletonData::findBone(std::string_view name) const {
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The index is also the slot's place in the setup draw order. -1 means there is none.
int SkeletonData::findSlot(std::string_view name) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The pointer goes into the vector of skins, so adding another skin may leave it dangling. The
// reader therefore remembers its open skin by index.
const Skin* SkeletonData::findSkin(std::string_view name) const {
    for (const Skin& skin : m_skins)
        if (skin.name == name)
            return &skin;
    return nullptr;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const Animation& animation : m_animations)
        if (animation.name == name)
            return &animation;
    return nullptr;
}

// Direction matters: a time set for "walk" to "run" says nothing about "run" to "walk", which then
// gets the default.
float SkeletonData::mix(std::string_view from, std::string_view to) const {
    const auto found = m_mixes.find(std::pair<std::string, std::string>(from, to));
    return found == m_mixes.end() ? m_defaultMix : found->second;
}

/// Reads the line format, one line at a time; the first fault ends the reading.
class SkeletonReader {
public:
    // A reader serves one text: the line count and the fault flag are not reset between calls to
    // `read`.
    SkeletonReader(std::string_view source) : m_source(source) {}

    std::shared_ptr<const SkeletonData> read(std::string_view text) {
        m_data = std::make_shared<SkeletonData>();
        const auto slash = m_source.find_last_of('/');
        // The name starts as the file's, without folders and cut at the first dot:
        // "figures/hero.fig.txt" gives "hero". A figure line replaces it.
        m_data->m_name = m_source.substr(slash == std::string::npos ? 0 : slash + 1);
        if (const auto dot = m_data->m_name.find('.'); dot != std::string::npos)
            m_data->m_name.resize(dot);
        std::size_t start = 0;
        // `<=` lets an empty text or a final newline yield one last empty line, which is skipped.
        // A last line without a newline is read too, and then `start` lies past the end.
        while (start <= text.size() && m_ok) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            ++m_line;
            readLine(text.substr(start, end - start));
            start = end + 1;
        }
        if (m_ok && m_data->m_bones.empty())
            fail("a figure needs at least one bone");
        // The last animation has no following block to close it, so its keys would stay unsorted
        // and its duration unset without this call.
        if (m_ok)
            finishAnimation();
        return m_ok ? m_data : nullptr;
    }

private:
    using Words = std::vector<std::string_view>;

    void fail(std::string_view message) {
        if (m_ok)
            log::warning("{}:{}: {}", m_source, m_line, message);
        m_ok = false;
    }

    // The words are views into the text, so whatever must outlast the reading has to be copied
    // into a string. Counting '\r' as a blank lets files with Windows line ends read the same.
    static Words split(std::string_view line) {
        Words words;
        std::size_t at = 0;
        while (at < line.size()) {
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
                ++at;
            // "#" starts a comment only where a word could start; inside a word, as in "a#b", it
            // is an ordinary character.
            if (at >= line.size() || line[at] == '#')
                break;
            // A name in double quotes may hold blanks: "walk fast".
            if (line[at] == '"') {
                // Quotes count only at the start of a word, so a setting with blanks is quoted
                // whole: "text=well done". Without a closing quote the word runs to the end of the
                // line.
                const std::size_t close = line.find('"', at + 1);
                const std::size_t end = close == std::string_view::npos ? line.size() : close;
                words.push_back(line.substr(at + 1, end - at - 1));
                at = end + 1;
                continue;
            }
            std::size_t end = at;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
                ++end;
            words.push_back(line.substr(at, end - at));
            at = end;
        }
        return words;
    }

    std::optional<float> number(std::string_view text) {
        float value = 0;
        // from_chars does not accept a leading plus sign, so it is taken off here.
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be used up, so "12px" is a fault, and so are "inf" and "nan",
        // which from_chars itself would accept.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
            fail(fmt::format("\"{}\" is not a number", text));
            return std::nullopt;
        }
        return value;
    }

    /// "a,b" (or one number, given to both when `both`).
    std::optional<Vec2> pair(std::string_view text, bool both) {
        const auto comma = text.find(',');
        if (comma == std::string_view::npos) {
            if (!both) {
                fail(fmt::format("\"{}\" is not two numbers \"x,y\"", text));
                return std::nullopt;
            }
            const auto one = number(text);
            return one ? std::optional<Vec2>(Vec2{*one, *one}) : std::nullopt;
        }
        // Splits at the first comma only. In "1,2,3" the second part is "2,3", which `number`
        // refuses.
        const auto x = number(text.substr(0, comma));
        const auto y = x ? number(text.substr(comma + 1)) : std::nullopt;
        return y ? std::optional<Vec2>(Vec2{*x, *y}) : std::nullopt;
    }

    std::optional<Color> colour(std::string_view text) {
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        // The length test is needed because from_chars would also take "fff". A leading "#" or
        // "0x" is refused too.
        if (error != std::errc() || end != text.data() + text.size() || (text.size() != 6 && text.size() != 8)) {
            fail(fmt::format("\"{}\" is not a colour RRGGBB or RRGGBBAA", text));
            return std::nullopt;
        }
        return Color::hex(value, text.size() == 8);
    }

    /// The `key=value` words after the first `skip` words; a word without "=" is a fault.
    std::optional<std::vector<std::pair<std::string_view, std::string_view>>> options(const Words& words,
                                                                                      std::size_t skip) {
        std::vector<std::pair<std::string_view, std::string_view>> found;
        for (std::size_t i = skip; i < words.size(); ++i) {
            // The first "=" splits the word, so a value may hold more of them, and it may be
            // empty. Repeated names are kept in order; the callers that assign settings let the
            // last one win.
            const auto equals = words[i].find('=');
            if (equals == std::string_view::npos) {
                fail(fmt::format("\"{}\" should be name=value", words[i]));
                return std::nullopt;
            }
            found.emplace_back(words[i].substr(0, equals), words[i].substr(equals + 1));
        }
        return found;
    }

    void unknownOption(std::string_view key) { fail(fmt::format("unknown setting \"{}\"", key)); }

    // `count` includes the keyword itself.
    bool need(const Words& words, std::size_t count, std::string_view form) {
        if (words.size() < count)
            fail(fmt::format("expected \"{}\"", form));
        return m_ok;
    }

    void readLine(std::string_view line) {
        const Words words = split(line);
        if (words.empty())
            return;
        const std::string_view kind = words[0];
        if (kind == "figure") {
            if (need(words, 2, "figure NAME"))
                m_data->m_name = words[1];
        } else if (kind == "mix") {
            readMix(words);
        } else if (kind == "bone") {
            readBone(words);
        } else if (kind == "slot") {
            readSlot(words);
        } else if (kind == "skin") {
            startSkin(words);
        } else if (kind == "region") {
            readRegion(words);
        } else if (kind == "animation") {
            startAnimation(words);
        } else if (kind == "rotate" || kind == "translate" || kind == "scale" || kind == "color" ||
                   kind == "attachment") {
            readTimeline(words);
        } else if (kind == "draworder") {
            readDrawOrder(words);
        } else if (kind == "event") {
            readEvent(words);
        } else {
            fail(fmt::format("unknown line \"{}\"", kind));
        }
    }

    // Closing the list of bones and slots here keeps stored indices valid and makes a draw order
    // cover all the slots. Once a skin or an animation has begun, one of the two states stays set,
    // so this never opens again.
    bool inSetup(std::string_view what) {
        if (m_skin >= 0 || m_animation)
            fail(fmt::format("{} lines come before the first skin and animation", what));
        return m_ok;
    }

    void readMix(const Words& words) {
        // Three words with "default" set the fallback time, four words one directed pair. Names
        // are not checked against the animations, which may come further down. Negative times
        // become 0.
        if (words.size() == 3 && words[1] == "default") {
            if (const auto seconds = number(words[2]))
                m_data->m_defaultMix = std::max(0.0f, *seconds);
        } else if (need(words, 4, "mix FROM TO SECONDS")) {
            if (const auto seconds = number(words[3]))
                m_data->m_mixes[{std::string(words[1]), std::string(words[2])}] = std::max(0.0f, *seconds);
        }
    }

    void readBone(const Words& words) {
        if (!inSetup("bone") || !need(words, 2, "bone NAME [parent=BONE] ..."))
            return;
        if (m_data->findBone(words[1]) >= 0)
            return fail(fmt::format("bone \"{}\" is there twice", words[1]));
        BoneData bone{.name = std::string(words[1])};
        const auto settings = options(words, 2);
        if (!settings)
            return;
        for (const auto& [key, value] : *settings) {
            if (key == "parent") {
                // The bone itself is not in the list yet, so a parent must be an earlier line and
                // a cycle cannot arise. Skeleton::updateWorld needs this order to do its work in
                // one pass.
                bone.parent = m_data->findBone(value);
                if (bone.parent < 0)
                    return fail(fmt::format("parent \"{}\" is not a bone above this line", value));
            } else if (key == "x") {
                bone.position.x = number(value).value_or(0);
            } else if (key == "y") {
                bone.position.y = number(value).value_or(0);
            } else if (key == "rotate") {
                bone.rotation = number(value).value_or(0);
            } else if (key == "scale") {
                bone.scale = pair(value, true).value_or(Vec2{1, 1});
            } else {
                return unknownOption(key);
            }
        }
        // This makes the first bone the single root of the figure.
        if (bone.parent < 0 && !m_data->m_bones.empty())
            return fail("only the first bone has no parent");
        m_data->m_bones.push_back(std::move(bone));
    }

    void readSlot(const Words& words) {
        if (!inSetup("slot") || !need(words, 2, "slot NAME bone=BONE ..."))
            return;
        if (m_data->findSlot(words[1]) >= 0)
            return fail(fmt::format("slot \"{}\" is there twice", words[1]));
        // Starts at -1 so that a line without a bone setting can be told from one that names the
        // first bone, index 0.
        SlotData slot{.name = std::string(words[1]), .bone = -1};
        const auto settings = options(words, 2);
        if (!settings)
            return;
        for (const auto& [key, value] : *settings) {
            if (key == "bone") {
                slot.bone = m_data->findBone(value);
                if (slot.bone < 0)
                    return fail(fmt::format("\"{}\" is not a bone", value));
            } else if (key == "attachment") {
                // Not checked here, because the skins that hold attachments come later in the
                // file.
                slot.attachment = value;
            } else if (key == "color") {
                slot.color = colour(value).value_or(Color{});
            } else {
                return unknownOption(key);
            }
        }
        if (slot.bone < 0)
            return fail("a slot needs bone=BONE");
        m_data->m_slots.push_back(std::move(slot));
    }

    void startSkin(const Words& words) {
        // Closes an animation that may still be open, as skins can follow animations.
        finishAnimation();
        if (!need(words, 2, "skin NAME"))
            return;
        if (m_data->findSkin(words[1]))
            return fail(fmt::format("skin \"{}\" is there twice", words[1]));
        // Growing the vector may move the skins already in it, so only the index of the new one is
        // kept.
        m_data->m_skins.push_back(Skin{});
        m_data->m_skins.back().name = words[1];
        m_skin = static_cast<int>(m_data->m_skins.size()) - 1;
        m_animation = false;
    }

    void readRegion(const Words& words) {
        if (m_skin < 0 || m_animation)
            return fail("region lines belong to a skin");
        if (!need(words, 3, "region SLOT NAME [sprite=SPRITE] ..."))
            return;
        const int slot = m_data->findSlot(words[1]);
        if (slot < 0)
            return fail(fmt::format("\"{}\" is not a slot", words[1]));
        // The sprite is named like the attachment unless a setting says otherwise, so "region head
        // hat" draws the sprite "hat".
        RegionAttachment region{.name = std::string(words[2]), .sprite = std::string(words[2])};
        const auto settings = options(words, 3);
        if (!settings)
            return;
        for (const auto& [key, value] : *settings) {
            if (key == "sprite")
                region.sprite = value;
            else if (key == "x")
                region.position.x = number(value).value_or(0);
            else if (key == "y")
                region.position.y = number(value).value_or(0);
            else if (key == "rotate")
                region.rotation = number(value).value_or(0);
            else if (key == "scale")
                region.scale = pair(value, true).value_or(Vec2{1, 1});
            else if (key == "color")
                region.color = colour(value).value_or(Color{});
            else
                return unknownOption(key);
        }
        // A second region line for the same slot and name in this skin replaces the first.
        m_data->m_skins[static_cast<std::size_t>(m_skin)].add(slot, std::move(region));
    }

    void startAnimation(const Words& words) {
        // Has to come before m_givenDuration is set below: until then it still holds the duration
        // of the animation being closed.
        finishAnimation();
        if (!need(words, 2, "animation NAME [SECONDS]"))
            return;
        if (m_data->findAnimation(words[1]))
            return fail(fmt::format("animation \"{}\" is there twice", words[1]));
        m_data->m_animations.push_back(Animation{.name = std::string(words[1])});
        m_givenDuration = words.size() > 2 ? number(words[2]) : std::nullopt;
        m_animation = true;
        // Ends the open skin, so a region line after this is a fault until another skin starts.
        m_skin = -1;
    }

    // The open animation is the last one in the list. Use the pointer within one line only, since
    // the next animation line may move the list.
    Animation* animation() {
        if (!m_animation) {
            fail("timeline lines belong to an animation");
            return nullptr;
        }
        return &m_data->m_animations.back();
    }

    /// Orders the keys, and takes the duration from the last key unless one was given.
    void finishAnimation() {
        if (!m_animation || m_data->m_animations.empty())
            return;
        // Keys may be written in any order, but applyAnimation searches them as sorted. The sort
        // is stable, so keys at one time keep their order in the file: with 0:0 1:10 1:50 a value
        // climbs to 10 and jumps to 50 at 1.
        Animation& current = m_data->m_animations.back();
        float last = 0;
        for (Timeline& timeline : current.timelines) {
            std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                             [](const Timeline::Key& a, const Timeline::Key& b) { return a.time < b.time; });
            if (!timeline.keys.empty())
                last = std::max(last, timeline.keys.back().time);
        }
        // A given duration wins even when it is shorter than the last key. Otherwise the latest
        // key of all the timelines counts, events and draw orders included; without keys it is 0.
        current.duration = m_givenDuration ? std::max(0.0f, *m_givenDuration) : last;
        m_animation = false;
    }

    /// "TIME:VALUE[:CURVE]".
    bool readKey(std::string_view word, Timeline::Kind kind, Timeline::Key& key) {
        const auto first = word.find(':');
        if (first == std::string_view::npos)
            return fail(fmt::format("\"{}\" should be TIME:VALUE", word)), false;
        const auto time = number(word.substr(0, first));
        if (!time)
            return false;
        // Times before the start are moved to 0.
        key.time = std::max(0.0f, *time);
        std::string_view rest = word.substr(first + 1);
        std::string_view curve;
        // "0.5:10:stepped" gives time 0.5, value 10 and curve "stepped". The curve shapes the way
        // from this key to the next one.
        if (const auto second = rest.find(':'); second != std::string_view::npos) {
            curve = rest.substr(second + 1);
            rest = rest.substr(0, second);
        }
        switch (kind) {
        case Timeline::Kind::Rotate:
            if (const auto value = number(rest))
                key.values[0] = *value;
            break;
        case Timeline::Kind::Translate:
        case Timeline::Kind::Scale:
            // One number does for both axes of a scale; a translation needs both.
            if (const auto value = pair(rest, kind == Timeline::Kind::Scale)) {
                key.values[0] = value->x;
                key.values[1] = value->y;
            }
            break;
        case Timeline::Kind::Color:
            if (const auto value = colour(rest)) {
                key.values[0] = value->r;
                key.values[1] = value->g;
                key.values[2] = value->b;
                key.values[3] = value->a;
            }
            break;
        // "none" becomes the empty name, with which a slot shows nothing.
        case Timeline::Kind::Attachment: key.name = rest == "none" ? std::string() : std::string(rest); break;
        default: break;
        }
        if (curve.empty() || curve == "linear") {
        } else if (curve == "stepped") {
            key.curve.kind = KeyCurve::Kind::Stepped;
        } else if (curve.starts_with("bezier=")) {
            std::string_view points = curve.substr(7);
            float values[4];
            // The four numbers are time and progress of the first control point, then of the
            // second. When they run out early, the rest is empty and `number` refuses it.
            for (float& value : values) {
                const auto comma = points.find(',');
                const auto parsed = number(points.substr(0, comma));
                if (!parsed)
                    return false;
                value = *parsed;
                points = comma == std::string_view::npos ? std::string_view() : points.substr(comma + 1);
            }
            // Only the times are bounded, because KeyCurve::at searches along a time that must not
            // run backwards. The progress values are free, so a curve may swing past its keys.
            if (values[0] < 0 || values[0] > 1 || values[2] < 0 || values[2] > 1)
                return fail("a bezier's times lie between 0 and 1"), false;
            key.curve = {KeyCurve::Kind::Bezier, values[0], values[1], values[2], values[3]};
        } else {
            return fail(fmt::format("unknown curve \"{}\"", curve)), false;
        }
        return m_ok;
    }

    void readTimeline(const Words& words) {
        Animation* current = animation();
        if (!current || !need(words, 3, "KIND TARGET TIME:VALUE ..."))
            return;
        Timeline timeline;
        const std::string_view kind = words[0];
        const bool onBone = kind == "rotate" || kind == "translate" || kind == "scale";
        timeline.kind = kind == "rotate"      ? Timeline::Kind::Rotate
                        : kind == "translate" ? Timeline::Kind::Translate
                        : kind == "scale"     ? Timeline::Kind::Scale
                        : kind == "color"     ? Timeline::Kind::Color
                                              : Timeline::Kind::Attachment;
        // The first three kinds move bones, the other two change slots, so the same name may mean
        // a bone on one line and a slot on another.
        timeline.target = onBone ? m_data->findBone(words[1]) : m_data->findSlot(words[1]);
        if (timeline.target < 0)
            return fail(fmt::format("\"{}\" is not a {}", words[1], onBone ? "bone" : "slot"));
        for (std::size_t i = 2; i < words.size(); ++i) {
            Timeline::Key key;
            if (!readKey(words[i], timeline.kind, key))
                return;
            timeline.keys.push_back(std::move(key));
        }
        // Added only when the whole line has been read. Each such line makes a timeline of its
        // own, applied in file order.
        current->timelines.push_back(std::move(timeline));
    }

    // Draw orders and events come one key to a line and concern no single target, so their keys
    // gather in one timeline per kind. The reference holds only until another timeline is added.
    Timeline& shared(Animation& current, Timeline::Kind kind) {
        for (Timeline& timeline : current.timelines)
            if (timeline.kind == kind)
                return timeline;
        current.timelines.push_back(Timeline{.kind = kind});
        return current.timelines.back();
    }

    void readDrawOrder(const Words& words) {
        Animation* current = animation();
        if (!current || !need(words, 2, "draworder TIME [SLOT=OFFSET ...]"))
            return;
        Timeline::Key key;
        const auto time = number(words[1]);
        const auto moves = options(words, 2);
        if (!time || !moves)
            return;
        key.time = std::max(0.0f, *time);
        // Without moves the key's order stays empty, which applyAnimation takes as the setup
        // order.
        if (!moves->empty()) {
            // Each named slot moves by its offset from its setup place; the others keep their order in what is left.
            const int count = static_cast<int>(m_data->m_slots.size());
            std::vector<int> order(static_cast<std::size_t>(count), -1);
            std::vector<bool> placed(static_cast<std::size_t>(count), false);
            for (const auto& [name, offsetText] : *moves) {
                const int slot = m_data->findSlot(name);
                if (slot < 0)
                    return fail(fmt::format("\"{}\" is not a slot", name));
                const auto offset = number(offsetText);
                if (!offset)
                    return;
                // With slots a, b, c, d the move a=2 puts slot 0 at place 2; the others fill the
                // gaps and the order becomes 1, 2, 0, 3. Positive offsets lead towards the front.
                const int at = slot + static_cast<int>(std::lround(*offset));
                if (at < 0 || at >= count || order[static_cast<std::size_t>(at)] >= 0)
                    return fail(fmt::format("slot \"{}\" cannot move to place {}", name, at));
                order[static_cast<std::size_t>(at)] = slot;
                placed[static_cast<std::size_t>(slot)] = true;
            }
            int next = 0;
            for (int& entry : order) {
                if (entry >= 0)
                    continue;
                // There are at least as many unplaced slots as free places, so `next` stays inside
                // the list.
                while (placed[static_cast<std::size_t>(next)])
                    ++next;
                entry = next++;
            }
            key.order = std::move(order);
        }
        shared(*current, Timeline::Kind::DrawOrder).keys.push_back(std::move(key));
    }

    void readEvent(const Words& words) {
        Animation* current = animation();
        if (!current || !need(words, 3, "event TIME NAME [int=N] [float=F] [text=T]"))
            return;
        Timeline::Key key;
        const auto time = number(words[1]);
        const auto settings = options(words, 3);
        if (!time || !settings)
            return;
        key.time = std::max(0.0f, *time);
        key.event.name = words[2];
        for (const auto& [name, value] : *settings) {
            // Read as a number and rounded, so 2.6 becomes 3.
            if (name == "int")
                key.event.intValue = static_cast<int>(std::lround(number(value).value_or(0)));
            else if (name == "float")
                key.event.floatValue = number(value).value_or(0);
            else if (name == "text")
                key.event.text = value;
            else
                return unknownOption(name);
        }
        shared(*current, Timeline::Kind::Event).keys.push_back(std::move(key));
    }

    std::string m_source;
    std::shared_ptr<SkeletonData> m_data;
    // Raised before each line is read, so messages count from 1.
    int m_line = 0;
    bool m_ok = true;
    // Index of the skin that region lines go to, or -1 when none is open.
    int m_skin = -1;
    // True while the last animation in the list still takes timelines and has yet to be finished.
    bool m_animation = false;
    // The duration written on the open animation's line; empty when its keys decide.
    std::optional<float> m_givenDuration;
};

std::shared_ptr<const SkeletonData> SkeletonData::parse(std::string_view text, std::string_view source) {
    return SkeletonReader(source).read(text);
}

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view resource) {
    // Entries stay for the life of the program, so figures loaded under the same name share one
    // constant SkeletonData. The map has no lock: calls must not overlap on different threads.
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> loaded;
    const std::string key(resource);
    if (const auto found = loaded.find(key); found != loaded.end())
        return found->second;
    std::shared_ptr<const SkeletonData> data;
    if (const auto text = Resources::read(resource))
        data = parse(*text, resource);
    else
        log::missing("figure", resource);
    // A null result is stored too, so a missing or faulty figure is read and logged once, not at
    // each request.
    loaded.emplace(key, data);
    return data;
}

} // namespace tw
