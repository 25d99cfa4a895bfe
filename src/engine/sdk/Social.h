#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// A social network's SDK, of which the game uses only the start-up calls.
class SocialProvider {
public:
    virtual ~SocialProvider() = default;
    virtual bool initialised() const = 0;
    /// `done` runs in a later frame with whether the SDK initialised; `gameShown` runs with false when the SDK covers
    /// the game and true when it gives it back. Neither runs once `owner` is gone.
    virtual void initialise(Handle<Component> owner, std::function<void(bool initialised)> done,
                            std::function<void(bool shown)> gameShown) = 0;
    /// Reports that the application was opened.
    virtual void activateApp() = 0;
    virtual void setDataProcessingOptions(const std::vector<std::string>& options) = 0;
};

/// Initialises at once and writes each call to the log.
class DesktopSocial final : public SocialProvider {
public:
    bool initialised() const override { return m_initialised; }
    void initialise(Handle<Component> owner, std::function<void(bool initialised)> done,
                    std::function<void(bool shown)> gameShown) override;
    void activateApp() override;
    void setDataProcessingOptions(const std::vector<std::string>& options) override;

private:
    bool m_initialised = false;
};

} // namespace tw
