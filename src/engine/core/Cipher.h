#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

using Bytes = std::vector<std::uint8_t>;

inline std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string asText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Ciphers, digests and Base64. Nothing here throws: a failure is an empty result.
namespace cipher {

/// Standard Base64 with "=" filling the last group and no line breaks.
std::string base64Encode(std::span<const std::uint8_t> bytes);
inline std::string base64Encode(std::string_view text) {
    return base64Encode(asBytes(text));
}
/// The bytes of standard Base64 text. Blanks, tabs and line ends are skipped; anything else that is not of the
/// alphabet, a length that is not a multiple of four after skipping, or "=" other than at the end give nothing.
std::optional<Bytes> base64Decode(std::string_view text);

/// MD5 of the bytes as 32 lower-case hex digits.
std::string md5Hex(std::span<const std::uint8_t> bytes);
inline std::string md5Hex(std::string_view text) {
    return md5Hex(asBytes(text));
}

enum class AesMode {
    /// Every block on its own: no initialisation vector.
    Ecb,
    /// Each block chained to the one before, starting from a 16-byte initialisation vector.
    Cbc,
};

/// AES with PKCS7 padding. The key is 16, 24 or 32 bytes (AES-128, -192, -256); CBC needs a 16-byte `iv`.
/// Nothing when the key or the vector has the wrong length.
std::optional<Bytes> aesEncrypt(AesMode mode, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                std::span<const std::uint8_t> plain);
/// Nothing also when the input is not a whole number of blocks or its padding is wrong.
std::optional<Bytes> aesDecrypt(AesMode mode, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                std::span<const std::uint8_t> encrypted);

/// The bytes as UTF-8 text, every ill-formed sequence replaced by U+FFFD (one for each maximal ill-formed part).
std::string utf8Lossy(std::span<const std::uint8_t> bytes);
inline std::string utf8Lossy(std::string_view bytes) {
    return utf8Lossy(asBytes(bytes));
}
bool isValidUtf8(std::string_view bytes);

} // namespace cipher
} // namespace tw
