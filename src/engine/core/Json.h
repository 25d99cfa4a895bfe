#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tw {

/// A JSON value: null, a truth value, an integer, a floating-point number, a text, an array or an object whose
/// members keep the order in which they were read or added. Reading never throws: a missing member or an element
/// past the end reads as null, and the typed getters give the caller's default for a value of another kind.
class Json {
public:
    enum class Type : std::uint8_t { Null, Bool, Int, Float, String, Array, Object };
    struct Member;
    using Array = std::vector<Json>;
    using Object = std::vector<Member>;

    /// Documents nested deeper than this are refused by `parse`, so that hostile input cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;

    Json() = default;
    Json(std::nullptr_t);
    Json(bool value);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T value);
    template <std::floating_point T>
    Json(T value);
    Json(const char* text);
    Json(std::string text);
    Json(std::string_view text);
    Json(Array items);
    Json(Object members);

    static Json array();
    static Json object();

    /// The document in `text`, or nothing when it is not one JSON value (trailing white space is allowed). `error`,
    /// when given, receives a one-line reason with the position.
    static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);
    /// Compact with `indent` < 0, else pretty with that many blanks a level. Numbers are written so that they read
    /// back the same and keep their kind: a float always has a decimal point or an exponent; NaN and infinities,
    /// which JSON cannot hold, are written as null.
    std::string dump(int indent = -1) const;

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isFloat() const { return type() == Type::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    bool asBool(bool fallback = false) const;
    /// A float is truncated toward zero, and clamped to the range of the type.
    std::int64_t asInt(std::int64_t fallback = 0) const;
    double asFloat(double fallback = 0) const;
    /// Only a text gives its text; other kinds give `fallback`.
    std::string asString(std::string_view fallback = {}) const;
    /// The text without a copy; empty for other kinds.
    const std::string& stringRef() const;

    /// Members of an object, elements of an array; 0 for the other kinds.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Objects.
    const Json& operator[](std::string_view key) const;
    /// The member, added as null when absent. A null value becomes an empty object first; any other kind is
    /// replaced by one.
    Json& operator[](std::string_view key);
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    /// Removes the member; false when there was none.
    bool erase(std::string_view key);
    /// The members in order; empty for the other kinds.
    const Object& members() const;

    // Arrays.
    const Json& operator[](std::size_t index) const;
    const Json& operator[](int index) const;
    /// Indexing is read-only: `push` and `items` change arrays.
    const Json& operator[](int index) { return std::as_const(*this)[index]; }
    /// Appends to an array; a null value becomes an empty array first, any other kind is replaced by one.
    Json& push(Json value);
    /// The elements; empty for the other kinds.
    const Array& items() const;
    Array& items();

    /// Lays `overlay` over this value: members that are objects on both sides merge, member by member; every other
    /// member of the overlay replaces or adds. A non-object overlay replaces the whole value.
    void merge(const Json& overlay);

    bool operator==(const Json& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> m_value;
};

struct Json::Member {
    std::string key;
    Json value;
    bool operator==(const Member&) const = default;
};

// Defined here, where `Member` is complete.
inline Json::Json(std::nullptr_t) {}
inline Json::Json(bool value) : m_value(value) {}
template <std::integral T>
    requires(!std::same_as<T, bool>)
Json::Json(T value) : m_value(static_cast<std::int64_t>(value)) {}
template <std::floating_point T>
Json::Json(T value) : m_value(static_cast<double>(value)) {}
inline Json::Json(const char* text) : m_value(std::string(text)) {}
inline Json::Json(std::string text) : m_value(std::move(text)) {}
inline Json::Json(std::string_view text) : m_value(std::string(text)) {}
inline Json::Json(Array items) : m_value(std::move(items)) {}
inline Json::Json(Object members) : m_value(std::move(members)) {}
inline Json Json::array() {
    return Json(Array{});
}
inline Json Json::object() {
    return Json(Object{});
}

} // namespace tw
