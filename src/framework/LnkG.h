#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tw {

/// A key-to-text table read from text resources of a small configuration language: lines key=value, blocks that
/// open with key={! and close with !}, and comment lines with "#". A text whose first character is "@" is scrambled
/// whole. Later loads add to the table and overwrite equal keys.
class LnkCfg {
public:
    /// Reads the resource into the table; a missing resource leaves it unchanged. False, with the reason logged,
    /// when the resource is empty or its scrambled form is not Base64.
    bool loadFromRes(std::string_view path);
    /// Reads a configuration text into the table.
    bool loadText(std::string_view text, std::string_view origin);
    std::string get(std::string_view key) const;
    void update(std::string_view key, std::string_view value) { m_arrList[std::string(key)] = value; }
    std::string operator[](std::string_view key) const { return get(key); }
    void clear() { m_arrList.clear(); }
    std::size_t size() const { return m_arrList.size(); }

    /// The scramble key of the "@" form.
    std::string ekey;

private:
    std::unordered_map<std::string, std::string> m_arrList;
};

/// The one text configuration of the game: the resources "public" and "Default".
class LnkG {
public:
    static bool load(std::string_view name);
    /// Empty when the key is absent.
    static std::string val(std::string_view key) { return lnkCfg().get(key); }
    /// Raise std::invalid_argument when the key is absent or not a number.
    static int ival(std::string_view key);
    static float fval(std::string_view key);
    static void clear() { lnkCfg().clear(); }
    static LnkCfg& lnkCfg();
    /// Put in front of every resource name.
    static inline std::string path;
};

} // namespace tw
