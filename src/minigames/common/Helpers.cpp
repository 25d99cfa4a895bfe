/*
 * Gives the mini-games shared pieces: localised text, routine and worker objects that remove
 * themselves, a queue into the main thread, an on-screen log, a timed spawner, and small camera,
 * input, file and layout functions. Routines and workers get an object of their own, destroyed
 * when the work ends. The queue and the log are each reached through a file-wide handle, cleared
 * when the component it names is destroyed. Other threads only fill the queue and its actions run
 * in update, so CreateInstance has to come before Action can pass anything on.
 */
#include "minigames/common/Helpers.h"

#include "minigames/common/Catalogue.h"
#include "minigames/common/ObjectPool.h"
#include "minigames/common/UIAnimation.h"
#include "minigames/common/Utilities.h"
#include "minigames/common/Worker.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "services/vqLangMng.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tw::minigame {

// Without a language manager the result is an empty string, not the key.
std::string text(std::string_view key) {
    return vqLangMng::inst ? vqLangMng::inst->GetText(key, "") : std::string();
}
namespace {

// Set by CreateInstance; while it is empty, Action drops what it is given.
Handle<InvokeOnMainThread> s_queue;
/// Guards the queue's lists, which other threads fill.
std::mutex s_lock;
// The one logger the static log calls write to; a second one in the scene does not replace it
// while it lives.
Handle<Logger> s_logger;

} // namespace

// --- Routines --------------------------------------------------------------------------------------------------

RoutineStarter& RoutineStarter::Start(Routine routine) {
    RoutineStarter& starter = Object::create("routine").add<RoutineStarter>();
    starter.RunRoutine(std::move(routine));
    return starter;
}

void RoutineStarter::RunRoutine(Routine routine) {
    // The routine is moved into the coroutine's own parameter, so it outlives this call and stays
    // valid while Run is suspended.
    startRoutine(Run(std::move(routine)));
}

Routine RoutineStarter::Run(Routine routine) {
    // Control comes back here only when the inner routine has ended, so the object lives as long
    // as the work does.
    co_await routine;
    object().destroy();
}

// --- The main-thread queue -------------------------------------------------------------------------------------

InvokeOnMainThread* InvokeOnMainThread::CreateInstance() {
    if (InvokeOnMainThread* held = s_queue.get())
        return held;
    Object& object = Object::create("InvokeOnMainThread");
    // Actions still waiting, and the handle to the queue, survive a change of scene.
    object.keepAcrossScenes();
    InvokeOnMainThread& queue = object.add<InvokeOnMainThread>();
    s_queue = &queue;
    return &queue;
}

void InvokeOnMainThread::Action(Call action, std::any arg) {
    // The handle is read on the main thread only; other threads queue through an instance made beforehand.
    if (InvokeOnMainThread* queue = s_queue.get())
        queue->QueueAction(std::move(action), std::move(arg));
}

void InvokeOnMainThread::QueueAction(Call action, std::any arg) {
    // Both lists grow under one lock, so the argument at a given position belongs to the call at
    // the same position.
    const std::lock_guard lock(s_lock);
    m_actions.push_back(std::move(action));
    m_args.push_back(std::move(arg));
}

void InvokeOnMainThread::update() {
    const std::lock_guard lock(s_lock);
    while (!m_actions.empty()) {
        // Both fronts are taken out and popped before the call, which keeps the two lists in step
        // even if the action throws.
        const Call action = std::move(m_actions.front());
        const std::any arg = std::move(m_args.front());
        m_actions.pop_front();
        m_args.pop_front();
        action(arg);
    }
}

void InvokeOnMainThread::destroyed() {
    // Only the registered queue clears the handle; the end of another instance leaves it alone.
    if (s_queue.get() == this)
        s_queue.reset();
}

// --- The on-screen log -----------------------------------------------------------------------------------------

Logger* Logger::Instance() {
    if (Logger* held = s_logger.get())
        return held;
    // A logger may be asked for before its awake has run, so the scene is searched and the first
    // one found is registered and initialised here.
    if (World::exists())
        for (Logger* found : World::current().findAll<Logger>()) {
            s_logger = found;
            found->Initialize();
            return found;
        }
    return nullptr;
}

void Logger::awake() {
    // An extra logger returns before Initialize and so adds no exception hook; otherwise each
    // exception would be handled by both.
    if (Logger* held = s_logger.get(); held && held != this) {
        log::warning("[Logger] There is more than one Logger in the scene.");
        return;
    }
    s_logger = this;
    Initialize();
}

void Logger::Initialize() {
    // Both Instance and awake can lead here for the same logger; the flag keeps it to one hook.
    if (m_initialized)
        return;
    m_initialized = true;
    // The hook holds a handle instead of `this`, so it can tell when the logger has gone and skip
    // the line.
    Handle<Logger> self = this;
    m_hook = log::addExceptionHook([self](std::string_view where, std::string_view what) {
        if (Logger* logger = self.get())
            logger->AddErrorLogToText(fmt::format("{}\n{}", what, where));
    });
}

void Logger::destroyed() {
    // An extra logger has no hook of its own: its `m_hook` is still 0 and must not be passed for
    // removal.
    if (m_initialized)
        log::removeExceptionHook(m_hook);
    if (s_logger.get() == this)
        s_logger.reset();
}

void Logger::Log(std::string_view tag, std::string_view message) {
    const std::string line = fmt::format("[{}] {}", tag, message);
    // The engine log gets the line in any case; the screen gets it only when a logger exists.
    log::info("{}", line);
    if (Logger* logger = Instance())
        logger->AddLogToText(line);
}

void Logger::LogWarning(std::string_view tag, std::string_view message) {
    const std::string line = fmt::format("[{}] {}", tag, message);
    log::warning("{}", line);
    if (Logger* logger = Instance())
        logger->AddWarningLogToText(line);
}

void Logger::LogError(std::string_view tag, std::string_view message) {
    const std::string line = fmt::format("[{}] {}", tag, message);
    log::error("{}", line);
    if (Logger* logger = Instance())
        logger->AddErrorLogToText(line);
}

void Logger::AddLogToText(std::string_view line) {
    if (Text* text = logText.get())
        text->text = text->text + "\n" + std::string(line);
}

void Logger::AddWarningLogToText(std::string_view line) {
    AddLogToText(enableTextColor ? AddColorTags(line, warningColor) : std::string(line));
}

void Logger::AddErrorLogToText(std::string_view line) {
    AddLogToText(enableTextColor ? AddColorTags(line, errorColor) : std::string(line));
}

std::string Logger::AddColorTags(std::string_view text, const Color& color) {
    // Channels are clamped to 0..1 and rounded to a byte: 0.5 * 255 = 127.5 gives 128, so the
    // colour (1, 0.5, 0, 1) becomes "#FF8000FF".
    const auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", byte(color.r), byte(color.g), byte(color.b),
                       byte(color.a), text);
}

// --- The spawner -----------------------------------------------------------------------------------------------

void SpawnObject::Die() {
    ObjectPool::ReturnObjectToPool(object());
}

void SpawnObject::FadeIn(float duration) {
    // Set directly, so the object is already invisible before the animation takes its first step.
    CG().alpha = 0;
    UIAnimation::Alpha(CG(), 0, 1, duration).Play();
}

void SpawnObject::FadeOut(float duration) {
    UIAnimation& fade = UIAnimation::Alpha(CG(), 1, 0, duration);
    // The object goes back to the pool only when the fade has finished, so it stays in use while
    // still visible.
    fade.OnAnimationFinished = [](Object& object) { ObjectPool::ReturnObjectToPool(object); };
    fade.Play();
}

RectTransform* SpawnObject::ParentRectT() const {
    Object* parent = object().parent();
    return parent ? parent->get<RectTransform>() : nullptr;
}

// Defined here, where ObjectPool is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
ObjectSpawner::~ObjectSpawner() = default;

void ObjectSpawner::start() {
    m_pool = std::make_unique<ObjectPool>(spawnObjectTemplate, 0, object(), ObjectPool::PoolBehaviour::GroupAlpha);
}

void ObjectSpawner::update() {
    // The timer starts at 0, so the first update spawns at once. After that at most one object
    // comes per frame, and the wait ends on the first frame at or past the rate: with a rate of 1
    // and frames of 0.4 s, every third frame.
    m_timer -= Time::delta();
    if (m_timer <= 0) {
        SpawnObject();
        m_timer = spawnRate;
    }
}

void ObjectSpawner::SpawnObject() {
    if (!m_pool)
        return;
    // The type needs its namespace here, because inside this class the plain name means the
    // method.
    if (auto* spawned = m_pool->GetObject().get<minigame::SpawnObject>())
        spawned->Spawned();
}

WorkerBehaviour& WorkerBehaviour::StartWorker(std::shared_ptr<Worker> worker, Finished finishedCallback) {
    WorkerBehaviour& behaviour = Object::create("worker").add<WorkerBehaviour>();
    behaviour.Run(std::move(worker), std::move(finishedCallback));
    return behaviour;
}

void WorkerBehaviour::Run(std::shared_ptr<Worker> worker, Finished finishedCallback) {
    m_worker = std::move(worker);
    m_finishedCallback = std::move(finishedCallback);
    if (m_worker)
        m_worker->StartWorker();
}

void WorkerBehaviour::update() {
    if (!m_worker || !m_worker->Stopped())
        return;
    // Moving the worker out empties `m_worker`, so a further update returns early and the callback
    // runs once. The local keeps the worker alive while the callback uses it.
    const std::shared_ptr<Worker> finished = std::move(m_worker);
    if (m_finishedCallback)
        m_finishedCallback(*finished);
    object().destroy();
}

void MobileToolsManager::OpenPrivacyPolicy() {
    Sdk::platform().openUrl(privacyPolicyUrl);
}

void OpenLinkButton::start() {
    // The address is read at the click, not here, so a later change of `url` takes effect.
    if (auto* button = get<Button>())
        button->onClick.add([this] { Sdk::platform().openUrl(url); });
}

// --- Utilities -------------------------------------------------------------------------------------------------

namespace utilities {

float WorldWidth() {
    const Camera* camera = Camera::main();
    // The orthographic size is half the view's height: a size of 5 with an aspect of 0.5 gives a
    // view 10 high and 5 wide. Without a main camera both measures are 0.
    return camera ? camera->orthographicSize * 2 * camera->aspect() : 0;
}

float WorldHeight() {
    const Camera* camera = Camera::main();
    return camera ? camera->orthographicSize * 2 : 0;
}

float XScale() {
    // A screen 540 pixels wide gives 0.5. The two axes are scaled apart, so they differ on a
    // screen that is not 9:16.
    return Camera::screenSize().x / 1080.0f;
}

float YScale() {
    return Camera::screenSize().y / 1920.0f;
}

Vec2 MousePosition() {
    const auto down = Input::pointersDown();
    // (0, 0) is also a real position; MouseNone tells the two cases apart.
    return down.empty() ? Vec2{} : down.front().position;
}

bool MouseNone() {
    return Input::pointersDown().empty();
}

bool MouseDown() {
    return Input::pressedThisFrame(0).has_value();
}

bool MouseUp() {
    return Input::releasedThisFrame(0).has_value();
}

void SetLayer(Object& object, int layer, bool applyToChildren) {
    object.setLayer(layer);
    if (applyToChildren)
        for (Object* child : object.children())
            SetLayer(*child, layer, true);
}

JavaValue CallActivity(std::string_view methodName, std::span<const JavaValue> args) {
    const std::shared_ptr<JavaObject> activity = Sdk::android().currentActivity();
    return activity ? activity->call(methodName, args) : JavaValue();
}

void DestroyAllChildren(Object& parent) {
    // A copy: a destroyed child leaves `parent`.
    const auto children = parent.children(); // NOLINT(performance-unnecessary-copy-initialization)
    for (auto at = children.rbegin(); at != children.rend(); ++at)
        (*at)->destroy();
}

std::optional<std::string> FindFile(std::string_view fileName, const std::string& directory) {
    namespace fs = std::filesystem;
    // With an error code given, a missing or unreadable folder counts as not a folder and ends the
    // search without an exception.
    std::error_code error;
    if (!fs::is_directory(directory, error))
        return std::nullopt;
    std::vector<fs::path> files, folders;
    for (const auto& entry : fs::directory_iterator(directory, error))
        (entry.is_directory() ? folders : files).push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the same file win on every run when
    // several share the name.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    // The stem drops only the last extension: "a.b.json" is found as "a.b", not as "a".
    for (const fs::path& file : files)
        if (file.stem() == fileName)
            return file.string();
    for (const fs::path& folder : folders)
        if (auto found = FindFile(fileName, folder.string()))
            return found;
    return std::nullopt;
}

namespace {

// Matches the whole name, character by character: "?" stands for any one character and "*" for any
// run, even an empty one. Case counts.
bool matches(std::string_view name, std::string_view pattern) {
    if (pattern.empty())
        return name.empty();
    // Tries each length for the run, from none to the whole rest. For "*.json" and "a.json",
    // skipping 0 fails on 'a' against '.', and skipping 1 leaves ".json", which matches.
    if (pattern.front() == '*')
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (matches(name.substr(skip), pattern.substr(1)))
                return true;
    return !name.empty() && (pattern.front() == '?' || pattern.front() == name.front()) &&
           matches(name.substr(1), pattern.substr(1));
}

} // namespace

std::vector<std::string> GetFilesRecursively(const std::string& path, std::string_view pattern) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::vector<fs::path> queue{path};
    std::error_code error;
    // The list grows while it is walked, so it is indexed afresh each time; an iterator would not
    // survive the insert below. Folders are visited level by level: with a, b and a/c the order is
    // a, b, a/c, unlike FindFile, which goes through a/c before b.
    for (std::size_t at = 0; at < queue.size(); ++at) {
        if (!fs::is_directory(queue[at], error))
            continue;
        std::vector<fs::path> files, folders;
        for (const auto& entry : fs::directory_iterator(queue[at], error))
            (entry.is_directory() ? folders : files).push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::sort(folders.begin(), folders.end());
        for (const fs::path& file : files)
            if (matches(file.filename().string(), pattern))
                found.push_back(file.string());
        queue.insert(queue.end(), folders.begin(), folders.end());
    }
    return found;
}

void SetAlpha(Graphic& graphic, float alpha) {
    graphic.color.a = alpha;
}

std::shared_ptr<Texture> CreateTexture(int width, int height, const Color& color) {
    // Negative sizes become 0, which gives an empty bitmap that the fill loop passes over.
    Bitmap bitmap = Bitmap::blank(std::max(width, 0), std::max(height, 0));
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    const std::uint8_t rgba[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    // Each pixel is four bytes in the order red, green, blue, alpha.
    for (std::size_t i = 0; i < bitmap.pixels.size(); i += 4)
        std::copy(rgba, rgba + 4, bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(i));
    return Texture::fromBitmap(std::move(bitmap));
}

void SetGridCellSize(GridLayoutGroup& grid) {
    const RectTransform& rect = RectTransform::of(grid.object());
    const Padding& pad = grid.padding;
    const float n = static_cast<float>(grid.constraintCount);
    // Guards the divisions below against a count of 0.
    if (grid.constraintCount <= 0)
        return;
    // The cells share what is left after the padding and the n - 1 gaps: a width of 1000 with
    // padding of 20 on each side, spacing of 20 and 4 columns gives (1000 - 40 - 60) / 4 = 225.
    // The other axis is not looked at, so the rows may run past the rectangle's height.
    float size = 0;
    if (grid.constraint == GridLayoutGroup::Constraint::FixedColumnCount)
        size = (rect.width() - pad.left - pad.right - grid.spacing.x * (n - 1)) / n;
    else if (grid.constraint == GridLayoutGroup::Constraint::FixedRowCount)
        size = (rect.height() - pad.top - pad.bottom - grid.spacing.y * (n - 1)) / n;
    else
        return;
    grid.cellSize = {size, size};
}

void PrintList(const std::vector<std::string>& list) {
    std::string joined;
    for (const std::string& item : list)
        joined += (joined.empty() ? "" : ", ") + item;
    log::info("{}", joined);
}

} // namespace utilities

} // namespace tw::minigame
