/*
 * Turns an idea, a line-based template with variables, random draws and conditional blocks, into
 * the source text of one stage. compose runs a Composer over the idea and, if that found no fault,
 * parses the result as a stage; composeFile adds the reading, the error output and the writing.
 * The lines are taken in order, as values, open blocks and the generator's state carry over from
 * one to the next: a line sees just the names let above it, and an added draw shifts the draws
 * after it. Expression evaluates while it reads. Its faults are thrown up to Composer::run, which
 * records them and goes on with the next line.
 */
#include "Compose.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>

namespace tw::stages {
namespace {

/// A value of an idea: a number or a word.
struct Value {
    // Tells which of the two fields below counts; the other stays at its empty value.
    bool word = false;
    double number = 0;
    std::string text;

    static Value of(double number) { return {false, number, {}}; }
    static Value of(std::string text) { return {true, 0, std::move(text)}; }
    // A word is true unless it is empty, so the word '0' is true while the number 0 is false.
    bool truth() const { return word ? !text.empty() : number != 0; }
    std::string str() const {
        if (word)
            return text;
        // A number within 1e-9 of a whole one prints without decimals, so 0.1 * 30 gives "3".
        // Others get two decimals less their closing zeros: 2.5 becomes "2.50", then "2.5".
        const double rounded = std::round(number);
        if (std::abs(number - rounded) < 1e-9)
            return fmt::format("{}", static_cast<long long>(rounded));
        std::string text = fmt::format("{:.2f}", number);
        while (text.back() == '0')
            text.pop_back();
        return text;
    }
    // A word never equals a number, even when they print alike. Numbers compare with a tolerance,
    // so 0.1 + 0.2 == 0.3 holds.
    bool operator==(const Value& other) const {
        return word == other.word && (word ? text == other.text : std::abs(number - other.number) < 1e-9);
    }
};

/// A fault of the idea, thrown from deep inside an expression and reported with its line.
struct IdeaFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Values = std::map<std::string, Value, std::less<>>;

/// Reads one expression, by precedence climbing.
class Expression {
public:
    // Both the text and the values are held by reference and must outlive the object. m_at is
    // never set back, so one object evaluates one time.
    Expression(std::string_view text, const Values& values) : m_text(text), m_values(values) {}

    // The whole text must be used up: "3 4" reads the 3 and then throws, naming "4" as what is
    // left.
    Value evaluate() {
        Value value = conditional();
        skipBlanks();
        if (m_at != m_text.size())
            throw IdeaFault(fmt::format("\"{}\" has more after its end, at \"{}\"", m_text, m_text.substr(m_at)));
        return value;
    }

private:
    void skipBlanks() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }
    // Moves past the symbol if it comes next, and otherwise past the blanks alone. It compares a
    // plain prefix, so a caller must try a longer symbol before a shorter one that begins it.
    bool take(std::string_view symbol) {
        skipBlanks();
        if (m_text.substr(m_at, symbol.size()) != symbol)
            return false;
        // "<" is not the start of "<=", nor "=" of "==".
        m_at += symbol.size();
        return true;
    }
    // Guards the places where a word makes no sense; `what` names the operator or function for the
    // message.
    double number(const Value& value, std::string_view what) const {
        if (value.word)
            throw IdeaFault(fmt::format("'{}' is a word where {} needs a number", value.text, what));
        return value.number;
    }

    // Both branches are evaluated, because evaluating is what moves m_at past them. A fault in the
    // branch not chosen, such as a division by 0, therefore still throws. The recursion after the
    // ":" lets choices chain: a ? 1 : b ? 2 : 3.
    Value conditional() {
        Value test = either();
        if (!take("?"))
            return test;
        Value yes = conditional();
        if (!take(":"))
            throw IdeaFault(fmt::format("\"{}\": a \"?\" without its \":\"", m_text));
        Value no = conditional();
        return test.truth() ? yes : no;
    }
    // There is no short cut: the right side is evaluated even when the left already decides, and
    // its faults count. The same holds for "&&" in both().
    Value either() {
        Value left = both();
        while (take("||")) {
            const Value right = both();
            left = Value::of(left.truth() || right.truth() ? 1.0 : 0.0);
        }
        return left;
    }
    Value both() {
        Value left = comparison();
        while (take("&&")) {
            const Value right = comparison();
            left = Value::of(left.truth() && right.truth() ? 1.0 : 0.0);
        }
        return left;
    }
    // Comparisons group from the left and yield 1 or 0, so 3 > 2 > 1 becomes 1 > 1, which is 0.
    Value comparison() {
        Value left = sum();
        for (;;) {
            // The two-character symbols must come before "<" and ">": take("<") would accept the
            // start of "<=" and leave the "=" behind to fail as an operand.
            if (take("==")) {
                left = Value::of(left == sum() ? 1.0 : 0.0);
            } else if (take("!=")) {
                left = Value::of(left == sum() ? 0.0 : 1.0);
            } else if (take("<=")) {
                const double a = number(left, "<="), b = number(sum(), "<=");
                left = Value::of(a <= b ? 1.0 : 0.0);
            } else if (take(">=")) {
                const double a = number(left, ">="), b = number(sum(), ">=");
                left = Value::of(a >= b ? 1.0 : 0.0);
            } else if (take("<")) {
                const double a = number(left, "<"), b = number(sum(), "<");
                left = Value::of(a < b ? 1.0 : 0.0);
            } else if (take(">")) {
                const double a = number(left, ">"), b = number(sum(), ">");
                left = Value::of(a > b ? 1.0 : 0.0);
            } else {
                return left;
            }
        }
    }
    // Groups from the left, so numbers before the first word are still added: 1 + 2 + 'a' gives
    // "3a", but 'a' + 1 + 2 gives "a12".
    Value sum() {
        Value left = product();
        for (;;) {
            if (take("+")) {
                const Value right = product();
                // Words join: 'img_door0' + n names a body.
                if (left.word || right.word)
                    left = Value::of(left.str() + right.str());
                else
                    left = Value::of(left.number + right.number);
            } else if (take("-")) {
                const double a = number(left, "-"), b = number(product(), "-");
                left = Value::of(a - b);
            } else {
                return left;
            }
        }
    }
    Value product() {
        Value left = unary();
        for (;;) {
            if (take("*")) {
                const double a = number(left, "*"), b = number(unary(), "*");
                left = Value::of(a * b);
            } else if (take("/")) {
                const double a = number(left, "/"), b = number(unary(), "/");
                // Thrown here because a floating-point division by 0 would quietly give an
                // infinity or a NaN, which would then go on into the stage's text.
                if (b == 0)
                    throw IdeaFault(fmt::format("\"{}\" divides by 0", m_text));
                left = Value::of(a / b);
            } else if (take("%")) {
                const double a = number(left, "%"), b = number(unary(), "%");
                if (b == 0)
                    throw IdeaFault(fmt::format("\"{}\" divides by 0", m_text));
                // The remainder takes the sign of the left side and may have a fraction: -7 % 3 is
                // -1 and 7.5 % 2 is 1.5.
                left = Value::of(std::fmod(a, b));
            } else {
                return left;
            }
        }
    }
    // Signs bind tighter than any two-sided operator, so !a == b compares the negation of a with
    // b.
    Value unary() {
        if (take("-"))
            return Value::of(-number(unary(), "-"));
        if (take("!"))
            return Value::of(unary().truth() ? 0.0 : 1.0);
        return primary();
    }
    Value primary() {
        skipBlanks();
        if (take("(")) {
            Value inner = conditional();
            if (!take(")"))
                throw IdeaFault(fmt::format("\"{}\": a \"(\" without its \")\"", m_text));
            return inner;
        }
        if (m_at < m_text.size() && m_text[m_at] == '\'') {
            // A word runs to the next quote; there is no escape, so it cannot hold a quote itself.
            const std::size_t end = m_text.find('\'', m_at + 1);
            if (end == std::string_view::npos)
                throw IdeaFault(fmt::format("\"{}\": a word without its closing quote", m_text));
            Value word = Value::of(std::string(m_text.substr(m_at + 1, end - m_at - 1)));
            m_at = end + 1;
            return word;
        }
        if (m_at < m_text.size() && (std::isdigit(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '.')) {
            double value = 0;
            // from_chars ignores the locale, so the decimal sign is a point on every machine. It
            // also reads exponents: 1e3 is 1000.
            const auto [end, code] = std::from_chars(m_text.data() + m_at, m_text.data() + m_text.size(), value);
            if (code != std::errc())
                throw IdeaFault(fmt::format("\"{}\": a number that cannot be read", m_text));
            m_at = static_cast<std::size_t>(end - m_text.data());
            return Value::of(value);
        }
        const std::size_t start = m_at;
        while (m_at < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_'))
            ++m_at;
        const std::string_view name = m_text.substr(start, m_at - start);
        if (name.empty())
            throw IdeaFault(fmt::format("\"{}\": nothing to read at \"{}\"", m_text, m_text.substr(start)));
        // A name followed by "(" is taken as a call, blanks between them or not, even if a value
        // of that name was let.
        if (take("("))
            return call(name);
        // The map's transparent std::less<> allows the lookup by string_view without building a
        // string.
        const auto found = m_values.find(name);
        if (found == m_values.end())
            throw IdeaFault(fmt::format("\"{}\" is not let before this line", name));
        return found->second;
    }
    // Entered with the "(" already taken. Arguments are full expressions and must be numbers.
    Value call(std::string_view name) {
        std::vector<double> arguments;
        if (!take(")")) {
            do
                arguments.push_back(number(conditional(), name));
            while (take(","));
            if (!take(")"))
                throw IdeaFault(fmt::format("\"{}\": the call of {} has no \")\"", m_text, name));
        }
        // Must run before the arguments are indexed, as the list may be shorter than the function
        // needs.
        const auto wants = [&](std::size_t count) {
            if (arguments.size() != count)
                throw IdeaFault(fmt::format("{} takes {} numbers", name, count));
        };
        if (name == "min" || name == "max") {
            wants(2);
            return Value::of(name == "min" ? std::min(arguments[0], arguments[1])
                                           : std::max(arguments[0], arguments[1]));
        }
        if (name == "abs" || name == "round") {
            wants(1);
            return Value::of(name == "abs" ? std::abs(arguments[0]) : std::round(arguments[0]));
        }
        throw IdeaFault(fmt::format("there is no function \"{}\"", name));
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    const Values& m_values;
};

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> list;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;)
        list.push_back(word);
    return list;
}

// Returns a view into the text it was given, so that text must stay alive. "\r" is cut too, since
// the idea file is read in binary mode and may have Windows line ends.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

class Composer {
public:
    // The three values set here can be read by an idea from its first line on; let() refuses to
    // replace them. The stage's number goes into the generator's seed, so stages composed with one
    // seed start from different states.
    Composer(const std::string& file, const ComposeSettings& settings) : m_file(file), m_settings(settings) {
        // Draws do not depend on the standard library's distributions, so every build composes the same stages.
        m_random.seed(settings.seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(settings.stage));
        m_values["stage"] = Value::of(settings.stage);
        m_values["seed"] = Value::of(static_cast<double>(settings.seed));
        m_values["hard"] = Value::of(settings.hard ? 1.0 : 0.0);
    }

    // A faulty line is recorded and the reading goes on, so one pass can report several faults.
    // The result is moved out at the end, so a Composer serves for one idea.
    Composed run(std::string_view idea) {
        std::istringstream lines{std::string(idea)};
        int number = 0;
        for (std::string raw; std::getline(lines, raw);) {
            ++number;
            try {
                line(raw);
            } catch (const IdeaFault& fault) {
                m_result.errors.push_back({m_file, number, fault.what()});
            }
        }
        if (!m_keeping.empty())
            m_result.errors.push_back({m_file, number, "an \"if\" or \"maybe\" without its \"end\""});
        if (m_result.idea.empty())
            m_result.errors.push_back({m_file, 0, "the idea has no \"idea NAME\" line"});
        // line() accepts levels from 1 to 5, so 0 means that no level was set.
        if (m_result.level == 0)
            m_result.errors.push_back({m_file, 0, "the idea has no \"level N\" line"});
        // Above 2 is a hard stage: only the sequence marks one so. A stage of a harder idea is marked 2.
        const int difficulty = m_settings.hard ? 3 : (m_result.level >= 3 ? 2 : 1);
        // With the idea "doors", seed 7 and the about text "Two ways out." the first line reads: #
        // Idea "doors", seed 7. Two ways out. The settings' back, inback and walls follow just
        // where the idea wrote no such line, so the idea's own line wins.
        std::string head =
            fmt::format("# Idea \"{}\", seed {}.{}\nstage {}\ndifficulty {}\n", m_result.idea, m_settings.seed,
                        m_about.empty() ? "" : " " + m_about, m_settings.stage, difficulty);
        if (!m_hasBack)
            head += fmt::format("back {}\n", m_settings.back);
        if (!m_hasInback)
            head += fmt::format("inback {}\n", m_settings.inback);
        if (!m_hasWalls && !m_settings.walls.empty())
            head += fmt::format("walls {}\n", m_settings.walls);
        // Must come before the body is joined to the head, because the hint is inserted into
        // m_body.
        if (!m_hasHint)
            addHint();
        m_result.source = head + m_body;
        return std::move(m_result);
    }

private:
    // With no block open this is true, so lines outside any block are kept. One dropped block
    // drops all that is nested in it.
    bool keeping() const {
        return std::all_of(m_keeping.begin(), m_keeping.end(), [](const Block& block) { return block.keep; });
    }

    Value evaluate(std::string_view text) { return Expression(text, m_values).evaluate(); }

    // Gives 0 to count - 1. A count of 0 or 1 does not advance the generator, so a pick with a
    // single choice leaves the later draws as they were.
    std::uint64_t draw(std::uint64_t count) { return count <= 1 ? 0 : m_random() % count; }

    // Replaces each braced expression by its printed value: "{10 + 5} 20" becomes "15 20". A JSON
    // brace is copied and the scan goes on just behind it, so expressions within still count: with
    // n = 3, {"a":{n}} becomes {"a":3}. A "}" with no open expression passes through unchanged.
    std::string substitute(std::string_view line) {
        std::string out;
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t open = line.find('{', at);
            if (open == std::string_view::npos) {
                out += line.substr(at);
                break;
            }
            out += line.substr(at, open - at);
            const std::size_t next = line.find_first_of("{}", open + 1);
            if (next == std::string_view::npos)
                throw IdeaFault("a \"{\" without its \"}\"");
            const std::string_view inside = line.substr(open + 1, next - open - 1);
            // A brace of a JSON option holds another brace or a quoted key; an expression holds neither.
            if (line[next] == '{' || inside.find('"') != std::string_view::npos) {
                out += '{';
                at = open + 1;
                continue;
            }
            out += evaluate(inside).str();
            at = next + 1;
        }
        return out;
    }

    // Takes three forms: a pick from a list, a range with an optional step, or a plain expression.
    // The "=" must stand between blanks to be a word of its own. Letting a name again replaces its
    // value for the lines that follow.
    void let(const std::vector<std::string>& list, std::string_view raw) {
        if (list.size() < 4 || list[2] != "=")
            throw IdeaFault("a \"let\" reads \"let NAME = VALUE\"");
        const std::string& name = list[1];
        if (m_values.contains(name) && (name == "stage" || name == "seed" || name == "hard"))
            throw IdeaFault(fmt::format("\"{}\" is given to the idea and cannot be let", name));
        // Cut at the first "=", so the value may hold comparisons: "let n = a == 2" leaves "a ==
        // 2".
        const std::string_view rest = trimmed(raw.substr(raw.find('=') + 1));
        if (list[3] == "pick") {
            if (list.size() < 5)
                throw IdeaFault("\"pick\" needs something to pick from");
            // The choices start at the fifth word. One that is written twice is twice as likely.
            std::string chosen = list[4 + draw(list.size() - 4)];
            // A word may be quoted as in an expression; the quotes are not part of it.
            if (chosen.size() >= 2 && chosen.front() == '\'' && chosen.back() == '\'')
                chosen = chosen.substr(1, chosen.size() - 2);
            double value = 0;
            // The choice counts as a number only if all of it was read: 12 is a number, 12px stays
            // a word.
            const auto [end, code] = std::from_chars(chosen.data(), chosen.data() + chosen.size(), value);
            m_values[name] =
                code == std::errc() && end == chosen.data() + chosen.size() ? Value::of(value) : Value::of(chosen);
            return;
        }
        if (const std::size_t dots = rest.find(".."); dots != std::string_view::npos && list.size() >= 4) {
            std::string_view high = rest.substr(dots + 2);
            double step = 10;
            if (const std::size_t stepAt = high.find(" step "); stepAt != std::string_view::npos) {
                step = evaluate(high.substr(stepAt + 6)).number;
                high = high.substr(0, stepAt);
            }
            const double low = evaluate(rest.substr(0, dots)).number;
            const double top = evaluate(high).number;
            // Ensures that the division below has a positive step. Equal ends are allowed and give
            // that one value.
            if (step <= 0 || top < low)
                throw IdeaFault(fmt::format("the range of \"{}\" is empty", name));
            // Counts the values from low up to top: 100..200 step 50 has 3, while 0..25 with the
            // default step of 10 has 0, 10 and 20 and never reaches 25. The 1e-9 makes up for
            // rounding: 0.3 / 0.1 comes out just below 3 and would lose its last value.
            const auto steps = static_cast<std::uint64_t>(std::floor((top - low) / step + 1e-9)) + 1;
            m_values[name] = Value::of(low + step * static_cast<double>(draw(steps)));
            return;
        }
        m_values[name] = evaluate(rest);
    }

    // The block words are handled before the keeping() test, so blocks inside a dropped part still
    // open and close in step. After it come the lines that belong to the idea alone, and what
    // remains goes into the stage's text.
    void line(std::string_view raw) {
        const std::string_view text = trimmed(raw);
        const std::vector<std::string> list = splitWords(text);
        const std::string head = list.empty() ? "" : list[0];
        if (head == "if" || head == "maybe") {
            bool keep = false;
            // Inside a dropped part the condition is not evaluated, so it can neither fault nor
            // use up a draw. The block is still pushed, for its "end" to pop.
            if (keeping()) {
                const std::string_view rest = trimmed(text.substr(head.size()));
                if (head == "if") {
                    keep = evaluate(rest).truth();
                } else {
                    const double chance = evaluate(rest).number;
                    // The draw is 0 to 999: a chance of 0.3 keeps the block for 0 to 299, a chance
                    // of 0 never does and a chance of 1 always does.
                    keep = static_cast<double>(draw(1000)) < chance * 1000;
                }
            }
            m_keeping.push_back({keep, head == "maybe"});
            return;
        }
        if (head == "else") {
            if (m_keeping.empty() || m_keeping.back().isMaybe)
                throw IdeaFault("an \"else\" without its \"if\"");
            // An "if" inside a dropped part has keep = false without having been tested. Turning
            // that over alone would mark its "else" as kept, so the outer blocks are asked as
            // well.
            m_keeping.back().keep = !m_keeping.back().keep && std::all_of(m_keeping.begin(), m_keeping.end() - 1,
                                                                          [](const Block& b) { return b.keep; });
            return;
        }
        if (head == "end") {
            if (m_keeping.empty())
                throw IdeaFault("an \"end\" without its \"if\" or \"maybe\"");
            m_keeping.pop_back();
            return;
        }
        // Dropped lines go no further, so a fault in them is not reported.
        if (!keeping())
            return;
        if (head == "idea") {
            if (list.size() != 2)
                throw IdeaFault("\"idea\" takes one name");
            m_result.idea = list[1];
            return;
        }
        if (head == "level") {
            // The value must be one word without blanks, but may be an expression, such as
            // hard?4:2. A wrong count of words gives 0, which the range test then refuses. A
            // fraction is cut off.
            const int level = list.size() == 2 ? static_cast<int>(evaluate(list[1]).number) : 0;
            if (level < 1 || level > 5)
                throw IdeaFault("\"level\" takes a number from 1 (easy) to 5 (very hard)");
            m_result.level = level;
            return;
        }
        if (head == "about") {
            m_about = std::string(trimmed(text.substr(5)));
            return;
        }
        if (head == "let") {
            let(list, text);
            return;
        }
        // run() writes the stage and difficulty lines into the head itself, from the settings and
        // the level.
        if (head == "stage")
            throw IdeaFault("an idea has no \"stage\" line: the sequence numbers it");
        if (head == "difficulty")
            throw IdeaFault("an idea has no \"difficulty\" line: its level and the sequence's hard mark give it");
        // Works on the raw line, so its indentation survives. The tests below look at the words
        // after substitution, so a name or place put together from values is recognised as well.
        const std::string out = substitute(raw);
        const std::vector<std::string> outWords = splitWords(out);
        if (!outWords.empty()) {
            m_hasBack |= outWords[0] == "back";
            m_hasInback |= outWords[0] == "inback";
            m_hasWalls |= outWords[0] == "walls";
            m_hasHint |= outWords[0].starts_with("hint/");
            if ((outWords[0] == "pin/img_pin_01" || outWords[0] == "pin/img_pin_02" || outWords[0] == "pin/pin2_1") &&
                outWords.size() >= 3)
                m_pins.emplace_back(outWords[1], outWords[2]);
            if (outWords[0] == "mission" && outWords.size() > 1)
                m_result.mission = outWords[1];
            // Moves count from a "solution" line up to a "lose" line or a line whose first word
            // holds a "/". Blank lines do not end the solution.
            if (outWords[0] == "solution")
                m_inSolution = true;
            else if (outWords[0] == "lose" || outWords[0].find('/') != std::string::npos)
                m_inSolution = false;
            else if (m_inSolution && (outWords[0] == "pull" || outWords[0] == "slide" || outWords[0] == "cut" ||
                                      outWords[0] == "choose")) {
                ++m_result.moves;
                // A "choose" counts as a move but is passed over here, since addHint() can place a
                // hand just for a pull, a slide or a cut.
                if (m_firstMove.empty() && outWords[0] != "choose")
                    m_firstMove = outWords;
            }
        }
        m_body += out;
        m_body += '\n';
    }

    /// An idea without a hint of its own gets the hand on its solution's first move: on the pin that it pulls, or
    /// swiping along the line that it cuts.
    void addHint() {
        // Stays empty-handed, adding nothing, when there is no usable first move or its pin cannot
        // be found.
        std::string hand;
        if (m_firstMove.size() == 2 && (m_firstMove[0] == "pull" || m_firstMove[0] == "slide")) {
            const std::string& name = m_firstMove[1];
            int number = 0;
            if (name.starts_with("Pin"))
                std::from_chars(name.data() + 3, name.data() + name.size(), number);
            // Names count from 1 and the list from 0, so Pin2 takes m_pins[1]. A name that is not
            // "Pin" with a number leaves 0 and ends here too.
            if (number < 1 || number > static_cast<int>(m_pins.size()))
                return;
            hand = fmt::format("hint/hint {} {}", m_pins[number - 1].first, m_pins[number - 1].second);
        } else if (m_firstMove.size() == 5 && m_firstMove[0] == "cut") {
            // The cut's two ends as x, y, x, y. For "cut 100 200 300 400" the hand stands at the
            // middle, 200 300; the line rises by 45 degrees, which gives rot=-45. A level cut to
            // the right has no rot at all.
            double at[4];
            for (int i = 0; i < 4; ++i)
                at[i] = std::stod(m_firstMove[i + 1]);
            // A stage turns its bodies clockwise, with y up.
            const long degrees = std::lround(-std::atan2(at[3] - at[1], at[2] - at[0]) * 180 / std::numbers::pi);
            hand = fmt::format("hint/hint {} {}{} texts=cuth", std::lround((at[0] + at[2]) / 2),
                               std::lround((at[1] + at[3]) / 2), degrees == 0 ? "" : fmt::format(" rot={}", degrees));
        } else {
            return;
        }
        // The newline in the search makes it match at the start of a line only, and the + 1 puts
        // the hint behind that newline, on lines of its own before the solution. Without a match
        // the hint goes to the end.
        const std::size_t solution = m_body.find("\nsolution");
        m_body.insert(solution == std::string::npos ? m_body.size() : solution + 1,
                      "# The hint's hand on the first move.\n" + hand + "\n\n");
    }

    // One open "if" or "maybe". isMaybe is kept so that an "else" can be refused for a "maybe".
    struct Block {
        bool keep = true;
        bool isMaybe = false;
    };

    std::string m_file;
    ComposeSettings m_settings;
    std::mt19937_64 m_random;
    Values m_values;
    // The open blocks, the innermost last.
    std::vector<Block> m_keeping;
    Composed m_result;
    std::string m_about;
    std::string m_body;
    bool m_hasBack = false;
    bool m_hasInback = false;
    bool m_hasWalls = false;
    bool m_inSolution = false;
    bool m_hasHint = false;
    /// Where each pin stands, in the order the stage names them Pin1, Pin2...
    std::vector<std::pair<std::string, std::string>> m_pins;
    // The words of the solution's first pull, slide or cut, after substitution; empty until one is
    // met.
    std::vector<std::string> m_firstMove;
};

} // namespace

// The source is returned even when there are errors, so a caller must look at the errors before
// using it.
Composed compose(std::string_view idea, const std::string& file, const ComposeSettings& settings) {
    Composed composed = Composer(file, settings).run(idea);
    if (composed.errors.empty()) {
        // The stage must read as a stage; its faults are told against the idea's file.
        std::vector<SourceError> errors;
        // Run only on an idea without faults of its own, so that a line left out by a fault does
        // not bring further errors here.
        parseSource(composed.source, "default", file, errors);
        for (SourceError& error : errors) {
            // The parser counts lines of the composed text, which do not match the idea's lines,
            // so the number is dropped and the message names the stage and seed instead.
            error.line = 0;
            error.message = fmt::format("stage {}, seed {}: {}", settings.stage, settings.seed, error.message);
            composed.errors.push_back(std::move(error));
        }
    }
    return composed;
}

// Returns the exit code: 0 when the stage was written, 1 when reading, composing or writing
// failed. With faults in the idea no output file is opened, so an older one stays as it was.
int composeFile(const std::filesystem::path& ideaFile, const ComposeSettings& settings, const std::string& out) {
    std::ifstream in(ideaFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, which fails when the file cannot be opened. An empty file sets the
    // failure on `text` instead, passes here and is then reported by compose for its missing
    // lines.
    if (!in) {
        fmt::print(stderr, "tarrowick-stages: cannot read {}\n", ideaFile.string());
        return 1;
    }
    const Composed composed = compose(text.str(), ideaFile.string(), settings);
    for (const SourceError& error : composed.errors)
        fmt::print(stderr, "{}\n", error.text());
    if (!composed.errors.empty())
        return 1;
    // Without an output name the stage goes to standard output; the messages go to stderr and do
    // not mix with it.
    if (out.empty()) {
        fmt::print("{}", composed.source);
        return 0;
    }
    std::ofstream file(out, std::ios::binary);
    file << composed.source;
    // One test covers a file that could not be opened as well, since writing to such a stream
    // leaves it failed.
    if (!file) {
        fmt::print(stderr, "tarrowick-stages: cannot write {}\n", out);
        return 1;
    }
    return 0;
}

} // namespace tw::stages
