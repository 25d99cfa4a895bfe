#include "framework/zTemplatePool.h"

#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "framework/G.h"

namespace tw {
namespace {

/// A copy at a world position with no rotation, under `parent` with that position kept.
Object& copyAt(const std::string& path, Object* parent, float x, float y) {
    // A new copy wakes once as it is built, before its caller places and activates it. What it draws from the random
    // source then is given back, so that a stage lays out the same whether its pools had to make copies or had them.
    const std::mt19937_64 drawn = Random::engine();
    Object& copy = Templates::instantiate(path);
    Random::engine() = drawn;
    copy.transform().setPosition({x, y});
    copy.transform().setRotation(0);
    if (parent)
        copy.setParent(parent, true);
    return copy;
}

} // namespace

zTemplatePool::zTemplatePool(Object* parent, std::string_view path)
    : m_parent(parent), m_templateObj(Templates::exists(path) ? std::string(path) : std::string(G::kEmptyTemplate)) {}

Object& zTemplatePool::newTemplate(float x, float y, std::optional<std::string_view> name) {
    // The first made is reused first: a stage laid out again from copies it made before puts each one where it stood
    // the first time, so its copies stand in the group, and are updated, in the order it asked for them, as new ones
    // would. The lists gathered from the group, such as the coins the hero walks to, then come out the same each play.
    for (auto it = m_listTemplate.begin(); it != m_listTemplate.end(); ++it) {
        Object* copy = it->get();
        if (!copy || copy->activeSelf() || copy->isDestroying())
            continue;
        if (name)
            copy->setName(*name);
        copy->transform().setLocalPosition({x, y});
        copy->transform().setLocalRotation(0);
        return *copy;
    }
    Object& copy = copyAt(m_templateObj, m_parent.get(), x, y);
    m_listTemplate.push_back(&copy);
    copy.setActive(false);
    return copy;
}

void zTemplatePool::allHide() {
    for (auto it = m_listTemplate.rbegin(); it != m_listTemplate.rend(); ++it)
        if (Object* copy = it->get())
            copy->setActive(false);
}

Object& zTemplatePoolDB::newTemplate(std::string_view id, float x, float y, std::optional<std::string_view> name) {
    auto found = m_dicTemplateDB.find(id);
    if (found == m_dicTemplateDB.end())
        found = m_dicTemplateDB
                    .emplace(std::string(id), std::make_unique<zTemplatePool>(m_parent, m_path + "/" + std::string(id)))
                    .first;
    return found->second->newTemplate(x, y, name);
}

void zTemplatePoolDB::allHide() {
    for (auto& [_, pool] : m_dicTemplateDB)
        pool->allHide();
}

const std::string& zTemplates::getSprite(std::string_view name) {
    auto found = m_dicTemplates.find(name);
    if (found == m_dicTemplates.end()) {
        std::string path = m_sDir + "/" + std::string(name);
        if (!Templates::exists(path))
            path = m_sDir + "/empty";
        found = m_dicTemplates.emplace(std::string(name), std::move(path)).first;
    }
    return found->second;
}

Object& zTemplates::NewTemplate(Object* parent, std::string_view name, float x, float y) {
    Object& copy = copyAt(getSprite(name), parent ? parent : m_tfGroup.get(), x, y);
    copy.setActive(false);
    m_listTemplates.push_back(&copy);
    return copy;
}

void zTemplates::AllDestroy() {
    for (auto it = m_listTemplates.rbegin(); it != m_listTemplates.rend(); ++it)
        if (Object* copy = it->get())
            copy->destroy();
    m_listTemplates.clear();
}

} // namespace tw
