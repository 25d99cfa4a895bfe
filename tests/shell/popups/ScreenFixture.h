#pragma once

#include "../../engine/scene/SceneFixture.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/BackKey.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "framework/vqDB.h"
#include "shell/Player.h"
#include "widgets/Kit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tw::testing {

/// Writes down the sounds that the screens play.
class SoundJournal final : public zSoundMng {
public:
    explicit SoundJournal(std::vector<std::string>& played) : m_played(played) {}
    int play(std::string_view name, float, float) override {
        m_played.emplace_back(name);
        return 1;
    }
    int playMusic(std::string_view, bool) override { return 0; }
    void pauseMusic() override { m_played.emplace_back("music paused"); }
    void resumeMusic() override { m_played.emplace_back("music resumed"); }

private:
    std::vector<std::string>& m_played;
};

/// A canvas over the whole design, the back-key stack, both buses, a profile and a journal of sounds: what every
/// screen stands on. Taps go through the event system, as a finger's would.
class ScreenTest : public SceneTest {
protected:
    ScreenTest() {
        Preferences::deleteAll();
        vqDBMng::reset();
        vqDBMng::Configure(
            {"Tarrowick-test-key-32-bytes-long", "vector-16-bytes!", "an-entry-key-of-thirty-two-bytes"});
        GameSnd::setBackend(std::make_unique<SoundJournal>(sounds));
        // A stack left by an earlier test would listen to an input that has since been reset.
        BackKey::reset();
        BackKey::init();
        Noti::init();
        GameNoti::init();
        Camera::setScreenSize(Canvas::kDesignSize);
        Object& cameraObject = Object::create("Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.add<Camera>();
        m_canvas = &Object::create("Canvas").add<Canvas>();
        m_canvas->object().setLayerRecursively(Layers::byName("UI"));
        player = &Object::create("Player").add<Player>();
    }
    ~ScreenTest() override {
        world.reset();
        BackKey::reset();
        GameSnd::setBackend(nullptr);
        vqDBMng::reset();
        Preferences::deleteAll();
    }

    Object& canvas() { return m_canvas->object(); }

    /// A finger down and up on the middle of the object, a frame each.
    void tap(const Object& target) {
        const Rect rect = RectTransform::of(const_cast<Object&>(target)).screenRect(*Camera::main());
        tapScreen(rect.centre());
    }
    void tapScreen(Vec2 screen) {
        Input::pushPointer({PointerEvent::Kind::Down, 0, screen});
        frames(1);
        Input::pushPointer({PointerEvent::Kind::Up, 0, screen});
        frames(1);
    }
    void back() {
        Input::pushBack();
        frames(1);
        BackKey::update();
    }
    /// The object of that name below the root, which must exist.
    static Object& child(const Object& root, std::string_view path) {
        Object* found = root.findDeep(path);
        if (!found)
            throw std::runtime_error("no object " + std::string(path));
        return *found;
    }
    static std::string textOf(const Object& root, std::string_view path) { return child(root, path).get<Text>()->text; }
    std::size_t windows() const { return BackKey::list() ? BackKey::list()->size() : 0; }
    bool played(std::string_view sound) const { return std::ranges::find(sounds, sound) != sounds.end(); }

    std::vector<std::string> sounds;
    Player* player = nullptr;

private:
    Canvas* m_canvas = nullptr;
};

} // namespace tw::testing
