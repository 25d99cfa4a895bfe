#pragma once

#include "engine/scene/Component.h"
#include "engine/sdk/Ads.h"

namespace tw {

/// The desktop's full-screen ad on screen: it covers the game until it ends, and the back key leaves it early.
class AdCard final : public Component {
public:
    explicit AdCard(AdKind kind) : m_kind(kind) {}
    AdKind kind() const { return m_kind; }

protected:
    void awake() override;
    void destroyed() override;

private:
    AdKind m_kind;
    int m_listener = 0;
};

} // namespace tw
