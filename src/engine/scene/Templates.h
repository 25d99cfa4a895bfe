#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Object;

/// Object templates: builder functions registered under a resource path ("Prefabs/InGame/Pin").
class Templates {
public:
    /// Fills in `root` (already named after the path's last part): components, children, fields. Nothing of it wakes
    /// while this runs. A template whose builder leaves the root inactive is an inactive template.
    using Builder = std::function<void(Object& root)>;

    static void add(std::string path, Builder builder);
    static bool exists(std::string_view path);
    static std::vector<std::string> paths();
    /// A new copy under `parent` (null: the root of the active scene). The copy of an active template is created
    /// and enabled at once. An unknown path is logged and gives an empty inactive placeholder, never null.
    static Object& instantiate(std::string_view path, Object* parent = nullptr);
};

} // namespace tw
