/*
 * Turns the text of stage files into packed JSON documents. readFolder hands each file to
 * parseSource, which feeds a Parser line by line and takes the stage it built; pack then groups
 * the stages by theme, checks what shows only across stages, and encodes each one. Faults do not
 * stop the work but gather in one list, so a single run shows many of them, and a result is meant
 * for use only while that list is empty. The places of values in a body array are agreed between
 * body, checkMission and pinCount, and have to change together.
 */
#include "StageSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace tw::stages {

namespace {

constexpr int kStagesPerFile = 30;
// Stages in a folder of this name are parts for other stages to build on: they need no number,
// mission or solution.
constexpr std::string_view kLibraryTheme = "lib";
/// Fewer corners than this draw no inner background.
constexpr std::size_t kMinPolygonCorners = 4;
/// The elements of a body array before the template folder, which the game does not read.
constexpr int kUnreadElements = 7;

// The place of a name is the mission's number in the packed stage, so the order is part of the
// format; `counts` in checkMission follows it too.
constexpr std::array<std::string_view, 6> kMissionNames = {"none", "jewel", "door", "female", "enemy", "safe"};
// Bodies with these names count as pins, which bounds the pin numbers that a solution may use.
constexpr std::array<std::string_view, 3> kPinNames = {"pin2_1", "img_pin_01", "img_pin_02"};
constexpr std::array<std::string_view, 5> kDoorNames = {"img_door_closed", "img_door02_closed", "img_door03_closed",
                                                        "img_door04_closed", "img_door05_closed"};
constexpr std::array<std::string_view, 3> kSafeNames = {"safe_close", "treasure_close", "giftbox_close"};
constexpr std::array<std::string_view, 6> kEnemyNames = {"enemy",  "enemyrobot", "mummy",
                                                         "zombie", "turret",     "spy_villain"};
/// The first stages may teach without a way to lose; from this one on a stage has a losing line.
constexpr int kFirstLosingStage = 4;
/// A numbered theme's stages take their ids from this many times its number on, clear of the main sequence's.
constexpr int kThemeIdRange = 1000;
constexpr std::string_view kThemePrefix = "thema_";

/// What a line of a solution or a losing line may do, with its number of arguments.
const std::map<std::string, std::size_t, std::less<>> kActions = {{"pull", 1},   {"slide", 1}, {"cut", 4}, {"wait", 1},
                                                                  {"choose", 1}, {"tap", 1},   {"next", 0}};

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> list;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;)
        list.push_back(word);
    return list;
}

/// The line without its comment: "#" at the start of a word and followed by a blank or the end.
std::string_view stripComment(std::string_view line) {
    // A "#" inside a word never starts a comment, so "a#b" stays whole.
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] != '#')
            continue;
        const bool wordStart = at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t';
        const bool wordEnd = at + 1 == line.size() || line[at + 1] == ' ' || line[at + 1] == '\t';
        // The last condition lets "#note" at the start of a line be a comment although no blank
        // follows, while in "backcol #ffffff" the "#" is neither first on the line nor followed by
        // a blank, so the colour stays.
        if (wordStart && (wordEnd || at == line.find_first_not_of(" \t")))
            return line.substr(0, at);
    }
    return line;
}

// The whole text must be the number: "1.5x", an empty text and a value out of range give nothing.
// A leading "+" is refused as well, as from_chars does not take it.
std::optional<double> number(std::string_view text) {
    double value = 0;
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (code != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// As strict as `number`, and "3.0" is refused too, since reading stops at the point.
std::optional<int> integer(std::string_view text) {
    int value = 0;
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (code != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// The id a stage is liked by, which no other stage of any theme shares: the number itself in the main sequence
/// (and in a theme of another name), the theme's number times the range plus the stage's number in "thema_NN".
int defaultIdx(std::string_view theme, int number) {
    if (!theme.starts_with(kThemePrefix))
        return number;
    const std::optional<int> themeNumber = integer(theme.substr(kThemePrefix.size()));
    // Stage 5 of "thema_02" gets 2 * 1000 + 5 = 2005. A stage number of 1000 or more would run
    // into the next theme's range, so it stays as it is.
    if (!themeNumber || *themeNumber < 1 || number >= kThemeIdRange)
        return number;
    return *themeNumber * kThemeIdRange + number;
}

bool isColour(std::string_view text) {
    // The lengths are "#" with six or with eight hexadecimal digits.
    if (text.size() != 7 && text.size() != 9)
        return false;
    return text[0] == '#' && std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(c) != 0; });
}

/// A wall skin's name becomes part of sprite names.
bool isSkinName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Builds one stage from its lines. Call `line` for each line in order and then `finish` once: it
// moves the stage out, so the parser is spent afterwards. The error list is held by reference and
// has to outlive the parser.
class Parser {
public:
    Parser(const std::string& theme, const std::filesystem::path& file, std::vector<SourceError>& errors)
        : m_errors(errors) {
        m_stage.theme = theme;
        m_stage.file = file;
        if (theme == kLibraryTheme)
            m_stage.libraryName = file.stem().string();
        // Each key starts with a value, so the packed frame has all nine even when the source sets
        // only four. "by" comes from the `bottom` line and the "u" keys are flags set by `keep`.
        m_fsize = {{"x", 0}, {"y", 0}, {"w", 0}, {"h", 0}, {"by", 0}, {"ux", 0}, {"uy", 0}, {"uw", 0}, {"uh", 0}};
        // These are the values of a stage that sets no scenery. "walls" is left out here and
        // appears only when the source names a skin.
        m_map = {{"bodys", Document::array()},
                 {"lib", ""},
                 {"libOpt", {{"back", 0}, {"inback", 0}, {"inback_vtx", 0}}},
                 {"back", "wrp_back1"},
                 {"backCol", "#ffffff"},
                 {"inback", {{"verts", Document::array()}, {"name", ""}}},
                 {"inbackCol", "#ffffff"}};
    }

    // A line is read by its first word: a section name opens a list of steps, an action inside a
    // section adds a step, a word with a slash is a body, and the rest are settings.
    void line(int number, std::string_view raw) {
        m_line = number;
        const std::vector<std::string> list = words(stripComment(raw));
        if (list.empty())
            return;
        const std::string& head = list[0];
        if (head == "solution" || head == "lose") {
            m_section = head;
            if (list.size() > 1)
                fail(fmt::format("\"{}\" stands alone; its steps follow on the next lines", head));
            // A second line of the same name starts its list anew, dropping the steps read before.
            m_root[head] = Document::array();
            return;
        }
        // Outside a section an action word falls through to `header`, which reports it as an
        // unknown line.
        if (!m_section.empty() && kActions.contains(head)) {
            action(list);
            return;
        }
        // Any other line closes the section, so steps that follow a body or a setting need their
        // section name again.
        m_section.clear();
        if (head.find('/') != std::string::npos)
            body(list, raw);
        else
            header(list);
    }

    SourceStage finish() {
        if (!m_hasFrame)
            fail("the stage has no \"frame\"", 0);
        const std::size_t corners = m_map["inback"]["verts"].size();
        // No corners at all is allowed and means that the stage has no inner polygon.
        if (corners > 0 && corners < kMinPolygonCorners)
            fail(fmt::format("the inner polygon has {} corners; it needs {} or more", corners, kMinPolygonCorners), 0);
        const bool library = m_stage.theme == kLibraryTheme;
        if (!library) {
            if (m_stage.number < 1)
                fail("the stage has no \"stage\" number of 1 or more", 0);
            // Stages 1 to 3 may leave out "lose"; "solution" is needed from stage 1 on. A section
            // with its name but no steps counts as missing.
            for (const char* section : {"solution", "lose"})
                if ((!m_root.contains(section) || m_root[section].empty()) &&
                    (std::string_view(section) == "solution" || m_stage.number >= kFirstLosingStage))
                    fail(fmt::format("the stage has no \"{}\"", section), 0);
            checkMission();
        }
        Document root;
        root["fsize"] = m_fsize;
        root["map"] = m_map;
        // A library root has no mission or id of its own, as it is reached by name through the
        // stage that uses it.
        if (!library) {
            root["difficulty"] = m_stage.difficulty;
            root["mission"] = m_stage.mission;
            root["idx"] = m_stage.idx;
        }
        for (const char* section : {"solution", "lose"})
            if (m_root.contains(section))
                root[section] = m_root[section];
        m_stage.root = std::move(root);
        // Copied out of the map so that `pack` can find the library without looking into the root.
        m_stage.lib = m_map["lib"].get<std::string>();
        return std::move(m_stage);
    }

private:
    // Without a line given, the fault belongs to the line being read.
    void fail(std::string message, std::optional<int> line = std::nullopt) {
        m_errors.push_back({m_stage.file.string(), line.value_or(m_line), std::move(message)});
    }

    // Reports the fault itself. Callers put 0 in place of a missing value and read on, so that
    // later faults still show.
    std::optional<int> intArg(const std::vector<std::string>& list, std::size_t at) {
        if (at >= list.size()) {
            fail(fmt::format("\"{}\" needs more values", list[0]));
            return std::nullopt;
        }
        auto value = integer(list[at]);
        if (!value)
            fail(fmt::format("\"{}\" is not a whole number", list[at]));
        return value;
    }

    void header(const std::vector<std::string>& list) {
        const std::string& key = list[0];
        // A wrong count is reported here and makes the branch's condition false, so the chain runs
        // on to its end. That is why the last branch lists the known keys again: without the list
        // such a line would also be reported as unknown.
        auto expect = [&](std::size_t count) {
            if (list.size() != count + 1) {
                fail(fmt::format("\"{}\" takes {} value{}", key, count, count == 1 ? "" : "s"));
                return false;
            }
            return true;
        };
        if (key == "stage" && expect(1)) {
            m_stage.number = intArg(list, 1).value_or(0);
            // An id of 0 means that none is set yet. An `idx` line wins in either order: before
            // `stage` it stops this default, after it it overwrites the default.
            if (m_stage.idx == 0)
                m_stage.idx = defaultIdx(m_stage.theme, m_stage.number);
        } else if (key == "idx" && expect(1)) {
            m_stage.idx = intArg(list, 1).value_or(0);
        } else if (key == "difficulty" && expect(1)) {
            m_stage.difficulty = intArg(list, 1).value_or(0);
        } else if (key == "mission" && expect(1)) {
            // Takes the name or the number: "door" and "2" both give 2.
            auto named = std::find(kMissionNames.begin(), kMissionNames.end(), list[1]);
            if (named != kMissionNames.end())
                m_stage.mission = static_cast<int>(named - kMissionNames.begin());
            else if (auto value = integer(list[1]))
                m_stage.mission = *value;
            else
                fail(fmt::format("unknown mission \"{}\" (none, jewel, door, female, enemy, safe)", list[1]));
        } else if (key == "frame" && expect(4)) {
            const char* names[] = {"x", "y", "w", "h"};
            for (std::size_t i = 0; i < 4; ++i)
                m_fsize[names[i]] = intArg(list, i + 1).value_or(0);
            if (m_fsize["w"].get<int>() <= 0 || m_fsize["h"].get<int>() <= 0)
                fail("the frame needs a width and a height above 0");
            m_hasFrame = true;
        } else if (key == "bottom" && expect(1)) {
            m_fsize["by"] = intArg(list, 1).value_or(0);
        } else if (key == "keep") {
            for (std::size_t i = 1; i < list.size(); ++i) {
                // "keep x w" sets "ux" and "uw" to 1.
                if (list[i] == "x" || list[i] == "y" || list[i] == "w" || list[i] == "h")
                    m_fsize["u" + list[i]] = 1;
                else
                    fail(fmt::format("\"keep\" takes x, y, w or h, not \"{}\"", list[i]));
            }
        } else if (key == "lib" && expect(1)) {
            if (list[1].size() < 2)
                fail("a library stage's name has at least 2 characters");
            m_map["lib"] = list[1];
        } else if (key == "libopt") {
            for (std::size_t i = 1; i < list.size(); ++i) {
                if (list[i] == "back" || list[i] == "inback" || list[i] == "inback_vtx")
                    m_map["libOpt"][list[i]] = 1;
                else
                    fail(fmt::format("\"libopt\" takes back, inback or inback_vtx, not \"{}\"", list[i]));
            }
        } else if (key == "back" && expect(1)) {
            m_map["back"] = list[1];
        } else if ((key == "backcol" || key == "inbackcol") && expect(1)) {
            // A refused value is still stored; that does no harm, since compileFolder writes
            // nothing once a fault is listed.
            if (!isColour(list[1]))
                fail(fmt::format("\"{}\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"", list[1]));
            m_map[key == "backcol" ? "backCol" : "inbackCol"] = list[1];
        } else if (key == "inback" && expect(1)) {
            m_map["inback"]["name"] = list[1];
        } else if (key == "walls" && expect(1)) {
            if (!isSkinName(list[1]))
                fail(fmt::format("\"{}\" is not a wall skin's name: small letters, digits and \"_\"", list[1]));
            m_map["walls"] = list[1];
        } else if (key == "poly") {
            // The list includes the key, so an even size means an odd count of values: "poly 10 20
            // 30" has four words and is refused.
            if (list.size() % 2 == 0 || list.size() < 3) {
                fail("\"poly\" takes pairs of x and y");
                return;
            }
            // Corners are added to those already read, so a long polygon can be spread over
            // several `poly` lines.
            for (std::size_t i = 1; i + 1 < list.size(); i += 2)
                m_map["inback"]["verts"].push_back({intArg(list, i).value_or(0), intArg(list, i + 1).value_or(0)});
        } else if (key != "stage" && key != "idx" && key != "difficulty" && key != "mission" && key != "frame" &&
                   key != "bottom" && key != "lib" && key != "back" && key != "backcol" && key != "inbackcol" &&
                   key != "inback" && key != "walls") {
            fail(fmt::format("unknown line \"{}\"", key));
        }
    }

    // Appends one body as an array read by position: 7 folder, 8 name, 9 x, 10 y, 11 order, 12 and
    // 13 scale, 14 rotation, 15 alpha, 16 colour, 17 options, 18 texts. Likeness reads the same
    // places, so a new value belongs at the end.
    void body(const std::vector<std::string>& list, std::string_view raw) {
        const std::string& path = list[0];
        const auto slash = path.find('/');
        const std::string folder = path.substr(0, slash);
        const std::string name = path.substr(slash + 1);
        // Exactly one slash is allowed, with text on both sides of it.
        if (folder.empty() || name.empty() || name.find('/') != std::string::npos) {
            fail(fmt::format("\"{}\" is not FOLDER/NAME", path));
            return;
        }
        if (list.size() < 3) {
            fail(fmt::format("\"{}\" needs its x and y", path));
            return;
        }
        Document element = Document::array();
        for (int i = 0; i < kUnreadElements; ++i)
            element.push_back(0);
        element.push_back(folder);
        element.push_back(name);
        element.push_back(intArg(list, 1).value_or(0));
        element.push_back(intArg(list, 2).value_or(0));
        int order = 0;
        double sx = 1, sy = 1, rotation = 0, alpha = 255;
        std::string colour = "#ffffff";
        Document options = Document::array();
        Document texts = Document::array();
        // Keys are applied from left to right and a later one wins: "size=2 sx=3" gives a scale of
        // 3 by 2, and "sx=3 size=2" gives 2 by 2.
        for (std::size_t i = 3; i < list.size(); ++i) {
            const std::string& word = list[i];
            const auto equals = word.find('=');
            if (equals == std::string::npos) {
                fail(fmt::format("\"{}\" is not KEY=VALUE", word));
                continue;
            }
            const std::string key = word.substr(0, equals);
            const std::string value = word.substr(equals + 1);
            if (key == "opts") {
                // The options are JSON and run to the end of the line, blanks and all.
                const std::string rest{stripComment(raw.substr(raw.find("opts=") + 5))};
                try {
                    options = Document::parse(rest);
                } catch (const std::exception& error) {
                    fail(fmt::format("the options are not JSON: {}", error.what()));
                }
                // After a failed parse the options are still the empty array from above, so one
                // mistake gives one fault.
                if (!options.is_array())
                    fail("the options are a JSON array");
                // The remaining words are pieces of the JSON just read, so `opts` has to be the
                // last key of a body.
                break;
            }
            if (key == "texts") {
                // Empty pieces are dropped: "texts=a,,b" gives two texts. A text cannot hold a
                // blank, since blanks end the word.
                std::istringstream stream(value);
                for (std::string text; std::getline(stream, text, ',');)
                    if (!text.empty())
                        texts.push_back(text);
                continue;
            }
            if (key == "color") {
                if (!isColour(value))
                    fail(fmt::format("\"{}\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"", value));
                colour = value;
                continue;
            }
            if (key == "order") {
                if (auto parsed = integer(value))
                    order = *parsed;
                else
                    fail(fmt::format("the order \"{}\" is not a whole number", value));
                continue;
            }
            // The keys with text or whole-number values are dealt with above, so what remains must
            // be a number, even before the key itself is known to be valid.
            auto parsed = number(value);
            if (!parsed) {
                fail(fmt::format("\"{}\" of \"{}\" is not a number", value, key));
                continue;
            }
            if (key == "sx")
                sx = *parsed;
            else if (key == "sy")
                sy = *parsed;
            else if (key == "size")
                sx = sy = *parsed;
            else if (key == "rot")
                rotation = *parsed;
            else if (key == "alpha")
                alpha = *parsed;
            else
                fail(fmt::format("unknown key \"{}\" (sx, sy, size, rot, order, alpha, color, texts, opts)", key));
        }
        // The order of these calls fixes the places 11 to 18.
        element.push_back(order);
        element.push_back(sx);
        element.push_back(sy);
        element.push_back(rotation);
        element.push_back(alpha);
        element.push_back(colour);
        element.push_back(options);
        element.push_back(texts);
        m_map["bodys"].push_back(std::move(element));
    }

    void action(const std::vector<std::string>& list) {
        // The lookup cannot miss, because `line` sends only words found in kActions.
        const std::size_t wanted = kActions.find(list[0])->second;
        if (list.size() != wanted + 1) {
            fail(fmt::format("\"{}\" takes {} value{}", list[0], wanted, wanted == 1 ? "" : "s"));
            return;
        }
        // Pin names are not checked here: the stage's library may add pins, so `checkSteps` does
        // it once both are known.
        if (list[0] == "cut" || list[0] == "wait")
            for (std::size_t i = 1; i < list.size(); ++i)
                if (!number(list[i]))
                    fail(fmt::format("\"{}\" is not a number", list[i]));
        // The step keeps its words as text, numbers included: "wait 1.5" becomes ["wait", "1.5"].
        Document step = Document::array();
        for (const std::string& word : list)
            step.push_back(word);
        m_root[m_section].push_back(std::move(step));
    }

    // Looks for what the mission asks the player to reach, and for exactly one spy. Bodies are
    // told apart by name alone, whatever their folder.
    void checkMission() {
        int spies = 0, jewels = 0, doors = 0, women = 0, safes = 0, enemies = 0;
        for (const auto& element : m_map["bodys"]) {
            const std::string name = element[8].get<std::string>();
            spies += name == "spy";
            jewels += name == "jewel";
            doors += isOneOf(name, kDoorNames);
            women += name == "female" || name == "female_beach";
            safes += isOneOf(name, kSafeNames);
            enemies += isOneOf(name, kEnemyNames);
        }
        if (!m_map["lib"].get<std::string>().empty())
            return; // the library stage may hold the rest
        if (spies != 1)
            fail(fmt::format("a stage has one \"spy\", this one has {}", spies), 0);
        // Indexed by the mission's number; the 1 stands in the place of "none", which needs no
        // body.
        const int counts[] = {1, jewels, doors, women, enemies, safes};
        // The range test comes first and keeps the index inside `counts`, as a mission given by
        // number can be any whole number.
        if (m_stage.mission >= 1 && m_stage.mission <= 5 && counts[m_stage.mission] == 0)
            fail(fmt::format("the mission \"{}\" has nothing to reach", kMissionNames[m_stage.mission]), 0);
    }

    std::vector<SourceError>& m_errors;
    SourceStage m_stage;
    // `m_root` collects only the two lists of steps; `finish` joins them with the frame and the
    // map.
    Document m_fsize, m_map, m_root = Document::object();
    // The section whose steps are being read, "solution" or "lose"; empty outside of one.
    std::string m_section;
    bool m_hasFrame = false;
    int m_line = 0;
};

// Counts the pins among a root's own bodies; for a stage with a library the caller adds the two
// counts.
int pinCount(const Document& root) {
    int count = 0;
    for (const auto& element : root["map"]["bodys"])
        count += isOneOf(element[8].get<std::string>(), kPinNames);
    return count;
}

void checkSteps(const SourceStage& stage, int pins, std::vector<SourceError>& errors) {
    for (const char* section : {"solution", "lose"}) {
        if (!stage.root.contains(section))
            continue;
        for (const auto& step : stage.root[section]) {
            const std::string action = step[0].get<std::string>();
            if (action != "pull" && action != "slide")
                continue;
            // The second word exists, as `action` keeps only steps with the right number of words.
            const std::string pin = step[1].get<std::string>();
            // "Pin3" gives 3; "pin3" and a bare "Pin" give no number and are reported.
            const auto number = pin.starts_with("Pin") ? integer(std::string_view(pin).substr(3)) : std::nullopt;
            if (!number || *number < 1 || *number > pins)
                errors.push_back({stage.file.string(), 0,
                                  fmt::format("\"{} {}\": the stage has pins Pin1 to Pin{}", action, pin, pins)});
        }
    }
}

} // namespace

std::string SourceError::text() const {
    return line > 0 ? fmt::format("{}:{}: {}", file, line, message) : fmt::format("{}: {}", file, message);
}

SourceStage parseSource(std::string_view text, const std::string& theme, const std::filesystem::path& file,
                        std::vector<SourceError>& errors) {
    Parser parser(theme, file, errors);
    std::istringstream stream{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        // Files are read as bytes, so a line that ends in "\r\n" still has its "\r" here, and it
        // would otherwise reach the options' raw text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank and comment lines are counted too, so a fault shows the line an editor shows.
        parser.line(++number, line);
    }
    return parser.finish();
}

std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        // Without the cast a byte of 128 or more could be negative, and its sign bits would spill
        // over the bytes already in the group.
        for (std::size_t i = 0; i < 3; ++i)
            group = group << 8 | (i < left ? static_cast<unsigned char>(bytes[at + i]) : 0u);
        // `left` bytes fill `left` + 1 characters and "=" fills the rest: the single byte "A"
        // (0x41) makes the group 0x410000 and gives "QQ==".
        for (std::size_t i = 0; i < 4; ++i)
            out.push_back(i <= left ? kAlphabet[(group >> (18 - 6 * i)) & 63] : '=');
    }
    return out;
}

// The maps hold pointers into `stages`, which therefore must not change while this runs. The files
// are returned whatever was found, so the caller has to look at `errors` before writing them.
PackedFiles pack(const std::vector<SourceStage>& stages, std::vector<SourceError>& errors) {
    PackedFiles files;
    std::map<std::string, const SourceStage*> libraries;
    std::map<std::string, std::map<int, const SourceStage*>> themes;
    std::vector<std::string> themeOrder;
    // Likes are kept and reported by id alone, so a shared id would like two stages at once.
    std::map<int, const SourceStage*> ids;
    for (const SourceStage& stage : stages) {
        if (stage.theme == kLibraryTheme) {
            // Library stages skip the checks on ids and numbers, having neither.
            libraries[stage.libraryName] = &stage;
            continue;
        }
        // A failed emplace leaves the first holder of the id in place, so the message can name it.
        if (auto [other, fresh] = ids.emplace(stage.idx, &stage); !fresh)
            errors.push_back({stage.file.string(), 0,
                              fmt::format("stage {} of \"{}\" has the idx {} of stage {} of \"{}\"", stage.number,
                                          stage.theme, stage.idx, other->second->number, other->second->theme)});
        if (!themes.contains(stage.theme))
            themeOrder.push_back(stage.theme);
        auto& numbered = themes[stage.theme];
        if (numbered.contains(stage.number))
            errors.push_back({stage.file.string(), 0,
                              fmt::format("stage {} of \"{}\" is also in {}", stage.number, stage.theme,
                                          numbered[stage.number]->file.string())});
        numbered[stage.number] = &stage;
    }
    std::sort(themeOrder.begin(), themeOrder.end(), [](const std::string& a, const std::string& b) {
        // The main sequence comes first, as the selection screens list it.
        return (a == "default") != (b == "default") ? a == "default" : a < b;
    });

    Document list = Document::object();
    for (const std::string& theme : themeOrder) {
        Document rows = Document::array();
        int expected = 1;
        for (const auto& [number, stage] : themes[theme]) {
            // The map is walked in rising order and numbers must run from 1 without gaps: stages
            // 1, 2 and 4 are reported as a skip from 2 to 4.
            if (number != expected)
                errors.push_back({stage->file.string(), 0,
                                  fmt::format("the stages of \"{}\" skip from {} to {}", theme, expected - 1, number)});
            expected = number + 1;
            // A row is read by position: number, id, mission, difficulty.
            rows.push_back({number, stage->idx, stage->mission, stage->difficulty});
            // Stages 1 to 30 go to file 0, and stage 31 opens file 1.
            const int file = (number - 1) / kStagesPerFile;
            Document entry = {{"data", base64(stage->root.dump())}};
            if (!stage->lib.empty()) {
                entry["lib"] = stage->lib;
                // The pins can be checked only when the library is found, since its pins count
                // towards the stage's.
                auto library = libraries.find(stage->lib);
                if (library == libraries.end())
                    errors.push_back({stage->file.string(), 0, fmt::format("no library stage \"{}\"", stage->lib)});
                else
                    checkSteps(*stage, pinCount(stage->root) + pinCount(library->second->root), errors);
            } else {
                checkSteps(*stage, pinCount(stage->root), errors);
            }
            files[fmt::format("Stages/{}_{}.json", theme, file)][std::to_string(number)] = std::move(entry);
        }
        list[theme] = std::move(rows);
    }
    files["Stages/StageList.json"] = std::move(list);
    // Starting from an object makes a folder without library stages still write an empty one.
    Document libraryFile = Document::object();
    for (const auto& [name, stage] : libraries)
        libraryFile[name] = {{"data", base64(stage->root.dump())}};
    files["Stages/lib_0.json"] = std::move(libraryFile);
    return files;
}

// A stage's theme is the name of the folder that directly holds it; folders further up play no
// part.
std::vector<SourceStage> readFolder(const std::filesystem::path& folder, std::vector<SourceError>& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code code;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, code))
        if (entry.is_regular_file() && entry.path().extension() == ".stage")
            files.push_back(entry.path());
    // A folder that cannot be opened ends up as a fault in the list, where an exception would end
    // the program without the usual message.
    if (code)
        errors.push_back({folder.string(), 0, code.message()});
    // Directory order is unspecified; sorted files give the same order of faults, and the same
    // stage named as first holder of a shared id, on each run.
    std::sort(files.begin(), files.end());
    std::vector<SourceStage> stages;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string theme = file.parent_path().filename().string();
        stages.push_back(parseSource(text.str(), theme, file, errors));
    }
    return stages;
}

} // namespace tw::stages
