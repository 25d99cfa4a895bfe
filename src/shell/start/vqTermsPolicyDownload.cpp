/*
 * Joins a service address with two fixed paths and requests either text through G::GetHTTP. The
 * addresses start out empty, so setService has to run before a download.
 */
#include "shell/start/vqTermsPolicyDownload.h"

#include "framework/G.h"

namespace tw {

void vqTermsPolicyDownload::setService(std::string_view serviceUrl) {
    TermsURL = std::string(serviceUrl) + std::string(kTermsPath);
    PolicyURL = std::string(serviceUrl) + std::string(kPolicyPath);
}

void vqTermsPolicyDownload::DownloadTerms(std::function<void(std::optional<std::string>)> callback) {
    GetHTTP(TermsURL, std::move(callback));
}

void vqTermsPolicyDownload::DownloadPolicy(std::function<void(std::optional<std::string>)> callback) {
    GetHTTP(PolicyURL, std::move(callback));
}

void vqTermsPolicyDownload::GetHTTP(const std::string& url, std::function<void(std::optional<std::string>)> callback) {
    // The callback is dropped here without being called, so a caller must not wait for it.
    if (!isActiveAndEnabled())
        return;
    G::GetHTTP(*this, url, std::move(callback));
}

} // namespace tw
