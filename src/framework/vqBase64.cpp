/*
 * Hashes, encodes and scrambles text. `scramble` XORs and then encodes; `unscramble` decodes first
 * and applies the same XOR again, which undoes it because XOR is its own inverse, so both need the
 * same key.
 */
#include "framework/vqBase64.h"

#include "engine/core/Cipher.h"

namespace tw {

std::string vqBase64::MD5(std::string_view text) {
    return cipher::md5Hex(text);
}
std::string vqBase64::Encode(std::string_view text) {
    return cipher::base64Encode(text);
}

std::string vqBase64::Decode(std::string_view text) {
    const auto bytes = cipher::base64Decode(text);
    return bytes ? cipher::utf8Lossy(*bytes) : std::string();
}

std::string vqBase64::xorWithKey(std::string_view bytes, std::string_view key) {
    std::string out(bytes);
    if (key.empty())
        return out;
    std::size_t p = 0;
    for (char& c : out) {
        c = static_cast<char>(c ^ key[p]);
        // With the key "ab;c" the bytes are XORed with a, b, a, b and so on; nothing from the ";"
        // onwards is used.
        p = p + 1 >= key.size() || key[p + 1] == ';' ? 0 : p + 1;
    }
    return out;
}

std::string vqBase64::scramble(std::string_view text, std::string_view key) {
    return cipher::base64Encode(xorWithKey(text, key));
}

std::optional<std::string> vqBase64::unscramble(std::string_view text, std::string_view key) {
    const auto bytes = cipher::base64Decode(text);
    if (!bytes)
        return std::nullopt;
    return cipher::utf8Lossy(xorWithKey(asText(*bytes), key));
}

} // namespace tw
