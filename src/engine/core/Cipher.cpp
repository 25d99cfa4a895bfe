/*
 * Wraps OpenSSL's EVP functions for Base64, MD5 and AES, and checks or repairs UTF-8 by hand. Both
 * AES directions go through aes(), which picks the cipher by key length and lets OpenSSL add or
 * strip the padding. utf8Lossy and isValidUtf8 walk their input with utf8Sequence, so they agree
 * on what is well-formed. No state is kept between calls.
 */
#include "engine/core/Cipher.h"

#include <openssl/evp.h>

#include <memory>

namespace tw::cipher {
namespace {

constexpr std::size_t kAesBlockBytes = 16;

bool isBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

const EVP_CIPHER* aesCipher(AesMode mode, std::size_t keyBytes) {
    switch (keyBytes) {
    case 16: return mode == AesMode::Ecb ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
    case 24: return mode == AesMode::Ecb ? EVP_aes_192_ecb() : EVP_aes_192_cbc();
    case 32: return mode == AesMode::Ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc();
    default: return nullptr;
    }
}

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<Bytes> aes(bool encrypt, AesMode mode, std::span<const std::uint8_t> key,
                         std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input) {
    const EVP_CIPHER* cipher = aesCipher(mode, key.size());
    if (!cipher || (mode == AesMode::Cbc && iv.size() != kAesBlockBytes))
        return std::nullopt;
    // Ciphertext comes in whole blocks, so 17 bytes are refused here, before any work.
    if (!encrypt && input.size() % kAesBlockBytes != 0)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(),
                                      mode == AesMode::Cbc ? iv.data() : nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes in give 16 from the
    // update and 16 from the final call, 32 in a buffer of 36.
    Bytes output(input.size() + kAesBlockBytes);
    int written = 0;
    int last = 0;
    // The final call writes after what the update produced. When decrypting it also checks the
    // padding, so a wrong key usually ends here with nothing.
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
        return std::nullopt;
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

/// The length of the well-formed UTF-8 sequence at `at`, or 0 when it is ill-formed; `maximal` receives how many
/// bytes of it form the longest ill-formed prefix (at least 1).
std::size_t utf8Sequence(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t& maximal) {
    const std::uint8_t lead = bytes[at];
    maximal = 1;
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The range for the second byte narrows with the lead: 0xE0 and 0xF0 raise its floor to bar
    // overlong forms, 0xED lowers its ceiling to bar surrogates, and 0xF4 keeps the value within
    // U+10FFFF. Leads 0x80 to 0xC1 and above 0xF4 start nothing.
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size())
            return 0;
        const std::uint8_t next = bytes[at + i];
        const std::uint8_t min = i == 1 ? low : 0x80;
        const std::uint8_t max = i == 1 ? high : 0xBF;
        if (next < min || next > max)
            return 0;
        // Counts the bytes accepted so far. For E2 82 41 the third byte fails after this reached
        // 2, so utf8Lossy replaces E2 82 together and goes on at 41.
        maximal = i + 1;
    }
    return length;
}

} // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        return {};
    // Four letters for each started group of three, plus one for the terminating zero that
    // EVP_EncodeBlock writes: 5 bytes need 9, and the result is cut to 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            compact += c;
    if (compact.size() % 4 != 0)
        return std::nullopt;
    if (compact.empty())
        return Bytes{};
    // At most two "=" count as filling; any other is caught by the letter check below, so "===="
    // is refused. At least four characters are left here, which keeps the index in range.
    std::size_t padding = 0;
    while (padding < 2 && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    for (std::size_t i = 0; i < compact.size() - padding; ++i)
        if (!isBase64Letter(compact[i]))
            return std::nullopt;
    // Every four letters give three bytes: "TQ==" decodes to 3 bytes, and taking off its padding
    // of 2 leaves the single byte "M".
    Bytes out(compact.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                        static_cast<int>(compact.size()));
    if (written < 0)
        return std::nullopt;
    // The block decoder counts the "=" filling as zero bytes of output.
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

std::string md5Hex(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0x3F becomes "3f".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

std::optional<Bytes> aesEncrypt(AesMode mode, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                std::span<const std::uint8_t> plain) {
    return aes(true, mode, key, iv, plain);
}

std::optional<Bytes> aesDecrypt(AesMode mode, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                std::span<const std::uint8_t> encrypted) {
    return aes(false, mode, key, iv, encrypted);
}

std::string utf8Lossy(std::span<const std::uint8_t> bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t maximal = 1;
        if (const std::size_t length = utf8Sequence(bytes, at, maximal)) {
            out.append(reinterpret_cast<const char*>(bytes.data() + at), length);
            at += length;
        } else {
            // One replacement stands for the whole bad part. It takes three bytes, so the result
            // can outgrow the reserved size.
            out += kReplacement;
            // At least 1, so the loop moves on after bad input too.
            at += maximal;
        }
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    const auto bytes = asBytes(text);
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t maximal = 1;
        const std::size_t length = utf8Sequence(bytes, at, maximal);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace tw::cipher
