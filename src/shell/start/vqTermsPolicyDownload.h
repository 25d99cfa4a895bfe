#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace tw {

/// Fetches the texts of the terms and of the privacy policy from the maker's service.
class vqTermsPolicyDownload final : public Component {
public:
    /// Below the service's address.
    static constexpr std::string_view kTermsPath = "quenmarsh/_morrowtide/terms.txt";
    static constexpr std::string_view kPolicyPath = "quenmarsh/_morrowtide/privacy_policy.txt";

    std::string TermsURL;
    std::string PolicyURL;

    /// Both addresses below the service's address (which ends with "/").
    void setService(std::string_view serviceUrl);
    /// The text, trimmed, or nothing when the request failed. Nothing at all happens while the component is off.
    void DownloadTerms(std::function<void(std::optional<std::string>)> callback);
    void DownloadPolicy(std::function<void(std::optional<std::string>)> callback);

private:
    void GetHTTP(const std::string& url, std::function<void(std::optional<std::string>)> callback);
};

} // namespace tw
