#include "engine/core/Cipher.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Every expected value was made with the openssl command line, for example
//   printf 'Theme' | openssl enc -aes-256-cbc -K <hex of kKey> -iv <hex of kIv> -nosalt | base64 -w0
constexpr std::string_view kKey = "Tarrowick-test-key-32-bytes-long";
constexpr std::string_view kKey16 = "sixteen-byte-key";
constexpr std::string_view kIv = "vector-16-bytes!";

std::string encrypt(cipher::AesMode mode, std::string_view key, std::string_view plain) {
    auto bytes = cipher::aesEncrypt(mode, asBytes(key), asBytes(kIv), asBytes(plain));
    return bytes ? cipher::base64Encode(*bytes) : "(failed)";
}

std::optional<std::string> decrypt(cipher::AesMode mode, std::string_view key, std::string_view base64) {
    auto bytes = cipher::base64Decode(base64);
    if (!bytes)
        return std::nullopt;
    auto plain = cipher::aesDecrypt(mode, asBytes(key), asBytes(kIv), *bytes);
    if (!plain)
        return std::nullopt;
    return asText(*plain);
}

TEST(Cipher, AesMatchesTheOpensslCommand) {
    struct Case {
        cipher::AesMode mode;
        std::string_view key, plain, expected;
    };
    using enum cipher::AesMode;
    const Case cases[] = {
        {Ecb, kKey, "Gold=1500`", "dRmd0BJ3W22E2SHiXjxlvw=="},
        {Ecb, kKey, "", "9jzgcqygD84gY/frSOeMbg=="},
        // A whole block gains a whole block of padding.
        {Ecb, kKey, "sixteen byte txt", "yPn41aEDUffKyqb++zCgevY84HKsoA/OIGP360jnjG4="},
        {Cbc, kKey, "Theme", "9Vkfi5+nFrlS6PxKSe5OTw=="},
        {Cbc, kKey, "The spy walks on his own: ünïcödé ✓",
         "y5AszhZQ3+ttbHvWbl+zU+aNlBpMwarzTSFCmTFIkHGqL0M/6NtdY8T0i/bzY3Eu"},
        {Cbc, kKey16, "abc", "2pRNnUAwxL3v5gM48+uEKA=="},
        {Ecb, kKey16, "abc", "54SyTJ1omN5SzOLzMCewGQ=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encrypt(c.mode, c.key, c.plain), c.expected) << c.plain;
        EXPECT_EQ(decrypt(c.mode, c.key, c.expected), c.plain) << c.expected;
    }
}

TEST(Cipher, AesRefusesWrongKeysAndDamagedInput) {
    using enum cipher::AesMode;
    EXPECT_FALSE(cipher::aesEncrypt(Ecb, asBytes("short"), {}, asBytes("x")));
    EXPECT_FALSE(cipher::aesEncrypt(Cbc, asBytes(kKey), asBytes("short iv"), asBytes("x")));
    // Not a whole number of blocks.
    EXPECT_FALSE(decrypt(Ecb, kKey, "YWJj"));
    // The right length, but the padding does not decrypt: another key.
    EXPECT_FALSE(decrypt(Ecb, "Another-test-key-32-bytes-long!!", "dRmd0BJ3W22E2SHiXjxlvw=="));
    EXPECT_FALSE(decrypt(Cbc, kKey, ""));
}

TEST(Cipher, Base64CountsItsPaddingAndRefusesWhatIsNotBase64) {
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {std::string_view("\xff\xfe\x00\x01", 4), "//4AAQ=="}};
    for (const auto& [plain, encoded] : pairs) {
        EXPECT_EQ(cipher::base64Encode(plain), encoded);
        auto decoded = cipher::base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(asText(*decoded), plain);
    }
    EXPECT_EQ(asText(*cipher::base64Decode("YW\r\nJj ")), "abc");
    for (std::string_view bad : {"abcde", "YQ=", "Y===", "YQ=a", "YW*j", "=YWJ", "YQ==YQ=="})
        EXPECT_FALSE(cipher::base64Decode(bad)) << bad;
}

TEST(Cipher, Md5IsLowerCaseHex) {
    EXPECT_EQ(cipher::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(cipher::md5Hex("The spy walks on his own"), "bf2171edfd6fb7bc415906d03f925d01");
}

TEST(Cipher, Utf8LossyReplacesEachMaximalBadPart) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain ✓", "plain ✓"},
        {"a\xff"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        // A truncated three-byte character is one bad part; the letter after it survives.
        {"\xE2\x82"
         "A",
         "\xEF\xBF\xBD"
         "A"},
        // Surrogates and overlong forms are ill-formed byte by byte.
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"end\xF0\x9F\x98", "end\xEF\xBF\xBD"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(cipher::utf8Lossy(bytes), text);
        EXPECT_EQ(cipher::isValidUtf8(bytes), bytes == text);
    }
}

} // namespace
} // namespace tw
