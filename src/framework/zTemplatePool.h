#pragma once

#include "engine/scene/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// Reusable copies of one object template: an inactive copy is reused before a new one is made, the first made
/// first. Copies are never destroyed by the pool; whoever deactivates one hands it back.
class zTemplatePool {
public:
    /// A path that holds no template pools the empty template.
    zTemplatePool(Object* parent, std::string_view path);

    /// An inactive copy at local (x, y) with no rotation; a reused one keeps its scale and takes `name`, a new one
    /// keeps the template's name. The caller places, scales and activates it.
    Object& newTemplate(float x, float y, std::optional<std::string_view> name = std::nullopt);
    /// Deactivates every copy, the last made first.
    void allHide();
    int getCount() const { return static_cast<int>(m_listTemplate.size()); }
    const std::string& templatePath() const { return m_templateObj; }

private:
    Handle<Object> m_parent;
    std::vector<Handle<Object>> m_listTemplate;
    std::string m_templateObj;
};

/// Pools by template id below one resource folder.
class zTemplatePoolDB {
public:
    zTemplatePoolDB(Object* parent, std::string path) : m_parent(parent), m_path(std::move(path)) {}
    Object& newTemplate(std::string_view id, float x, float y, std::optional<std::string_view> name = std::nullopt);
    void allHide();

private:
    Object* m_parent;
    std::map<std::string, std::unique_ptr<zTemplatePool>, std::less<>> m_dicTemplateDB;
    std::string m_path;
};

/// Fresh copies of the templates of one folder, all destroyed at once by `AllDestroy` (the ropes, rails and help
/// markers of a stage).
class zTemplates {
public:
    zTemplates(std::string dir, Object* group) : m_sDir(std::move(dir)), m_tfGroup(group) {}

    /// The template path of that name, or the folder's "empty" template; the answer is cached.
    const std::string& getSprite(std::string_view name);
    /// An inactive copy at world (x, y) with no rotation, under `parent` or else the group.
    Object& NewTemplate(Object* parent, std::string_view name, float x, float y);
    Object& NewTemplate(std::string_view name, float x, float y) { return NewTemplate(nullptr, name, x, y); }
    /// Destroys every copy still there, the last made first, at the end of the frame.
    void AllDestroy();
    std::size_t count() const { return m_listTemplates.size(); }

private:
    std::map<std::string, std::string, std::less<>> m_dicTemplates;
    std::string m_sDir;
    std::vector<Handle<Object>> m_listTemplates;
    Handle<Object> m_tfGroup;
};

} // namespace tw
