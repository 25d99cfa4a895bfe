#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// MD5, Base64 of UTF-8 text, and the scramble codec that the game shares with the configuration service: the
/// UTF-8 bytes XORed with a repeating key, then Base64. The key is 64 bytes held as a text whose first ";" ends it.
class vqBase64 {
public:
    static std::string MD5(std::string_view text);
    static std::string Encode(std::string_view text);
    /// Empty when the text is not Base64; bytes that are not UTF-8 become replacement characters.
    static std::string Decode(std::string_view text);
    /// Scrambles with the shared key `ekey`.
    static std::string EncodeCrypt(std::string_view text) { return scramble(text, ekey); }
    /// Empty when the text is not Base64.
    static std::string DecodeCrypt(std::string_view text) { return unscramble(text, ekey).value_or(std::string()); }

    /// The shared scramble key; the configuration sets it at start.
    static inline std::string ekey;
    /// The length of the key proper, in bytes, before its ";" end mark.
    static constexpr std::size_t kScrambleKeyBytes = 64;

    /// XOR with the key, restarting at key byte 0 whenever the next key byte is the ";" end mark.
    static std::string xorWithKey(std::string_view bytes, std::string_view key);
    static std::string scramble(std::string_view text, std::string_view key);
    /// Nothing when the text is not Base64.
    static std::optional<std::string> unscramble(std::string_view text, std::string_view key);
};

} // namespace tw
