/*
 * Brings up the global state of G and implements the helpers that touch the scene, the interface,
 * resources and the web. init sets the cameras and the geometry, then installs the pointer
 * listener and builds the sprite database that the image helpers go through. Pointer queries share
 * one remembered screen position and turn it into world, design or stage coordinates through a
 * camera. Most helpers cope with a missing camera or database by returning a neutral value, doing
 * nothing or taking a simpler route.
 */
#include "framework/G.h"

#include "engine/core/Json.h"
#include "engine/host/Application.h"
#include "engine/net/WebClient.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/BackKey.h"
#include "framework/LnkG.h"
#include "framework/Noti.h"
#include "framework/zDBSpr.h"

#include <cctype>
#include <memory>

namespace tw {
namespace {

constexpr int kSpriteBuckets = 13;

// Owns the database; G::dbSpr only borrows it and has to be set again whenever this is replaced.
std::unique_ptr<zDBSpr> g_sprites;
// Below zero until the listener is installed, so that repeated calls of init add it only once.
int g_pointerListener = -1;
/// The last place of the first pointer, in screen pixels.
Vec2 g_pointer;

// The first pointer that is down wins, whatever its id. With none down, the last place reported
// for pointer 0 is used, so a query after a release still has a position.
Vec2 pointerOnScreen() {
    const auto down = Input::pointersDown();
    return down.empty() ? g_pointer : down.front().position;
}

/// The device's language by the names the game has long used; nothing reads it.
std::string systemLanguageName() {
    const std::string& name = Application::locale().language;
    if (name == "ChineseSimplified")
        return "Chinesetw";
    if (name == "ChineseTraditional" || name == "Chinese")
        return "Chinese";
    static const char* const known[] = {"Arabic",     "Dutch",    "French", "German",    "Hungarian",
                                        "Italian",    "Japanese", "Korean", "Norwegian", "Polish",
                                        "Portuguese", "Russian",  "Spanish"};
    // Names outside the list, "English" among them, end as "Other".
    for (const char* language : known)
        if (name == language)
            return language;
    return "Other";
}

} // namespace

// May run again: the camera, geometry and sprite database are then set up anew, while the listener
// and the empty template are kept from the first time.
void G::init(float w, float h, float pfu) {
    MainCamera = Camera::main();
    if (MainCamera) {
        Transform& tf = MainCamera->transform();
        tf.setPosition({w / 2, h / 2});
    }
    // Until StageCamera is pointed elsewhere, getMousePos and getMouseWorldPos give the same
    // point.
    StageCamera = MainCamera;
    const Vec2 screen = Camera::screenSize();
    fit(w, h, pfu, screen.x, screen.y);
    Language = systemLanguageName();
    language = Language;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (g_pointerListener < 0)
        g_pointerListener = Input::addListener({.pointer = [](const PointerEvent& e) {
            if (e.id == 0)
                g_pointer = e.position;
        }});
    // The object the sprite database and the pools fall back on: a sprite renderer with nothing to show.
    if (!Templates::exists(kEmptyTemplate))
        Templates::add(std::string(kEmptyTemplate), [](Object& root) { root.add<SpriteRenderer>(); });
    // An earlier database dies here, and dbSpr points at it until it is set below; nothing in
    // between may read dbSpr.
    g_sprites = std::make_unique<zDBSpr>(kSpriteBuckets);
    // Every built sheet is the game's: the counters' coins, the screens' icons and the stage's sprites are found by
    // name like the sprites a scene registers.
    g_sprites->addAtlas(std::make_shared<zBuiltAtlas>());
    dbSpr = g_sprites.get();
    BackKey::init();
    Noti::init();
    GameNoti::init();
    LnkG::load("Default");
}

// Switches off the direct children only; they stay on the tree and can be switched on again.
void G::AllHideChilds(Transform& tf) {
    const auto children = tf.object().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->setActive(false);
}

// The gentle form: the children stay active until the engine removes them.
void G::AllDestroyChilds(Object& obj) {
    AllDestroyChilds(obj.transform(), false);
}

void G::AllDestroyChilds(Transform& tf, bool immediate) {
    // The engine has no destruction in mid-frame; `immediate` also takes the children off the tree at once, so that
    // nothing finds them during the rest of the frame.
    const auto children = tf.object().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Object* child = *it;
        if (immediate)
            child->setActive(false);
        child->destroy();
    }
}

void G::allDestroyTags(std::string_view tag) {
    // The search is complete before the first object is destroyed.
    auto tagged = World::current().findAllWithTag(tag);
    for (auto it = tagged.rbegin(); it != tagged.rend(); ++it)
        (*it)->destroy();
}

void G::SetParent(Object& parent, Object& obj) {
    obj.setParent(&parent, true);
}
void G::SetParent(Transform& parent, Object& obj) {
    obj.setParent(&parent.object(), true);
}

Vec2 G::GetTouchPosUI() {
    if (!MainCamera)
        return {};
    // World units times _PFU are design pixels: at 100 pixels per unit, x = 2.5 becomes 250.
    // Relies on fit having set _PFU.
    return MainCamera->screenToWorld(pointerOnScreen()) * _PFU;
}

Vec2 G::getMouseWorldPos() {
    if (!MainCamera)
        return {};
    return MainCamera->screenToWorld(pointerOnScreen());
}

Vec2 G::getMousePos() {
    if (!StageCamera)
        return {};
    return StageCamera->screenToWorld(pointerOnScreen());
}

// Without a sprite database nothing happens and the caller is not told; getSprite and newImage
// have a fallback instead.
void G::setImage(Object& obj, std::string_view child, std::string_view sprite) {
    if (dbSpr)
        dbSpr->setImage(obj, child, sprite);
}

void G::setImage(Object& obj, std::string_view sprite) {
    if (dbSpr)
        dbSpr->setImage(obj, sprite);
}

Sprite G::getSprite(std::string_view name) {
    return dbSpr ? dbSpr->getSprite(name) : Sprite::find(name);
}

Object& G::newImage(Object* parent, std::string_view name, float x, float y) {
    if (dbSpr)
        return dbSpr->newImage(parent, name, x, y);
    Object& object = Object::create(name, parent);
    // The fallback without a database builds the same kind of object by hand. The sprite has to be
    // in the image before setNativeSize, which takes the size from it.
    object.add<RectTransform>();
    Image& image = object.add<Image>(Sprite::find(name));
    image.raycastTarget = false;
    image.setNativeSize();
    object.transform().setLocalPosition({x, y});
    return object;
}

// The name goes to the object, not into the text, which the caller fills in.
Object& G::newText(Object* parent, std::string_view name, float, float) {
    Object& object = Object::create(name, parent);
    object.add<RectTransform>();
    object.add<Text>();
    return object;
}

void G::setSizeWidth(Text& text, int width) {
    const float preferred = text.preferredSize().x;
    // A preferred width of 300 with a limit of 200 sets the x scale to 0.667 and leaves the height
    // alone. The scale is replaced, not multiplied, and a text that fits keeps the scale it has.
    if (preferred > static_cast<float>(width)) {
        const Vec2 scale = text.transform().localScale();
        text.transform().setLocalScale({static_cast<float>(width) / preferred, scale.y});
    }
}

void G::SetEnableButton(Button& button, bool on) {
    // The alpha of a control that is switched off.
    constexpr float kDisabledAlpha = 0.5f;
    button.interactable = on;
    // Alpha is set, not multiplied, so a graphic designed half transparent comes out at 1 once the
    // button is enabled.
    for (Graphic* graphic : button.object().getAllInChildren<Graphic>(true))
        graphic->color = graphic->color.withAlpha(on ? 1 : kDisabledAlpha);
}

// A resource that is absent and one that does not parse both give the empty object, so callers can
// look up keys without a check but cannot tell the two cases apart.
Json G::loadJSON(std::string_view path) {
    if (const auto text = Resources::readIfPresent(path))
        if (auto json = Json::parse(*text))
            return *json;
    return Json::object();
}

// A missing resource reads the same as an empty one.
std::string G::loadTxtFile(std::string_view path) {
    return Resources::readIfPresent(path).value_or(std::string());
}

void G::GetHTTP(Component& owner, std::string url, std::function<void(std::optional<std::string>)> callback) {
    World::current().system<WebClient>().send(
        WebRequest::get(std::move(url)), owner, [callback = std::move(callback)](const WebResponse& response) {
            // Calling an empty std::function throws, so a request sent without a callback ends
            // here.
            if (!callback)
                return;
            if (!response.ok()) {
                callback(std::nullopt);
                return;
            }
            // Only a view into the response is trimmed; the callback gets its own string. A body
            // of nothing but blanks arrives as an empty string, not as the missing value that
            // marks a failure.
            std::string_view body = response.body;
            while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front())))
                body.remove_prefix(1);
            while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back())))
                body.remove_suffix(1);
            callback(std::string(body));
        });
}

bool G::IsNetwork() {
    return WebClient::reachable();
}

bool G::IsTouchedUI() {
    // Also answers when no pointer is down, from the last remembered place.
    return EventSystem::current().isOverInterface(pointerOnScreen());
}

float G::DPToPixel(float fixedHeight, float dp) {
    // The desktop reports no density of its own: the one of a phone's medium screen.
    constexpr float kScreenDpi = 160;
    // The two 160s cancel, which leaves dp scaled from screen height to fixedHeight: 20 dp with a
    // fixed height of 480 on a 960 pixel screen gives 10. SH must have been set by fit.
    return kScreenDpi * fixedHeight / SH / 160 * dp;
}

} // namespace tw
