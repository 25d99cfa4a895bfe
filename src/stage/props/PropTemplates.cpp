/*
 * Registers, by path, the functions that build the props of a stage. A builder receives a root
 * object, gives it tag, layer, collider and body, adds the prop's component, and hangs looks and
 * effects below it as children whose pointers the component keeps. The small helpers at the top
 * make those children and their particle settings. Tags and some names are a contract with the
 * components: collision code compares tags such as "Jewel", and Item finds its flames by the child
 * name "Fire".
 */
#include "stage/props/PropTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "stage/StageLayers.h"
#include "stage/props/Gas.h"
#include "stage/props/Item.h"
#include "stage/props/Jewel.h"
#include "stage/props/Magma.h"
#include "stage/props/Treasure.h"
#include "stage/props/Water.h"

#include <string>

namespace tw {
namespace {

// Masses in kilograms, against figures of 12 to 14.
constexpr float kDropMass = 0.4f;
constexpr float kJewelMass = 0.3f;
constexpr float kCoinMass = 0.5f;
constexpr float kKeyMass = 0.8f;
constexpr float kBagMass = 3;
constexpr float kSafeMass = 8;
constexpr float kChestMass = 6;
constexpr float kDoorWidth = 1.1f, kDoorHeight = 1.8f;

/// Liquid drops: a collider radius in world units, and the scale range of a drop.
constexpr float kDropRadius = 0.1f;
constexpr float kDropScaleMin = 0.9f, kDropScaleMax = 1.1f;
constexpr float kRockScaleRate = 1.5f;
constexpr float kJewelRadius = 0.13f;
constexpr float kGasRadius = 0.14f;
// Wider than the solid radius by 0.08, so the trigger reaches past the part that walls hold back.
constexpr float kGasReach = 0.22f;
/// Gas rises slowly.
constexpr float kGasGravity = -0.04f;

// Liquids and gas use kSlick; the rock props and cooled magma use kRockGrip, which Magma swaps in
// when a drop turns to rock.
const PhysicsMaterial kSlick{0, 0};
const PhysicsMaterial kRockGrip{1, 0};
const PhysicsMaterial kJewelGrip{0.05f, 0.05f};
const PhysicsMaterial kItemGrip{0.6f, 0};

std::string path(std::string_view folder, std::string_view name) {
    // path("item", "water") gives the kInGameTemplates folder followed by "/item/water". Whoever
    // asks for a template must spell the same path.
    return std::string(kInGameTemplates).append("/").append(folder).append("/").append(name);
}

// The layer does not follow the parent: without an argument a child lands on Item. The gas trigger
// relies on that default, while its root is on the Gas layer.
Object& child(Object& parent, std::string_view name, int layer = StageLayer::Item) {
    Object& made = Object::create(name, &parent);
    made.setLayer(layer);
    return made;
}

SpriteRenderer& sprite(Object& on, std::string_view name, SortingLayer layer = SortingLayer::Default, int order = 0) {
    return on.add<SpriteRenderer>(Sprite::find(name), layer, order);
}

/// A look child showing one sprite.
Object& look(Object& parent, std::string_view childName, std::string_view spriteName, int order = 0) {
    // Copies the parent's layer as it is at this moment, so a builder has to set the root's layer
    // before adding looks.
    Object& made = child(parent, childName, parent.layer());
    sprite(made, spriteName, SortingLayer::Default, order);
    return made;
}

// Settings for a single burst of count particles. The last three arguments are upper limits from
// which the ranges are derived: life 0.6, speed 0.05 and size 0.22 give lifetimes of 0.36 to 0.6,
// speeds of 0.025 to 0.05 and sizes of 0.154 to 0.22.
ParticleSettings oneShot(std::string_view spriteName, int count, float life, float speed, float size) {
    ParticleSettings settings;
    settings.sprites = {Sprite::find(spriteName)};
    settings.loop = false;
    // Nothing shows until someone calls play(); builders whose effect should start on being
    // activated turn this on again.
    settings.playOnEnable = false;
    settings.duration = life;
    settings.bursts = {{0, count}};
    settings.lifetime = {life * 0.6f, life};
    settings.speed = {speed * 0.5f, speed};
    settings.size = {size * 0.7f, size};
    settings.sizeOverLife = {0.4f, 1, 0.2f};
    // The last key has no alpha, so particles fade out instead of vanishing abruptly.
    settings.colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}};
    return settings;
}

/// The flames of something burning, shown while it burns.
Object& fire(Object& parent, float width) {
    // The name matters: Item::onCreate() looks for a child called "Fire" and keeps it for burning.
    Object& made = child(parent, "Fire");
    ParticleSettings settings;
    settings.sprites = {Sprite::find("fx_flame")};
    settings.emissionRate = 14;
    // A wide, low strip of flames: a width of 0.9 gives a height of 0.27.
    settings.area = {width, width * 0.3f};
    settings.direction = 90;
    settings.spread = 30;
    settings.lifetime = {0.4f, 0.8f};
    settings.speed = {0.3f, 0.7f};
    settings.size = {0.2f, 0.36f};
    settings.sizeOverLife = {0.5f, 1, 0.1f};
    settings.colorOverLife = {{1, 1, 1, 1}, {1, 0.8f, 0.6f, 0.8f}, {0.4f, 0.4f, 0.4f, 0}};
    made.add<ParticleSystem>(settings, SortingLayer::Effect);
    // Hidden until something burns. For items, PropParts::playParticles() activates it, and
    // Close() hides it again.
    made.setActive(false);
    return made;
}

/// A glint that plays now and then.
Object& sparkle(Object& parent, float width) {
    Object& made = child(parent, "Shine");
    // oneShot() leaves it silent, and the onParticle() timers of Item and Jewel replay it: after 4
    // to 8 seconds for an item, 10 to 55 for a jewel.
    ParticleSettings settings = oneShot("fx_star", 2, 0.6f, 0.05f, 0.22f);
    settings.area = {width, width};
    settings.spin = {-90, 90};
    made.add<ParticleSystem>(settings, SortingLayer::Effect);
    return made;
}

Rigidbody& body(Object& on, float mass) {
    // Item, Jewel, Magma and Gas fetch the body in awake(), so their builders add it before the
    // component.
    auto& rigid = on.add<Rigidbody>();
    rigid.setMass(mass);
    return rigid;
}

// Treasure pieces ---------------------------------------------------------------------------------------------------

const JewelListScrObj& jewelList() {
    // Jewel keeps plain pointers to these lists; being static, they stay valid for every piece
    // built. The weights sum to 11, so violet has 2 parts in 11.
    static const JewelListScrObj list{{{"jewel_red", 3}, {"jewel_blue", 3}, {"jewel_green", 3}, {"jewel_violet", 2}}};
    return list;
}
// Weights of 2, 3 and 4 sum to 9, which gives the doubloon 4 parts in 9.
const JewelListScrObj& treasureList() {
    static const JewelListScrObj list{{{"loot_ring", 2}, {"loot_pearl", 3}, {"loot_doubloon", 4}}};
    return list;
}
const JewelListScrObj& giftList() {
    static const JewelListScrObj list{{{"loot_bauble", 3}, {"loot_cane", 2}, {"loot_star", 2}}};
    return list;
}

void buildPiece(Object& root, std::string_view shown, float scaleMin, float scaleMax) {
    // Both ways of catching fire go by this tag: magma burns what carries it, and a burning piece
    // passes the fire to others that carry it.
    root.setTag("Jewel");
    root.setLayer(StageLayer::Item);
    sprite(root, shown, SortingLayer::Default, 2);
    root.add<CircleCollider>(kJewelRadius).setMaterial(kJewelGrip);
    body(root, kJewelMass);
    auto& jewel = root.add<Jewel>();
    jewel.ShineParticle = &sparkle(root, 0.2f);
    Object& burn = child(root, "Burn");
    ParticleSettings smoke = oneShot("fx_smoke", 2, 1, 0.3f, 0.18f);
    smoke.direction = 90;
    smoke.spread = 40;
    smoke.colorOverLife = {{0.5f, 0.5f, 0.55f, 0.7f}, {0.4f, 0.4f, 0.45f, 0.4f}, {0.3f, 0.3f, 0.35f, 0}};
    // oneShot() switched this off. Turned on, activating the child is enough to start the smoke,
    // which is all that Jewel::onDie() does with it.
    burn.add<ParticleSystem>(smoke, SortingLayer::Effect).settings.playOnEnable = true;
    burn.setActive(false);
    jewel.BurnParticle = &burn;
    // Same order as TreasureType (Jewel 0, Treasure 1, XMasGift 2), because SetJewel() uses the
    // enum value as the index.
    jewel.TreasureList = {&jewelList(), &treasureList(), &giftList()};
    jewel.mJewelScaleMin = scaleMin;
    jewel.mJewelScaleMax = scaleMax;
}

// Liquids -----------------------------------------------------------------------------------------------------------

Rigidbody& dropBody(Object& root) {
    // Shared by water, magma and gas; buildGas() then replaces the gravity.
    auto& rigid = body(root, kDropMass);
    // A drop has no face to turn: frozen, a heap of cooled rock stands instead of rolling away.
    rigid.setFreezeRotation(true);
    return rigid;
}

void buildWater(Object& root) {
    root.setTag("Water");
    root.setLayer(StageLayer::liquid());
    root.add<CircleCollider>(kDropRadius).setMaterial(kSlick);
    dropBody(root);
    root.add<LiquidDrop>(LiquidLook::water(), kDropRadius).needsEffect = true;
    auto& water = root.add<Water>();
    Object& bubbles = child(root, "Bubbles");
    ParticleSettings rise = oneShot("fx_bubble", 1, 1.4f, 0.15f, 0.1f);
    rise.direction = 90;
    rise.spread = 20;
    rise.sway = 0.05f;
    water.WaterParticle = &bubbles.add<ParticleSystem>(rise, SortingLayer::Liquid, 5);
    water.WaterParticleObject = &bubbles;
    Object& steam = child(root, "Smoke");
    // A wisp a drop: a whole pool turning to steam must not hide the stage.
    ParticleSettings puff = oneShot("fx_smoke", 1, 1.2f, 0.4f, 0.24f);
    puff.direction = 90;
    puff.spread = 50;
    puff.colorOverLife = {{1, 1, 1, 0.55f}, {1, 1, 1, 0.3f}, {1, 1, 1, 0}};
    // The steam child stays active yet shows nothing by itself, as oneShot() does not play on
    // enable.
    water.SmokerParticle = &steam.add<ParticleSystem>(puff, SortingLayer::Effect);
    water.mWaterScaleMin = kDropScaleMin;
    water.mWaterScaleMax = kDropScaleMax;
}

void buildMagma(Object& root) {
    root.setTag("Magma");
    root.setLayer(StageLayer::liquid());
    root.add<CircleCollider>(kDropRadius).setMaterial(kSlick);
    dropBody(root);
    auto& magma = root.add<Magma>();
    // The liquid look sits on a child, not on the root as for water, so that setMagma() can hide
    // it while the root keeps its body and collider.
    Object& hot = child(root, "Magma", StageLayer::liquid());
    hot.add<LiquidDrop>(LiquidLook::magma(), kDropRadius).needsEffect = true;
    magma.MagmaSprite = &hot;
    // The picture's scale is tied to kDropRadius: 0.1 * 2.8 / 0.36 is about 0.78, and a larger
    // drop radius enlarges the rock with it.
    Object& rock = child(root, "Rock");
    sprite(rock, "magma_rock", SortingLayer::Wall, 1);
    // The rock's picture covers the collider and a little more, so that a heap reads as one crust.
    rock.transform().setLocalScale(kDropRadius * 2.8f / 0.36f);
    rock.setActive(false);
    magma.RockSprite = &rock;
    Object& embers = child(root, "Embers");
    ParticleSettings glow;
    glow.sprites = {Sprite::find("fx_glow")};
    glow.tints = {Color::hex(0xffc83d), Color::hex(0xff7a1a)};
    glow.emissionRate = 0.4f;
    glow.direction = 90;
    glow.spread = 40;
    glow.lifetime = {0.6f, 1.2f};
    glow.speed = {0.1f, 0.3f};
    glow.size = {0.06f, 0.12f};
    glow.colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0}};
    embers.add<ParticleSystem>(glow, SortingLayer::Liquid, 5);
    // Magma shows and hides the embers by activating this child and never calls play() on them.
    magma.MagmaParticle = &embers;
    Object& steam = child(root, "Steam");
    ParticleSettings puff = oneShot("fx_smoke", 1, 1.2f, 0.3f, 0.2f);
    puff.emissionRate = 2;
    puff.colorOverLife = {{1, 1, 1, 0.5f}, {1, 1, 1, 0.25f}, {1, 1, 1, 0}};
    // With the burst gone the steam comes from the emission rate alone, for as long as the
    // duration that setMagma() draws, between 0.2 and 2 seconds.
    puff.bursts.clear();
    puff.direction = 90;
    puff.spread = 40;
    steam.add<ParticleSystem>(puff, SortingLayer::Effect);
    steam.setActive(false);
    magma.FireParticle = &steam;
    // The molten drop slides on the first material; onRestartCollider() puts on the second once it
    // is rock.
    magma.PHatWater = kSlick;
    magma.PHatCoin = kRockGrip;
    magma.mMagmaScaleMin = kDropScaleMin;
    magma.mMagmaScaleMax = kDropScaleMax;
    magma.mRockScaleRate = kRockScaleRate;
}

void buildGas(Object& root, std::string_view shown) {
    root.setTag("Gas");
    root.setLayer(StageLayer::Gas);
    root.add<CircleCollider>(kGasRadius).setMaterial(kSlick);
    // The negative base makes gas rise. Gas::enabled() multiplies it by the size factor of 0.8 to
    // 1.2, giving -0.032 to -0.048, so bigger puffs rise faster.
    dropBody(root).setGravityScale(kGasGravity);
    sprite(root, shown, SortingLayer::Liquid, 8).color = Color{1, 1, 1, 0.85f};
    // The part that kills: a trigger on a layer that meets figures, which the solid part does not.
    Object& reach = child(root, "Reach");
    // child() sets no tag, so the trigger needs its own.
    reach.setTag("Gas");
    reach.add<CircleCollider>(kGasReach).setTrigger(true);
    auto& gas = root.add<Gas>();
    gas.mGasScaleMin = 0.8f;
    gas.mGasScaleMax = 1.2f;
}

// Items -------------------------------------------------------------------------------------------------------------

template <typename Kind>
Kind& buildItem(Object& root, Item::ItemName kind, std::string_view tag, std::string_view closed,
                std::string_view opened, float mass) {
    // Has to match the names that Magma::collisionEnter() compares, and for safes, keys and bags
    // those that Item hands to SpyReSeek().
    root.setTag(tag);
    root.setLayer(StageLayer::Item);
    body(root, mass);
    auto& item = root.add<Kind>();
    item.mItemName = kind;
    item.mCloseSprite = &look(root, "Close", closed, 3);
    // Without an opened sprite mOpenSprite stays null. The PropParts helpers and openLook() allow
    // for that, and fadeHide() then hides the item without a fade.
    if (!opened.empty()) {
        item.mOpenSprite = &look(root, "Open", opened, 3);
        item.mOpenSprite->setActive(false);
    }
    return item;
}

/// A soft oval under an item that stands upright; the sprite is one unit wide.
constexpr float kShadowAlpha = 0.29f;
constexpr float kShadowDepth = 0.35f;
void shadow(Object& root, float width, float below) {
    Object& made = child(root, "sprShadow");
    auto& oval = sprite(made, "shadow_oval", SortingLayer::Default, -1);
    // As the shadow table has it: the table may move or tint it per body.
    oval.color = Color::hex(0x1e1b33).withAlpha(kShadowAlpha);
    // below is the distance from the root's centre down to the oval, chosen by the callers to fit
    // the item's lower edge.
    made.transform().setLocalPosition({0, -below});
    made.transform().setLocalScale({width, kShadowDepth});
}

void buildCoin(Object& root) {
    auto& coin = buildItem<Coin>(root, Item::ItemName::Coin, "Coin", "item_coin", "", kCoinMass);
    root.add<CircleCollider>(0.56f).setMaterial(kItemGrip);
    // No flames are added: magma spoils a coin without burning it, and Item copes with a missing
    // "Fire" child.
    coin.mShineParticle = &sparkle(root, 0.8f);
}

void buildKey(Object& root) {
    auto& key = buildItem<ItemKey>(root, Item::ItemName::Key, "Key", "item_key", "", kKeyMass);
    // The door cannot be opened without it: burning it loses the stage at once, rather than leaving it unwinnable.
    key.mIsDieFail = true;
    // buildItem() puts the root on the Item layer, so this must come after it.
    root.setLayer(StageLayer::Loot);
    root.add<BoxCollider>(Vec2{0.8f, 0.4f}).setMaterial(kItemGrip);
    key.mShineParticle = &sparkle(root, 0.6f);
    fire(root, 0.6f);
    shadow(root, 0.8f, 0.22f);
}

void bomb(Item& item, Object& root) {
    item.mBomb = true;
    Object& blast = child(root, "Blast");
    // Speed 0 keeps the flash in place. It lives 0.5 s at most, the same time that Item waits
    // before hiding an exploded item.
    ParticleSettings burst = oneShot("fx_burst", 1, 0.5f, 0, 1.6f);
    burst.sizeOverLife = {0.3f, 1.2f, 1.4f};
    burst.playOnEnable = true;
    blast.add<ParticleSystem>(burst, SortingLayer::Effect, 10);
    // A child of the blast, so that activating the blast starts flash and shards together.
    Object& shards = child(blast, "Shards");
    ParticleSettings flying = oneShot("blast_shard", 10, 0.6f, 3, 0.3f);
    flying.playOnEnable = true;
    flying.spin = {-360, 360};
    shards.add<ParticleSystem>(flying, SortingLayer::Effect, 11);
    // Item::onDie() activates it, and both systems play on enable; Item::enabled() hides it for
    // the next use.
    blast.setActive(false);
    item.mBombSpark = &blast;
}

void buildBag(Object& root, bool isBomb) {
    // A bomb differs in its closed look and shares the open one. mIsDieFail stays false for both
    // bags, so burning one does not by itself lose the stage.
    auto& bag =
        buildItem<Bag>(root, Item::ItemName::Bag, "Bag", isBomb ? "bag_bomb" : "bag_closed", "bag_open", kBagMass);
    root.add<BoxCollider>(Vec2{0.84f, 0.7f}).setMaterial(kItemGrip);
    fire(root, 0.8f);
    shadow(root, 0.9f, 0.38f);
    if (isBomb)
        bomb(bag, root);
}

void buildSafe(Object& root, TreasureType kind, std::string_view closed, std::string_view opened, bool isBomb,
               Vec2 size) {
    auto& safe = buildItem<Safe>(root, Item::ItemName::Safe, "Safe", closed, opened, kSafeMass);
    safe.TreasureNo = kind;
    // A burnt safe cannot be opened: that loses the stage at once. A bomb safe is the stage's trap, not its goal.
    safe.mIsDieFail = !isBomb;
    root.add<BoxCollider>(size).setMaterial(kItemGrip);
    // The glint marks the chest and the gift box; a plain or bomb safe has none.
    if (kind != TreasureType::Jewel)
        safe.mShineParticle = &sparkle(root, size.x);
    fire(root, size.x);
    // Half the height puts the oval at the collider's bottom edge: a safe of 0.9 by 0.9 gets a
    // shadow 0.945 wide, 0.45 below its centre.
    shadow(root, size.x * 1.05f, size.y / 2);
    if (isBomb)
        bomb(safe, root);
}

void buildDoor(Object& root, int number) {
    root.setTag("Door");
    root.setLayer(StageLayer::Item);
    auto& door = root.add<Door>();
    // Number 3 yields "door3_closed" and "door3_open", so both sprites must exist for each number
    // registered below.
    const std::string closed = "door" + std::to_string(number) + "_closed";
    const std::string opened = "door" + std::to_string(number) + "_open";
    // Order -2 draws the door behind item shadows at -1 and the items themselves at 3.
    door.CloseSprite = &look(root, "Close", closed, -2);
    door.OpenSprite = &look(root, "Open", opened, -2);
    door.OpenSprite->setActive(false);
    // The spy walks into the doorway; nothing else meets it.
    auto& area = root.add<BoxCollider>(Vec2{kDoorWidth, kDoorHeight});
    area.setTrigger(true);
    area.setOffset({0, -0.12f});
}

void buildChest(Object& root) {
    root.setTag("Treasure");
    root.setLayer(StageLayer::Item);
    sprite(root, "chest_full", SortingLayer::Default, 3);
    root.add<BoxCollider>(Vec2{1, 0.8f}).setMaterial(kItemGrip);
    // The box reaches from 0.2 above the centre to 0.6 below it (0.2 + 0.4), which is where the
    // shadow lies.
    root.get<BoxCollider>()->setOffset({0, -0.2f});
    body(root, kChestMass);
    auto& chest = root.add<Treasure>();
    // Treasure gets its flames by pointer, not by looking up the child's name.
    chest.FireParticle = &fire(root, 0.9f);
    shadow(root, 1.1f, 0.6f);
}

/// Rocks and balls: the builder sets their weight from their size.
void buildBall(Object& root, std::string_view shown, float radius, PhysicsMaterial material, bool round) {
    root.setTag("Rock");
    root.setLayer(StageLayer::Item);
    sprite(root, shown, SortingLayer::Default, 2);
    // The radius counts for round bodies; the other shape is a fixed convex outline, 0.94 wide and
    // 0.86 high, with its points running counter-clockwise.
    if (round)
        root.add<CircleCollider>(radius).setMaterial(material);
    else
        root.add<PolygonCollider>(std::vector<Vec2>{{-0.46f, -0.2f},
                                                    {-0.3f, -0.42f},
                                                    {0.3f, -0.42f},
                                                    {0.48f, -0.1f},
                                                    {0.3f, 0.4f},
                                                    {-0.2f, 0.44f},
                                                    {-0.46f, 0.16f}})
            .setMaterial(material);
    body(root, 1);
}

} // namespace

void addPropTemplates() {
    // The three share one build and start with a red jewel; SetJewel() then picks a sprite from
    // the list of the kind it is given.
    for (const char* name : {"jewel", "treasure", "xmasgift"})
        Templates::add(path("item", name), [](Object& root) { buildPiece(root, "jewel_red", 0.78f, 0.98f); });
    // Jewel::IsDecoration() looks for exactly "item_gold", and such pieces are not taken by touch,
    // so the two names must change together.
    Templates::add(path("item", "item_gold"), [](Object& root) { buildPiece(root, "item_gold", 0.9f, 1.05f); });
    Templates::add(path("item", "water"), buildWater);
    Templates::add(path("item", "magma"), buildMagma);
    Templates::add(path("item", "gas"), [](Object& root) { buildGas(root, "gas_puff"); });
    Templates::add(path("item", "toxic"), [](Object& root) { buildGas(root, "toxic_puff"); });
    Templates::add(path("item", "item_coin"), buildCoin);
    Templates::add(path("item", "item_key"), buildKey);
    Templates::add(path("item", "item_briefcase"), [](Object& root) { buildBag(root, false); });
    Templates::add(path("item", "item_briefcase_bomb"), [](Object& root) { buildBag(root, true); });
    Templates::add(path("item", "safe_close"), [](Object& root) {
        buildSafe(root, TreasureType::Jewel, "safe_closed", "safe_open", false, {0.9f, 0.9f});
    });
    Templates::add(path("item", "safe_bomb"), [](Object& root) {
        buildSafe(root, TreasureType::Jewel, "safe_bomb", "safe_open", true, {0.9f, 0.9f});
    });
    // The chest and the gift box are safes with another look, size and kind of contents. They
    // carry the tag "Safe" and follow the same rules for opening and burning.
    Templates::add(path("item", "treasure_close"), [](Object& root) {
        buildSafe(root, TreasureType::Treasure, "chest_closed", "chest_open", false, {1, 0.8f});
    });
    Templates::add(path("item", "giftbox_close"), [](Object& root) {
        buildSafe(root, TreasureType::XMasGift, "giftbox_closed", "giftbox_open", false, {0.86f, 0.9f});
    });
    Templates::add(path("item", "img_door_closed"), [](Object& root) { buildDoor(root, 1); });
    // For n = 2 the path ends in "img_door02_closed". n is captured by value because the builder
    // may run after the loop variable is gone.
    for (int n = 2; n <= 5; ++n)
        Templates::add(path("item", "img_door0" + std::to_string(n) + "_closed"),
                       [n](Object& root) { buildDoor(root, n); });
    // This one carries the Treasure component and tag, unlike "treasure_close" above, which is a
    // Safe.
    Templates::add(path("chest", "treasure"), buildChest);
    Templates::add(path("item", "rock1"), [](Object& root) { buildBall(root, "rock1", 0.5f, kRockGrip, true); });
    Templates::add(path("item", "rock2"), [](Object& root) { buildBall(root, "rock2", 0.5f, kRockGrip, false); });
    Templates::add(path("item", "soccer_ball"),
                   [](Object& root) { buildBall(root, "soccer_ball", 0.36f, PhysicsMaterial{0.5f, 0.6f}, true); });
    Templates::add(path("item", "pinball"),
                   [](Object& root) { buildBall(root, "pinball", 0.3f, PhysicsMaterial{0.1f, 0.5f}, true); });
}

} // namespace tw
