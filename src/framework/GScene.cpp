#include "framework/G.h"

#include "engine/host/Application.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "framework/BackKey.h"
#include "framework/LnkG.h"
#include "framework/Noti.h"
#include "framework/zDBSpr.h"

#include <cctype>
#include <memory>

namespace tw {
namespace {

constexpr int kSpriteBuckets = 13;

std::unique_ptr<zDBSpr> g_sprites;
int g_pointerListener = -1;
/// The last place of the first pointer, in screen pixels.
Vec2 g_pointer;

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
    for (const char* language : known)
        if (name == language)
            return language;
    return "Other";
}

} // namespace

void G::init(float w, float h, float pfu) {
    MainCamera = Camera::main();
    if (MainCamera) {
        Transform& tf = MainCamera->transform();
        tf.setPosition({w / 2, h / 2});
    }
    StageCamera = MainCamera;
    const Vec2 screen = Camera::screenSize();
    fit(w, h, pfu, screen.x, screen.y);
    Language = systemLanguageName();
    language = Language;
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (g_pointerListener < 0)
        g_pointerListener = Input::addListener({.pointer = [](const PointerEvent& e) {
            if (e.id == 0)
                g_pointer = e.position;
        }});
    g_sprites = std::make_unique<zDBSpr>(kSpriteBuckets);
    dbSpr = g_sprites.get();
    BackKey::init();
    Noti::init();
    GameNoti::init();
    LnkG::load("Default");
}

void G::AllHideChilds(Transform& tf) {
    const auto children = tf.object().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->setActive(false);
}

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

} // namespace tw
