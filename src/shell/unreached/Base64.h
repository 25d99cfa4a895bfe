#pragma once

#include <string>
#include <string_view>

namespace tw {

/// Text codecs of the ranking request.
class Base64 {
public:
    Base64() = delete;
    /// Base64 of the text's UTF-8 bytes.
    static std::string encode(std::string_view text);
    static std::string decode(std::string_view base64);
    /// MD5 of the UTF-8 bytes, lower-case hex without separators.
    static std::string md5(std::string_view text);
    /// The request's signature: the MD5 of a part of the signing phrase's MD5, the query and another part of it.
    static std::string hkey(std::string_view query, std::string_view signingPhrase);
};

} // namespace tw
