#pragma once

#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class zDBSpr;
class zSpriteAtlas;

/// A layer of sprite objects under one object of its own, drawn in the order they were placed.
class zLayer {
public:
    zLayer(Object& parent, std::string_view name);

    void addAtlas(std::shared_ptr<const zSpriteAtlas> atlas);
    /// Reuses the last hidden sprite object of the layer, else makes one; places, shows and orders it.
    Object& newSprite(std::string_view name, float x, float y);
    void setSprite(Object& obj, std::string_view name);
    void repos();
    int getCount() const { return static_cast<int>(m_listObject.size()); }
    Object* gameObject() const { return m_gameObject.get(); }

private:
    Handle<Object> m_parentObject;
    Handle<Object> m_gameObject;
    std::vector<Handle<Object>> m_listObject;
    int m_nOrderNo = 0;
    zDBSpr* m_lnkDBSpr;
};

} // namespace tw
