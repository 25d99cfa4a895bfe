#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tw {

class JavaObject;
/// A value passed to or returned from the Android runtime; monostate is no value (void or null).
using JavaValue = std::variant<std::monostate, bool, int, float, std::string, std::shared_ptr<JavaObject>>;

/// An object or a class of the Android runtime.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    /// Calls a method: of the object, or a static one of the class.
    virtual JavaValue call(std::string_view method, std::span<const JavaValue> arguments = {}) = 0;
    /// Reads a field: of the object, or a static one of the class.
    virtual JavaValue field(std::string_view name) = 0;
};

/// The Android runtime, as far as the game reaches into it: classes by name, new objects, the current activity and
/// the share sheet.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    /// False where there is no Android runtime: every lookup then gives null.
    virtual bool available() const = 0;
    virtual std::shared_ptr<JavaObject> findClass(std::string_view className) = 0;
    virtual std::shared_ptr<JavaObject> construct(std::string_view className, std::span<const JavaValue> arguments) = 0;
    /// The activity in front: the engine player class's static "currentActivity".
    virtual std::shared_ptr<JavaObject> currentActivity() = 0;
    /// Starts an "ACTION_SEND" intent of type "text/plain" with "EXTRA_SUBJECT" and "EXTRA_TEXT", in a chooser
    /// titled `chooserTitle`, from the current activity. False when it could not.
    virtual bool shareText(std::string_view subject, std::string_view text, std::string_view chooserTitle) = 0;
};

/// The desktop has no Android runtime: it answers as an absent one.
class DesktopAndroidBridge final : public AndroidBridge {
public:
    bool available() const override { return false; }
    std::shared_ptr<JavaObject> findClass(std::string_view) override { return nullptr; }
    std::shared_ptr<JavaObject> construct(std::string_view, std::span<const JavaValue>) override { return nullptr; }
    std::shared_ptr<JavaObject> currentActivity() override { return nullptr; }
    bool shareText(std::string_view, std::string_view, std::string_view) override { return false; }
};

} // namespace tw
