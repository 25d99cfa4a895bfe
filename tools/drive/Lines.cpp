/*
 * Turns script lines into actions on the driver and checks on what is visible. LineTable::run()
 * looks a line up by its first word, checks its argument count against the handler's limits and
 * calls the handler, which returns an empty text for success or the reason it failed. Handlers
 * that name an object search the visible objects afresh through findVisible(), so the answer holds
 * for the current frame only. Handlers that send input go through the driver, or queue the input
 * and run a frame themselves. runMonkey() uses the same input paths with random choices drawn from
 * the driver's seeded source.
 */
#include "Lines.h"

#include "Driver.h"

#include "engine/host/Host.h"
#include "engine/host/Letterbox.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Input.h"
#include "engine/scene/Object.h"
#include "engine/storage/Files.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

#include <ostream>
#include <random>

namespace tw::drive {
namespace {

// The exclusive upper bounds of a point: with a width of W, x may be 0 up to just under W, but not
// W itself.
const Vec2 kDesign{static_cast<float>(letterbox::kDesignSize.width), static_cast<float>(letterbox::kDesignSize.height)};

/// After each input of the monkey, the game gets this long to answer it.
constexpr double kMonkeyPauseSeconds = 0.2;
/// How long the monkey leaves the game in the background, at most.
constexpr double kMonkeyAwaySeconds = 3;
/// The longest trip over hours, so that days pass one or two at a time.
constexpr int kMonkeyMostHoursAway = 40;

/// Reads a point from two words, in design pixels; the error is set when they are not one on the design.
std::optional<Vec2> point(const Line& line, std::size_t first, std::string& error) {
    const auto x = parseNumber(line.argument(first));
    const auto y = parseNumber(line.argument(first + 1));
    if (!x || !y) {
        error = fmt::format("'{} {}' is not a point", line.argument(first), line.argument(first + 1));
        return std::nullopt;
    }
    const Vec2 at{static_cast<float>(*x), static_cast<float>(*y)};
    if (at.x < 0 || at.y < 0 || at.x >= kDesign.x || at.y >= kDesign.y) {
        error = fmt::format("({}, {}) is outside the design's {} x {}", at.x, at.y, kDesign.x, kDesign.y);
        return std::nullopt;
    }
    return at;
}

// Parses a time for `wait` and `until`. Zero is accepted: `wait 0` runs no frames, and `until NAME
// 0` checks once without running one.
std::optional<double> seconds(const std::string& word, std::string& error) {
    const auto value = parseNumber(word);
    if (!value || *value < 0) {
        error = fmt::format("'{}' is not a number of seconds", word);
        return std::nullopt;
    }
    return value;
}

/// Whether the object is the one named: by its name, or by the end of its path ("Pin2/PinSprite") when the name
/// holds a "/", for objects whose own names repeat.
bool named(const inspect::VisibleObject& seen, std::string_view name) {
    if (name.find('/') == std::string_view::npos)
        return seen.object->name() == name;
    const std::string_view path = seen.path;
    // The character before the match must be a "/", so "Pin2/PinSprite" fits "Map/Pin2/PinSprite"
    // but not "Map/BigPin2/PinSprite". Equality is tested first, which leaves only longer paths
    // for the index, so the subtraction cannot go below zero.
    return path == name || (path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}

// The smallest rectangle around both: one at (0, 0) of 10 x 10 and one at (20, 5) of 10 x 10 give
// (0, 0) of 30 x 15.
Rect unite(const Rect& a, const Rect& b) {
    const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 high{std::max(a.x + a.width, b.x + b.width), std::max(a.y + a.height, b.y + b.height)};
    return Rect::fromCorners(low, high);
}

/// The object of the world above `seen` that bears the name, with its path; none when there is none.
std::optional<inspect::VisibleObject> namedAbove(const inspect::VisibleObject& seen, std::string_view name) {
    // The copy keeps the rectangle of the part it starts from, which findVisible() then widens,
    // and leaves the text unset, as the text belongs to the part and not to the object above it.
    inspect::VisibleObject above{.object = seen.object, .path = seen.path, .rect = seen.rect};
    while (above.object->parent()) {
        above.object = above.object->parent();
        // Drops the last segment in step with the move to the parent, "Map/Pin2/PinSprite"
        // becoming "Map/Pin2", so that named() compares the path of the right object. The path
        // must hold one segment for each object on the way up.
        above.path.resize(above.path.rfind('/'));
        if (named(above, name))
            return above;
    }
    return std::nullopt;
}

/// The first visible object of that name. An object of the world that draws nothing itself, such as a pin whose
/// picture is its "PinSprite", is seen where its parts are: over all of its visible parts, once one of them shows.
std::optional<inspect::VisibleObject> findVisible(std::string_view name) {
    std::vector<inspect::VisibleObject> all = inspect::visibleObjects();
    // Objects that are visible themselves are tried first, all of them, so a direct match wins
    // over an object known only by its parts, wherever the two stand in the list.
    for (inspect::VisibleObject& seen : all)
        if (named(seen, name))
            return std::move(seen);
    std::optional<inspect::VisibleObject> whole;
    for (const inspect::VisibleObject& seen : all) {
        if (seen.interface)
            continue;
        // The first match fixes which object is meant. Later parts count only when they lead up to
        // that same object, compared by address, so two pins of one name are not merged into a
        // rectangle that spans both, whose centre might lie on neither.
        if (!whole)
            whole = namedAbove(seen, name);
        else if (const auto above = namedAbove(seen, name); above && above->object == whole->object)
            whole->rect = unite(whole->rect, seen.rect);
    }
    return whole;
}

std::string wait(Driver& driver, const Line& line) {
    std::string error;
    if (const auto time = seconds(line.argument(0), error))
        driver.run(*time);
    return error;
}

// Searches again before each frame, as objects come and go. At 60 frames a second `until NAME 2`
// runs at most 120 frames and makes up to 121 searches; it also ends early, as a failure, when the
// game quits.
std::string until(Driver& driver, const Line& line) {
    std::string error;
    double patience = kDefaultPatienceSeconds;
    if (line.argumentCount() > 1) {
        const auto given = seconds(line.argument(1), error);
        if (!given)
            return error;
        patience = *given;
    }
    const std::string& name = line.argument(0);
    if (driver.runUntil([&] { return findVisible(name).has_value(); }, patience))
        return {};
    return fmt::format("{} is not visible after {} s", name, patience);
}

// Looks at the present moment and runs no frames, so a script has to let an expected change happen
// first, with `until` or `wait`. The text must match exactly, and it is compared only when the
// line gives one.
std::string expect(Driver&, const Line& line) {
    const std::string& name = line.argument(0);
    const auto seen = findVisible(name);
    if (!seen)
        return fmt::format("{} is not visible", name);
    if (line.argumentCount() > 1 && seen->text != line.argument(1))
        return fmt::format("{} shows \"{}\", not \"{}\"", name, seen->text, line.argument(1));
    return {};
}

std::string tap(Driver& driver, const Line& line) {
    std::string error;
    // The number of words decides the meaning: two are a point, tapped whatever lies there, and
    // one is a name, tapped only if the touch would reach that object.
    if (line.argumentCount() == 2) {
        if (const auto at = point(line, 0, error))
            driver.tap(*at);
        return error;
    }
    return tapVisible(driver, line.argument(0));
}

std::string swipe(Driver& driver, const Line& line) {
    std::string error;
    const auto from = point(line, 0, error);
    if (!from)
        return error;
    // Both points are read before any input goes out, so a bad second point does not leave a
    // finger down halfway through a gesture.
    const auto to = point(line, 2, error);
    if (!to)
        return error;
    driver.swipe(*from, *to);
    return {};
}

std::string pinch(Driver& driver, const Line& line) {
    std::string error;
    const auto centre = point(line, 0, error);
    if (!centre)
        return error;
    const auto from = parseNumber(line.argument(2));
    const auto to = parseNumber(line.argument(3));
    if (!from || !to || *from <= 0 || *to <= 0)
        return fmt::format("'{} {}' are not two distances above 0", line.argument(2), line.argument(3));
    // Both fingers stay on the design, where a press counts.
    const float reach = static_cast<float>(std::max(*from, *to)) / 2;
    // The larger distance decides, since the fingers pass through both: around x 100, going from
    // 50 to 240 apart gives a reach of 120 and a left finger at -20, which is refused. The height
    // needs no check here, because both fingers share the centre's y, which point() has already
    // checked.
    if (centre->x - reach < 0 || centre->x + reach >= kDesign.x)
        return fmt::format("fingers {} apart around x {} leave the design", std::max(*from, *to), centre->x);
    driver.pinch(*centre, static_cast<float>(*from), static_cast<float>(*to));
    return {};
}

std::string wheel(Driver& driver, const Line& line) {
    std::string error;
    const auto at = point(line, 0, error);
    if (!at)
        return error;
    const auto steps = parseNumber(line.argument(2));
    if (!steps)
        return fmt::format("'{}' is not a number of wheel steps", line.argument(2));
    driver.wheel(*at, static_cast<float>(*steps));
    return {};
}

std::string type(Driver& driver, const Line& line) {
    std::string text = line.argument(0);
    // Joins the words with single spaces, so `type two words` reaches the game as one text within
    // one frame.
    for (std::size_t i = 1; i < line.argumentCount(); ++i)
        text += " " + line.argument(i);
    Input::pushText(std::move(text));
    driver.frame();
    return {};
}

std::string back(Driver& driver, const Line&) {
    Input::pushBack();
    driver.frame();
    return {};
}

// Leaves the game in the background until a `foreground` line; a `wait` between the two moves the
// clock but gives the world no frames.
std::string background(Driver& driver, const Line&) {
    driver.host().goToBackground(driver.world());
    driver.frame();
    return {};
}

std::string foreground(Driver& driver, const Line&) {
    driver.host().returnToForeground(driver.world());
    driver.frame();
    return {};
}

std::string quit(Driver& driver, const Line&) {
    if (driver.quit(kQuitPatienceSeconds))
        return {};
    return fmt::format("the game did not quit within {} s", kQuitPatienceSeconds);
}

std::string monkey(Driver& driver, const Line& line) {
    const auto count = parseInteger(line.argument(0));
    if (!count || *count < 0)
        return fmt::format("'{}' is not a number of inputs", line.argument(0));
    // Runs without rules, so it fails on no check of its own; a game that quits on the way still
    // counts as success.
    return runMonkey(driver, *count, {});
}

std::string tree(Driver& driver, const Line&) {
    for (const inspect::VisibleObject& seen : inspect::visibleObjects()) {
        driver.out() << fmt::format("{} [{} {} {} {}]", seen.path, seen.rect.x, seen.rect.y, seen.rect.width,
                                    seen.rect.height);
        if (!seen.text.empty())
            driver.out() << fmt::format(" \"{}\"", seen.text);
        driver.out() << '\n';
    }
    driver.out().flush();
    return {};
}

/// "U+0E01 U+0E02": code points as the Unicode charts write them.
std::string codepoints(const std::vector<std::uint32_t>& characters) {
    std::string written;
    // Pads to at least four digits and lets longer ones stand: 0xE01 becomes U+0E01, and 0x1F600
    // becomes U+1F600.
    for (const std::uint32_t c : characters)
        written += fmt::format("{}U+{:04X}", written.empty() ? "" : " ", c);
    return written;
}

// Gathers every fault instead of stopping at the first, so one line reports the whole screen; a
// single text can add two, one for its box and one for its glyphs. Only texts on objects visible
// now are looked at, so each screen needs its own check.
std::string texts(Driver&, const Line&) {
    std::string faults;
    const auto fault = [&faults](const std::string& one) { faults += (faults.empty() ? "" : "; ") + one; };
    for (const inspect::VisibleObject& seen : inspect::visibleObjects()) {
        Text* text = seen.object->get<Text>();
        if (!text || !text->isEnabled())
            continue;
        const TextLayout& layout = text->layout();
        if (layout.overflows)
            fault(fmt::format("{} \"{}\" does not fit its {} x {} box", seen.path, layout.text, layout.box.x,
                              layout.box.y));
        if (!layout.missingGlyphs.empty())
            fault(fmt::format("{} \"{}\" has characters that no face of the game draws: {}", seen.path, layout.text,
                              codepoints(layout.missingGlyphs)));
    }
    return faults;
}

std::string shot(Driver& driver, const Line& line) {
    const std::string& file = line.argument(0);
    // Checked before drawing, so a wrong name costs no rendering. The picture is taken without
    // running a frame, so the clock does not move.
    if (!file.ends_with(".png"))
        return fmt::format("'{}' does not end with .png", file);
    std::string error;
    if (!files::write(file, driver.shot().encodePng(), &error))
        return error;
    return {};
}

} // namespace

bool isVisible(std::string_view name) {
    return findVisible(name).has_value();
}

// Judges only the object that findVisible() picks. When several bear the name and the first is
// covered, this is false even though tapTouchable() may still find another to tap.
bool isTouchable(std::string_view name) {
    const auto seen = findVisible(name);
    return seen && inspect::touchReaches(*seen->object, inspect::centreOf(*seen));
}

// Goes through the visible objects themselves and not through findVisible(), so an object that
// shows only through its parts is not found here, though tapVisible() can tap it.
bool tapTouchable(Driver& driver, std::string_view name) {
    for (const inspect::VisibleObject& seen : inspect::visibleObjects())
        if (named(seen, name) && inspect::touchReaches(*seen.object, inspect::centreOf(seen))) {
            // Returns straight after the tap: its two frames may change the scene, and the list
            // was made before them.
            driver.tap(inspect::centreOf(seen));
            return true;
        }
    return false;
}

std::string tapVisible(Driver& driver, std::string_view name) {
    const auto seen = findVisible(name);
    if (!seen)
        return fmt::format("{} is not visible", name);
    const Vec2 centre = inspect::centreOf(*seen);
    if (!inspect::touchReaches(*seen->object, centre)) {
        // Names what would get the touch instead, so the failure tells which object is in the way;
        // with no target the message says "the world".
        const Object* target = inspect::touchTarget(centre);
        return fmt::format("a touch at ({}, {}) would go to {}, not to {}", centre.x, centre.y,
                           target ? target->name() : "the world", name);
    }
    driver.tap(centre);
    return {};
}

std::string runMonkey(Driver& driver, long long count, const MonkeyRules& rules) {
    auto& random = driver.random();
    std::uniform_real_distribution<float> x(0, kDesign.x - 1);
    std::uniform_real_distribution<float> y(0, kDesign.y - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_real_distribution<double> away(0.1, kMonkeyAwaySeconds);
    std::uniform_int_distribution<int> hoursAway(1, kMonkeyMostHoursAway);
    // Kept so that each way out, by success or by a broken rule, leaves the network setting as it
    // was found.
    const bool wasOffline = WebClient::offline();
    long long made = 0, trips = 0, days = 0, losses = 0, homes = 0;
    const auto broken = [&](std::string_view rule, const std::string& why) {
        WebClient::setOffline(wasOffline);
        return fmt::format("after input {} of the monkey, {}: {}", made, rule, why);
    };
    // Does nothing, and reports no failure, without a rule or once the game has quit, as a game
    // that has ended cannot be brought home.
    const auto home = [&]() -> std::string {
        if (!rules.backHome || driver.finished())
            return {};
        ++homes;
        return rules.backHome(driver);
    };
    for (; made < count && !driver.finished(); ++made) {
        // One roll from 0 to 99 picks the input, each bound being the running total: 65% taps, 15%
        // swipes, 8% back, 4% trips to the background, 2% network changes and 6% plain waiting. A
        // new kind of input has to take its share from the others.
        const int roll = percent(random);
        if (roll < 65) {
            driver.tap({x(random), y(random)});
        } else if (roll < 80) {
            // The start is drawn in a statement of its own because C++ leaves the order of
            // function arguments open; drawing both points inside the call could swap them between
            // compilers and change what a seed gives.
            const Vec2 from{x(random), y(random)};
            driver.swipe(from, {x(random), y(random)});
        } else if (roll < 88) {
            Input::pushBack();
            driver.frame();
        } else if (roll < 92) {
            ++trips;
            driver.host().goToBackground(driver.world());
            driver.run(away(random));
            // Some trips last past midnight: daily rewards, wheels and check-ins see a new day.
            if (percent(random) < 40) {
                // Four trips in ten also jump 1 to 40 hours, up to 144000 s at once and without
                // frames. The count is of these jumps, whether or not the date changes.
                ++days;
                driver.passTime(hoursAway(random) * 3600.0);
            }
            driver.host().returnToForeground(driver.world());
        } else if (roll < 94) {
            // The network goes and comes back: while it is gone every ad fails to load.
            const bool offline = !WebClient::offline();
            losses += offline ? 1 : 0;
            // Switches between offline and online, but a run that began offline stays offline
            // throughout and counts no losses.
            WebClient::setOffline(offline || wasOffline);
            driver.frame();
        } else {
            driver.run(away(random));
        }
        driver.run(kMonkeyPauseSeconds);
        // Checked after the pause, so the game has had its 0.2 s, 12 frames at 60 a second, to
        // react. It is called even when the input made the game quit, so a rule must cope with
        // that.
        if (rules.afterInput)
            if (std::string why = rules.afterInput(); !why.empty())
                return broken("a rule broke", why);
        // `made` goes up only at the end of the loop, hence the + 1: the returns come after inputs
        // 500, 1000 and so on.
        if ((made + 1) % kMonkeyHomeEvery == 0)
            if (std::string why = home(); !why.empty())
                return broken("the home screen could not be reached", why);
    }
    // Restored before the last return home, so that one runs with the network as it was at the
    // start. With 1000 inputs and a game that keeps running there are three returns: after 500,
    // after 1000 and this one.
    WebClient::setOffline(wasOffline);
    if (std::string why = home(); !why.empty())
        return broken("the home screen could not be reached", why);
    driver.out() << fmt::format("monkey: {} inputs, {} trips to the background, {} of them over hours, {} losses of "
                                "the network, {} returns home{}\n",
                                made, trips, days, losses, homes, driver.finished() ? "; the game quit" : "");
    driver.out().flush();
    return {};
}

// A second handler for the same word replaces the first, so lines added after the engine's can
// take over one of them.
void LineTable::add(std::string command, LineHandler handler) {
    m_handlers.insert_or_assign(std::move(command), std::move(handler));
}

// The result points into the map: it stays valid while other lines are added, and shows the new
// handler if its own word is added again.
const LineHandler* LineTable::find(std::string_view command) const {
    const auto found = m_handlers.find(command);
    return found == m_handlers.end() ? nullptr : &found->second;
}

std::string LineTable::run(Driver& driver, const Line& line) const {
    const LineHandler* handler = find(line.command());
    if (!handler)
        return fmt::format("there is no line '{}'", line.command());
    // Handlers read their arguments by position and rely on this check, so the limits in the table
    // must match what each handler reads.
    if (line.argumentCount() < handler->minArguments || line.argumentCount() > handler->maxArguments)
        return fmt::format("the line is '{}'", handler->usage);
    return handler->run(driver, line);
}

std::string LineTable::help() const {
    std::string help;
    for (const auto& [command, handler] : m_handlers)
        help += "  " + handler.usage + "\n";
    return help;
}

void addEngineLines(LineTable& table) {
    // A bound for `type`, whose text may be many words; a line with more than 1000 is refused with
    // the usage text.
    constexpr std::size_t kMany = 1000;
    table.add("wait", {"wait S", 1, 1, wait});
    table.add("until", {"until NAME [S]", 1, 2, until});
    table.add("expect", {"expect NAME [TEXT]", 1, 2, expect});
    table.add("tap", {"tap NAME | tap X Y", 1, 2, tap});
    table.add("swipe", {"swipe X Y X Y", 4, 4, swipe});
    table.add("pinch", {"pinch X Y FROM TO", 4, 4, pinch});
    table.add("wheel", {"wheel X Y STEPS", 3, 3, wheel});
    table.add("type", {"type TEXT", 1, kMany, type});
    table.add("back", {"back", 0, 0, back});
    table.add("background", {"background", 0, 0, background});
    table.add("foreground", {"foreground", 0, 0, foreground});
    table.add("quit", {"quit", 0, 0, quit});
    table.add("monkey", {"monkey N", 1, 1, monkey});
    table.add("tree", {"tree", 0, 0, tree});
    table.add("texts", {"texts", 0, 0, texts});
    table.add("shot", {"shot FILE.png", 1, 1, shot});
}

} // namespace tw::drive
