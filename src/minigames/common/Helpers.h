#pragma once

#include "minigames/common/UIComponentBase.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sdk/AndroidBridge.h"
#include "engine/ui/Text.h"

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tw {
class GridLayoutGroup;
class Texture;
} // namespace tw

namespace tw::minigame {

class ObjectPool;
class Worker;

/// Runs a routine on an object of its own, which goes when the routine ends.
class RoutineStarter final : public Component {
public:
    /// A new object "routine" that runs it.
    static RoutineStarter& Start(Routine routine);
    void RunRoutine(Routine routine);

private:
    Routine Run(Routine routine);
};

/// Actions handed from any thread to the main thread, called in the order they came at the next frame.
class InvokeOnMainThread final : public Component {
public:
    using Call = std::function<void(const std::any&)>;

    static InvokeOnMainThread* CreateInstance();
    static void Action(Call action, std::any arg);
    void QueueAction(Call action, std::any arg);

protected:
    void update() override;
    void destroyed() override;

private:
    std::deque<Call> m_actions;
    std::deque<std::any> m_args;
};

/// Copies the log into a text on screen, warnings and errors in their colours, and the engine's exceptions too.
class Logger final : public Component {
public:
    Handle<Text> logText;
    bool enableTextColor = false;
    Color warningColor = Color::white();
    Color errorColor = Color::white();

    static Logger* Instance();
    static void Log(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);
    void AddLogToText(std::string_view line);
    void AddWarningLogToText(std::string_view line);
    void AddErrorLogToText(std::string_view line);
    static std::string AddColorTags(std::string_view text, const Color& color);

protected:
    void awake() override;
    void destroyed() override;

private:
    void Initialize();
    int m_hook = 0;
    bool m_initialized = false;
};

/// An object that a spawner makes: it fades in, fades out and goes back to the spawner's pool.
class SpawnObject : public UIComponentBase {
public:
    virtual void Spawned() {}
    void Die();
    void FadeIn(float duration);
    void FadeOut(float duration);
    RectTransform* ParentRectT() const;
};

/// Takes an object of its template from its pool every `spawnRate` seconds.
class ObjectSpawner : public UIComponentBase {
public:
    /// The template path of the spawned object, which carries a `SpawnObject`.
    std::string spawnObjectTemplate;
    float spawnRate = 1;

    virtual void SpawnObject();
    ~ObjectSpawner() override;

protected:
    void start() override;
    void update() override;

private:
    std::unique_ptr<ObjectPool> m_pool;
    float m_timer = 0;
};

/// Watches a worker from the main thread and, once its run has ended, hands it to the finished callback there and
/// goes with its object.
class WorkerBehaviour final : public Component {
public:
    using Finished = std::function<void(Worker&)>;

    /// A new object "worker" that starts the worker and watches it.
    static WorkerBehaviour& StartWorker(std::shared_ptr<Worker> worker, Finished finishedCallback);
    void Run(std::shared_ptr<Worker> worker, Finished finishedCallback);

protected:
    void update() override;

private:
    std::shared_ptr<Worker> m_worker;
    Finished m_finishedCallback;
};

/// The player's consent and the privacy policy, for the platforms that ask for them.
class MobileToolsManager final : public Component {
public:
    std::string privacyPolicyUrl;

    /// The ads are not personalised here, so there is nothing to pass on.
    void SetConsentStatus(bool /*consent*/) {}
    /// Opens `privacyPolicyUrl` in the system browser.
    void OpenPrivacyPolicy();
};

/// Opens its address in the browser when the button on its object is clicked.
class OpenLinkButton final : public Component {
public:
    std::string url;

protected:
    void start() override;
};

namespace utilities {

/// The main camera's view in world units.
float WorldWidth();
float WorldHeight();
/// The screen against a 1080 x 1920 design.
float XScale();
float YScale();
/// The first pointer's screen position, or (0, 0); and whether no pointer is down.
Vec2 MousePosition();
bool MouseNone();
/// The first pointer went down, or up, in this frame's input.
bool MouseDown();
bool MouseUp();
void SetLayer(Object& object, int layer, bool applyToChildren);
/// What the method of the Android activity in front returned; no value where there is no activity, as on the desktop,
/// and nothing is called then.
JavaValue CallActivity(std::string_view methodName, std::span<const JavaValue> args);
/// Calls the method on the Android activity in front, when there is one.
inline void CallExternalAndroid(std::string_view methodName, std::span<const JavaValue> args = {}) {
    CallActivity(methodName, args);
}
/// The same, giving the method's result: the whole value as `JavaValue`, or one kind of it, which is empty when the
/// method gave none of that kind.
template <typename ReturnType>
ReturnType CallExternalAndroid(std::string_view methodName, std::span<const JavaValue> args = {}) {
    JavaValue result = CallActivity(methodName, args);
    if constexpr (std::is_same_v<ReturnType, JavaValue>)
        return result;
    else if (ReturnType* value = std::get_if<ReturnType>(&result))
        return std::move(*value);
    else
        return ReturnType{};
}
/// Destroys every child, the last first.
void DestroyAllChildren(Object& parent);
/// The first file of the folder, then of its subfolders depth first, whose name without extension is `fileName`.
std::optional<std::string> FindFile(std::string_view fileName, const std::string& directory);
/// Every file under the folder whose name matches the pattern ("*" any run of characters), a folder's own files
/// before its subfolders'.
std::vector<std::string> GetFilesRecursively(const std::string& path, std::string_view pattern);
void SetAlpha(Graphic& graphic, float alpha);
/// A texture of that size in one colour.
std::shared_ptr<Texture> CreateTexture(int width, int height, const Color& color);
template <typename T, typename F>
auto Map(const std::vector<T>& list, F func) {
    std::vector<decltype(func(list.front()))> mapped;
    for (const T& item : list)
        mapped.push_back(func(item));
    return mapped;
}
/// The elements joined by ", ", to the log.
void PrintList(const std::vector<std::string>& list);
/// Square cells that fill the grid's rectangle: across its width for a fixed column count, else down its height for
/// a fixed row count; a flexible grid is left as it is.
void SetGridCellSize(GridLayoutGroup& grid);

} // namespace utilities

} // namespace tw::minigame
