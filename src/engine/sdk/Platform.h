#pragma once

#include <string>
#include <string_view>

namespace tw {

/// What the operating system offers the game: web pages and sharing.
class PlatformProvider {
public:
    virtual ~PlatformProvider() = default;
    /// Opens an http or https address in the browser; anything else, the empty address included, opens nothing and
    /// gives false.
    virtual bool openUrl(std::string_view url) = 0;
    /// Offers the text to other programs: the share sheet on a phone.
    virtual bool shareText(std::string_view subject, std::string_view text) = 0;
};

/// The desktop: addresses go to the desktop's browser (started directly, never through a shell), and sharing
/// copies the text to the clipboard.
class DesktopPlatform final : public PlatformProvider {
public:
    bool openUrl(std::string_view url) override;
    bool shareText(std::string_view subject, std::string_view text) override;
};

} // namespace tw
