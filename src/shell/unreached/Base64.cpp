#include "shell/unreached/Base64.h"

#include "framework/G.h"

namespace tw {
namespace {

/// Where the two parts of the phrase's MD5 start, and how long they are.
constexpr std::size_t kHeadFrom = 21, kHeadLength = 7;
constexpr std::size_t kTailFrom = 3, kTailLength = 11;

} // namespace

std::string Base64::encode(std::string_view text) {
    return G::base64encode(text);
}

std::string Base64::decode(std::string_view base64) {
    return G::base64decode(base64);
}

std::string Base64::md5(std::string_view text) {
    return G::MD5(text);
}

std::string Base64::hkey(std::string_view query, std::string_view signingPhrase) {
    const std::string phrase = md5(signingPhrase);
    return md5(phrase.substr(kHeadFrom, kHeadLength) + std::string(query) + phrase.substr(kTailFrom, kTailLength));
}

} // namespace tw
