/*
 * Keeps builder functions by path and makes objects by running them. `instantiate` creates the
 * root, holds it so that nothing wakes, lets the builder fill it in and then releases it.
 * Registering a path again replaces its builder.
 */
#include "engine/scene/Templates.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <map>
#include <set>

namespace tw {
namespace {

std::map<std::string, Templates::Builder, std::less<>>& builders() {
    static std::map<std::string, Templates::Builder, std::less<>> all;
    return all;
}

// Paths already reported as unknown, so that each is logged once however often it is asked for.
std::set<std::string, std::less<>>& missed() {
    static std::set<std::string, std::less<>> names;
    return names;
}

} // namespace

void Templates::add(std::string path, Builder builder) {
    builders()[std::move(path)] = std::move(builder);
}

bool Templates::exists(std::string_view path) {
    return builders().contains(path);
}

std::vector<std::string> Templates::paths() {
    std::vector<std::string> all;
    for (const auto& [path, builder] : builders())
        all.push_back(path);
    return all;
}

Object& Templates::instantiate(std::string_view path, Object* parent) {
    const auto slash = path.rfind('/');
    // "Prefabs/InGame/Pin" gives "Pin"; a path without a slash is the name itself.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    Object& root = Object::create(name, parent);
    // Nothing wakes until the whole copy is built, as when a stored template is copied.
    const bool wasHeld = root.m_held;
    root.m_held = true;
    root.m_activeInHierarchy = false;
    const auto builder = builders().find(path);
    if (builder == builders().end()) {
        if (missed().insert(std::string(path)).second)
            log::missing("template", path);
        root.setActive(false);
    } else {
        try {
            builder->second(root);
        } catch (const std::exception& error) {
            // What the builder made before it threw stays.
            log::exception(fmt::format("building template '{}'", path), error);
        }
    }
    // A root that came held from `create` is part of a larger build, and waking it here would be
    // too early.
    if (!wasHeld)
        root.release();
    return root;
}

} // namespace tw
