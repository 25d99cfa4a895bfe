#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// One match of a `Pattern` in a subject text. It refers to the subject, which must outlive it.
class PatternMatch {
public:
    /// Where the whole match starts and how long it is, in bytes.
    std::size_t position() const { return m_spans.empty() ? 0 : m_spans[0].first; }
    std::size_t length() const { return m_spans.empty() ? 0 : m_spans[0].second; }
    std::size_t end() const { return position() + length(); }
    /// Group 0 is the whole match; groups that did not take part (and numbers beyond the last) are empty.
    std::string_view group(std::size_t number = 0) const;
    bool hasGroup(std::size_t number) const;
    /// Groups, the whole match included.
    std::size_t groupCount() const { return m_spans.size(); }

private:
    friend class Pattern;
    static constexpr std::size_t kUnset = static_cast<std::size_t>(-1);
    std::string_view m_subject;
    std::vector<std::pair<std::size_t, std::size_t>> m_spans;
};

/// A compiled regular expression in the Perl syntax, over UTF-8: `\w`, `\s` and `\d` are Unicode-aware, and a
/// subject that is not valid UTF-8 is still searched (its bad bytes match nothing but themselves). Matching uses the
/// heap, not the stack, so it is safe on long texts. Copies share the compiled form.
class Pattern {
public:
    enum Option : unsigned {
        None = 0,
        IgnoreCase = 1u << 0,
        /// `^` and `$` also match at line ends.
        Multiline = 1u << 1,
        /// `.` also matches a line end.
        DotAll = 1u << 2,
    };

    /// Throws `std::invalid_argument` with the reason and position when the expression does not compile.
    explicit Pattern(std::string_view expression, unsigned options = None);
    /// Nothing, and the reason in `error`, when the expression does not compile.
    static std::optional<Pattern> compile(std::string_view expression, unsigned options = None,
                                          std::string* error = nullptr);

    /// The whole subject matches.
    bool matches(std::string_view subject) const;
    /// The leftmost match starting at or after byte `from`.
    std::optional<PatternMatch> search(std::string_view subject, std::size_t from = 0) const;
    /// Every match from left to right, not overlapping; an empty match moves on by one character.
    std::vector<PatternMatch> searchAll(std::string_view subject) const;
    /// Replaces every match. In `replacement`, `$0` to `$99` and `${name}` stand for groups and `$$` for a dollar.
    std::string replace(std::string_view subject, std::string_view replacement) const;
    std::string replace(std::string_view subject, const std::function<std::string(const PatternMatch&)>& with) const;
    /// The pieces between the matches, empty ones kept.
    std::vector<std::string> split(std::string_view subject) const;

    const std::string& expression() const;

private:
    struct Compiled;
    explicit Pattern(std::shared_ptr<const Compiled> compiled) : m_compiled(std::move(compiled)) {}
    std::shared_ptr<const Compiled> m_compiled;
};

} // namespace tw
