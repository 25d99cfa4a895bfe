/*
 * Wraps PCRE2 for UTF-8 text: compile turns an expression into a Compiled that owns the library's
 * code, and the matching methods run that code over a subject. search finds one match and copies
 * its offsets into a PatternMatch; searchAll repeats it, and replace and split walk the resulting
 * list, copying the text between matches. Positions count bytes from the start of the whole
 * subject.
 */
#include "engine/core/Pattern.h"

#include "engine/core/Log.h"

// Must come before pcre2.h, which uses it to map names such as pcre2_match to their 8-bit
// versions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

#include <stdexcept>

namespace tw {

struct Pattern::Compiled {
    std::string expression;
    pcre2_code* code = nullptr;
    ~Compiled() { pcre2_code_free(code); }
};

namespace {

struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

std::string errorText(int code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}

/// Whether the byte starts a UTF-8 character (is not a continuation byte).
bool startsCharacter(char c) {
    // Continuation bytes look like 10xxxxxx: 0xA9 masks to 0x80 and fails, while 0xC3 masks to
    // 0xC0 and passes.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

} // namespace

// An unset or out-of-range group reads as empty, just like a group that matched an empty text;
// hasGroup tells them apart.
std::string_view PatternMatch::group(std::size_t number) const {
    if (!hasGroup(number))
        return {};
    return m_subject.substr(m_spans[number].first, m_spans[number].second);
}

bool PatternMatch::hasGroup(std::size_t number) const {
    return number < m_spans.size() && m_spans[number].first != kUnset;
}

std::optional<Pattern> Pattern::compile(std::string_view expression, unsigned options, std::string* error) {
    // UCP makes classes such as \w and \d follow Unicode properties. MATCH_INVALID_UTF lets a
    // subject with malformed UTF-8 be searched instead of ending in an error.
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (options & IgnoreCase)
        flags |= PCRE2_CASELESS;
    if (options & Multiline)
        flags |= PCRE2_MULTILINE;
    if (options & DotAll)
        flags |= PCRE2_DOTALL;
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(), flags,
                                         &code, &offset, nullptr);
    if (!compiled) {
        if (error)
            *error = fmt::format("{} at offset {} of \"{}\"", errorText(code), offset, expression);
        return std::nullopt;
    }
    auto shared = std::make_shared<Compiled>();
    shared->expression = std::string(expression);
    shared->code = compiled;
    return Pattern(std::move(shared));
}

Pattern::Pattern(std::string_view expression, unsigned options) {
    std::string error;
    auto compiled = compile(expression, options, &error);
    if (!compiled)
        throw std::invalid_argument("bad pattern: " + error);
    m_compiled = std::move(compiled->m_compiled);
}

const std::string& Pattern::expression() const {
    return m_compiled->expression;
}

bool Pattern::matches(std::string_view subject) const {
    MatchData data(pcre2_match_data_create_from_pattern(m_compiled->code, nullptr));
    // With both anchors the engine itself must reach the end, so a|ab accepts "ab" by backtracking
    // to its second branch, where search would settle for "a". An engine error counts as no match
    // and, unlike in search, is not logged.
    const int result = pcre2_match(m_compiled->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                                   PCRE2_ANCHORED | PCRE2_ENDANCHORED, data.get(), nullptr);
    return result >= 0;
}

std::optional<PatternMatch> Pattern::search(std::string_view subject, std::size_t from) const {
    // Equality is allowed, since an empty match can sit at the very end.
    if (from > subject.size())
        return std::nullopt;
    MatchData data(pcre2_match_data_create_from_pattern(m_compiled->code, nullptr));
    // Passing the offset instead of cutting the subject lets lookbehind, \b and ^ take the earlier
    // text into account.
    const int result = pcre2_match(m_compiled->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), from,
                                   0, data.get(), nullptr);
    if (result < 0) {
        // A match that exceeds the engine's limits counts as none: the caller's text is bad input, not a bug.
        if (result != PCRE2_ERROR_NOMATCH)
            log::warning("Pattern \"{}\" gave up on a text of {} bytes: {}", m_compiled->expression, subject.size(),
                         errorText(result));
        return std::nullopt;
    }
    // One pair for the whole match and one for each group in the pattern, so a group that took no
    // part still gets an entry, marked kUnset. The offsets are copied because the vector is freed
    // with data on return.
    const std::uint32_t pairs = pcre2_get_ovector_count(data.get());
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
    PatternMatch match;
    match.m_subject = subject;
    match.m_spans.reserve(pairs);
    for (std::uint32_t i = 0; i < pairs; ++i) {
        const std::size_t start = std::size_t{2} * i;
        if (vector[start] == PCRE2_UNSET)
            match.m_spans.emplace_back(PatternMatch::kUnset, 0);
        else
            match.m_spans.emplace_back(vector[start], vector[start + 1] - vector[start]);
    }
    return match;
}

std::vector<PatternMatch> Pattern::searchAll(std::string_view subject) const {
    std::vector<PatternMatch> found;
    std::size_t from = 0;
    // An empty match at the end moves from one past the size, which ends the loop. For a* on
    // "baac" the matches are empty at 0, "aa" at 1, then empty at 3 and at 4.
    while (from <= subject.size()) {
        auto match = search(subject, from);
        if (!match)
            break;
        from = match->end();
        if (match->length() == 0) {
            // Step over one whole character so that an empty match cannot repeat.
            ++from;
            while (from < subject.size() && !startsCharacter(subject[from]))
                ++from;
        }
        found.push_back(std::move(*match));
    }
    return found;
}

std::string Pattern::replace(std::string_view subject,
                             const std::function<std::string(const PatternMatch&)>& with) const {
    std::string out;
    std::size_t copied = 0;
    // The search is complete before the first call of with, which then runs once for each match
    // from left to right.
    for (const PatternMatch& match : searchAll(subject)) {
        out.append(subject.substr(copied, match.position() - copied));
        out += with(match);
        copied = match.end();
    }
    out.append(subject.substr(copied));
    return out;
}

std::string Pattern::replace(std::string_view subject, std::string_view replacement) const {
    return replace(subject, [&](const PatternMatch& match) {
        std::string out;
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            const char c = replacement[i];
            if (c != '$' || i + 1 == replacement.size()) {
                out += c;
                continue;
            }
            const char next = replacement[i + 1];
            if (next == '$') {
                out += '$';
                ++i;
            } else if (next >= '0' && next <= '9') {
                std::size_t number = static_cast<std::size_t>(next - '0');
                ++i;
                // Takes a second digit whenever there is one, whatever groups the pattern has: $12
                // means group 12. To put a 2 after group 1, write $012.
                if (i + 1 < replacement.size() && replacement[i + 1] >= '0' && replacement[i + 1] <= '9') {
                    number = number * 10 + static_cast<std::size_t>(replacement[i + 1] - '0');
                    ++i;
                }
                out += match.group(number);
            } else if (next == '{') {
                const std::size_t close = replacement.find('}', i + 2);
                if (close == std::string_view::npos) {
                    // Without a closing brace the $ stays, and the rest is copied as plain text.
                    out += c;
                    continue;
                }
                const std::string name(replacement.substr(i + 2, close - i - 2));
                const int number =
                    pcre2_substring_number_from_name(m_compiled->code, reinterpret_cast<PCRE2_SPTR>(name.c_str()));
                // An unknown name yields a negative number and inserts nothing.
                if (number >= 0)
                    out += match.group(static_cast<std::size_t>(number));
                i = close;
            } else
                out += c;
        }
        return out;
    });
}

std::vector<std::string> Pattern::split(std::string_view subject) const {
    std::vector<std::string> pieces;
    std::size_t copied = 0;
    for (const PatternMatch& match : searchAll(subject)) {
        // An empty match at the very start or end splits nothing off.
        if (match.length() == 0 && (match.position() == 0 || match.position() == subject.size()))
            continue;
        pieces.emplace_back(subject.substr(copied, match.position() - copied));
        copied = match.end();
    }
    // Added even when empty, so the result has at least one piece: "a,b," split at commas gives
    // "a", "b" and "", and a subject without a match comes back whole.
    pieces.emplace_back(subject.substr(copied));
    return pieces;
}

} // namespace tw
