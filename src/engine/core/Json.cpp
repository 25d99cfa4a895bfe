/*
 * Implements a JSON value: parsing, writing, typed reads, lookup, editing and merging. Text goes
 * through nlohmann's event parser into Builder, which places each value directly in the tree;
 * dump() walks the tree back to text with write(). Const reads of a missing member, a bad index or
 * the wrong type do not fail but give a fallback or a shared empty value. The non-const operator[]
 * and items(), and push(), instead turn a value of another type into the container they need,
 * dropping what it held.
 */
#include "engine/core/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace tw {
namespace {

// Returned by reference for whatever is absent, so const lookups can be chained without checks.
const Json kNull;
const Json::Array kNoItems;
const Json::Object kNoMembers;
const std::string kNoText;

/// Builds a `Json` straight from the parser's events, without an intermediate tree.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return add(Json()); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(static_cast<std::int64_t>(value))); }
    bool number_unsigned(number_unsigned_t value) override {
        // Beyond the signed range the number is kept as a float, as other readers of JSON do.
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return add(Json(static_cast<double>(value)));
        return add(Json(static_cast<std::int64_t>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return add(Json(static_cast<double>(value))); }
    bool string(string_t& value) override { return add(Json(std::move(value))); }
    bool binary(binary_t&) override { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& key) override {
        // Held until the member's value arrives. A nested object may overwrite it, because the
        // outer slot has been made by then.
        m_key = std::move(key);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        // The library's message reads "[json.exception...] parse error at line 1, column 2: reason".
        std::string_view what = error.what();
        if (auto at = what.find("parse error "); at != std::string_view::npos)
            what.remove_prefix(at + 12);
        else
            return fail(fmt::format("at byte {}: {}", position, what));
        return fail(std::string(what));
    }

    Json take() { return std::move(m_root); }
    const std::string& error() const { return m_error; }

private:
    bool fail(std::string reason) {
        m_error = std::move(reason);
        return false;
    }
    /// Puts a value where the parser is: the root, the end of an array or the member just named.
    Json* place(Json value) {
        if (m_stack.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& parent = *m_stack.back();
        if (parent.isArray())
            return &parent.push(std::move(value));
        // A repeated key keeps the last value, in the place of the first.
        Json& slot = parent[m_key];
        slot = std::move(value);
        return &slot;
    }
    bool add(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json container) {
        // Tested before the push: the stack holds the containers already open, so exactly
        // kMaxDepth levels are accepted. write() recurses once a level, so this also bounds it for
        // parsed values.
        if (static_cast<int>(m_stack.size()) >= Json::kMaxDepth)
            return fail(fmt::format("nested deeper than {} levels", Json::kMaxDepth));
        m_stack.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        m_stack.pop_back();
        return true;
    }

    Json m_root;
    // Open containers, outermost first, as pointers into m_root. They stay valid because values
    // are added only to the innermost one, so no container that holds a pointed-to value grows
    // meanwhile.
    std::vector<Json*> m_stack;
    std::string m_key;
    std::string m_error;
};

void writeString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20)
                out += fmt::format("\\u{:04x}", byte);
            else
                out += c;
        }
    }
    out += '"';
}

void writeFloat(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Gives the shortest digits that read back to the same double, at most 24 characters, so the
    // buffer suffices. 2.0 comes out as "2" and then gets ".0"; 1e+30 is left alone.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out += text;
    // Without a point or an exponent the number would read back as an integer.
    if (text.find_first_of(".eE") == std::string_view::npos)
        out += ".0";
}

// A negative indent writes everything on one line; 0 breaks lines without indenting. With 2, an
// array inside the outermost object puts its items 4 spaces in and its closing bracket 2 in, at
// the depth of the array itself.
void write(std::string& out, const Json& value, int indent, int depth) {
    const auto newline = [&](int level) {
        if (indent >= 0) {
            out += '\n';
            out.append(static_cast<std::size_t>(indent * level), ' ');
        }
    };
    switch (value.type()) {
    case Json::Type::Null: out += "null"; break;
    case Json::Type::Bool: out += value.asBool() ? "true" : "false"; break;
    case Json::Type::Int: out += fmt::format("{}", value.asInt()); break;
    case Json::Type::Float: writeFloat(out, value.asFloat()); break;
    case Json::Type::String: writeString(out, value.stringRef()); break;
    case Json::Type::Array: {
        const auto& items = value.items();
        if (items.empty()) {
            out += "[]";
            break;
        }
        out += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += ',';
            newline(depth + 1);
            write(out, items[i], indent, depth + 1);
        }
        newline(depth);
        out += ']';
        break;
    }
    case Json::Type::Object: {
        const auto& members = value.members();
        if (members.empty()) {
            out += "{}";
            break;
        }
        out += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0)
                out += ',';
            newline(depth + 1);
            writeString(out, members[i].key);
            out += indent >= 0 ? ": " : ":";
            write(out, members[i].value, indent, depth + 1);
        }
        newline(depth);
        out += '}';
        break;
    }
    }
}

} // namespace

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
    Builder builder;
    // Text left over after the first value is an error too. On success `error` is left untouched.
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed) {
        if (error)
            *error = builder.error().empty() ? "not JSON" : builder.error();
        return std::nullopt;
    }
    return builder.take();
}

std::string Json::dump(int indent) const {
    std::string out;
    write(out, *this, indent, 0);
    return out;
}

bool Json::asBool(bool fallback) const {
    const bool* value = std::get_if<bool>(&m_value);
    return value ? *value : fallback;
}

// Floats lose their fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. Those beyond the range
// stop at its ends, since casting them would be undefined; NaN has no nearest integer and gives
// the fallback.
std::int64_t Json::asInt(std::int64_t fallback) const {
    if (const auto* value = std::get_if<std::int64_t>(&m_value))
        return *value;
    if (const auto* value = std::get_if<double>(&m_value)) {
        if (std::isnan(*value))
            return fallback;
        // 2^63 is exactly representable; anything at or above it is out of range.
        constexpr double kLimit = 9223372036854775808.0;
        if (*value >= kLimit)
            return std::numeric_limits<std::int64_t>::max();
        if (*value < -kLimit)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*value);
    }
    return fallback;
}

double Json::asFloat(double fallback) const {
    if (const auto* value = std::get_if<double>(&m_value))
        return *value;
    if (const auto* value = std::get_if<std::int64_t>(&m_value))
        return static_cast<double>(*value);
    return fallback;
}

// Numbers and booleans are not turned into text; they give the fallback.
std::string Json::asString(std::string_view fallback) const {
    const auto* value = std::get_if<std::string>(&m_value);
    return value ? *value : std::string(fallback);
}

const std::string& Json::stringRef() const {
    const auto* value = std::get_if<std::string>(&m_value);
    return value ? *value : kNoText;
}

std::size_t Json::size() const {
    if (const auto* items = std::get_if<Array>(&m_value))
        return items->size();
    if (const auto* members = std::get_if<Object>(&m_value))
        return members->size();
    return 0;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* found = find(key);
    return found ? *found : kNull;
}

// A missing key is added at the end with a null value, and a value that is no object becomes an
// empty one first. Do not hold the reference across another insertion, which may move the members.
Json& Json::operator[](std::string_view key) {
    if (Json* found = find(key))
        return *found;
    if (!isObject())
        m_value = Object{};
    auto& members = std::get<Object>(m_value);
    members.push_back({std::string(key), Json()});
    return members.back().value;
}

// A linear search, so the cost grows with the number of members; nothing here sorts them.
const Json* Json::find(std::string_view key) const {
    if (const auto* members = std::get_if<Object>(&m_value))
        for (const auto& member : *members)
            if (member.key == key)
                return &member.value;
    return nullptr;
}

Json* Json::find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).find(key));
}

bool Json::erase(std::string_view key) {
    auto* members = std::get_if<Object>(&m_value);
    if (!members)
        return false;
    for (auto it = members->begin(); it != members->end(); ++it)
        if (it->key == key) {
            members->erase(it);
            return true;
        }
    return false;
}

const Json::Object& Json::members() const {
    const auto* members = std::get_if<Object>(&m_value);
    return members ? *members : kNoMembers;
}

const Json& Json::operator[](std::size_t index) const {
    const auto* items = std::get_if<Array>(&m_value);
    return items && index < items->size() ? (*items)[index] : kNull;
}

const Json& Json::operator[](int index) const {
    return index < 0 ? kNull : (*this)[static_cast<std::size_t>(index)];
}

Json& Json::push(Json value) {
    if (!isArray())
        m_value = Array{};
    auto& items = std::get<Array>(m_value);
    items.push_back(std::move(value));
    return items.back();
}

const Json::Array& Json::items() const {
    const auto* items = std::get_if<Array>(&m_value);
    return items ? *items : kNoItems;
}

Json::Array& Json::items() {
    // This happens on a mere read as well: calling items() on a non-const string or object
    // discards its content.
    if (!isArray())
        m_value = Array{};
    return std::get<Array>(m_value);
}

// Two objects are merged member by member, anything else is replaced whole.
// {"a":{"x":1},"b":[1,2]} with {"a":{"y":2},"b":[3]} becomes {"a":{"x":1,"y":2},"b":[3]}. A null
// in the overlay overwrites the member and does not remove it.
void Json::merge(const Json& overlay) {
    if (!overlay.isObject() || !isObject()) {
        *this = overlay;
        return;
    }
    for (const auto& member : overlay.members()) {
        // A key new to this object is inserted as null here, then takes the overlay's value below.
        Json& mine = (*this)[member.key];
        if (mine.isObject() && member.value.isObject())
            mine.merge(member.value);
        else
            mine = member.value;
    }
}

// The kind counts as well as the content: integer 1 and float 1.0 are unequal.
bool Json::operator==(const Json& other) const {
    return m_value == other.m_value;
}

} // namespace tw
