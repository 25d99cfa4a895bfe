#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Component.h"

#include <string>

namespace tw {

class Rigidbody;
class SpriteRenderer;
class Stage;

/// What a safe's "jewel1" contents spill.
enum class TreasureType { Jewel = 0, Treasure = 1, XMasGift = 2 };

/// Something the spy opens or takes: a bag, a coin, a key or a safe. Pooled: every enable resets it to closed.
class Item : public Component {
public:
    enum class ItemName { Door = 0, Bag = 1, Key = 2, Safe = 3, Coin = 4 };

    // Set by the template.
    Object* mCloseSprite = nullptr;
    Object* mOpenSprite = nullptr;
    ItemName mItemName = ItemName::Bag;
    /// Burning it by a spy's hand kills the hero.
    bool mIsDieFail = false;
    float FadeSpeedTime = 0.75f;
    Ease FadeEase = Ease::OutQuad;
    /// Opening it burns the opener.
    bool mBomb = false;
    /// The explosion, hidden until the bomb goes off.
    Object* mBombSpark = nullptr;
    Object* mShineParticle = nullptr;

    /// Takes the body, the child "Fire" and the controller; each kind calls it when it wakes.
    void onCreate();
    void Close();
    /// Shows it open and answers its contents.
    std::string Open();
    /// Marked as being opened, so that it is not sought again; it resets 0.5 s later unless `Open` comes first.
    void SetOpen();
    void SetClose();
    bool IsVisible() const;
    /// Closed and at rest.
    bool IsSeek() const { return !m_bOpen && IsGround(); }
    bool IsGround() const;
    bool IsOpen() const { return m_bOpen; }
    bool isKey() const { return mItemName == ItemName::Key || mItemName == ItemName::Coin; }
    bool IsDie() const { return m_bDie; }
    /// Off the simulation (so it no longer blocks the spy) until `SetClose`, unless it hangs on a rope.
    void SetByPass();
    bool IsLinkRope() const { return m_cRope.get() != nullptr; }
    void LinkRope(Component& rope) { m_cRope = rope.handle(); }
    void UnLinkRope() { m_cRope = {}; }
    /// Contents of a bag or safe: item names joined with ",".
    void setItems(std::string items) { m_items = std::move(items); }
    const std::string& getItems() const { return m_items; }
    bool IsFirstFind() const { return !m_bFirstFind; }
    void SetFirstFind() { m_bFirstFind = true; }
    /// The open look fades out, then the item leaves the stage.
    void fadeHide();
    /// Burns (`bFire`) or is merely spoilt; `bSpy` when a spy's deed caused it.
    void onDie(bool bFire, bool bSpy);
    void HideItem();

    /// Seconds the spy's mark of "being opened" lasts.
    static constexpr float kSetCloseDelay = 0.5f;
    /// At or below this speed (m/s) an item counts as at rest.
    static constexpr float kRestSpeed = 0.03f;

protected:
    void awake() override { onCreate(); }
    void enabled() override;
    void disabled() override;

private:
    void onParticle();
    /// The sprite of the open look, which fades out.
    SpriteRenderer* openLook() const;

    bool m_bFirstFind = false;
    Rigidbody* m_rigidBody = nullptr;
    Object* m_gobjFire = nullptr;
    bool m_bDie = false;
    bool m_bOpen = true;
    Stage* m_cStage = nullptr;
    std::string m_items;
    Handle<Component> m_cRope;
    float m_fGravityScale = 1;
    /// The template's scale, which a copy takes back when it returns to the pool: the stage scales a spilled copy
    /// by multiplying, so a copy that came back smaller would shrink again at each use.
    Vec2 m_vec3Scale{1, 1};
};

class Bag final : public Item {};
class Coin final : public Item {};
class ItemKey final : public Item {};

class Safe final : public Item {
public:
    TreasureType TreasureNo = TreasureType::Jewel;
};

/// A door the spy opens with a key.
class Door final : public Component {
public:
    Object* CloseSprite = nullptr;
    Object* OpenSprite = nullptr;

    void open();
    void close();

protected:
    void enabled() override { close(); }
};

} // namespace tw
