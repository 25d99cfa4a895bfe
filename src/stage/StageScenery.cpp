#include "stage/StageScenery.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "stage/props/PropTemplates.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace tw {
namespace {

constexpr std::string_view kPicturePrefix = "deco_";
/// Over the rooms' pattern (-90), under the walls, the bodies and the figures.
constexpr int kSceneryOrder = -80;

} // namespace

void registerSceneryTemplates() {
    for (const std::string& picture : Sprite::names()) {
        if (!picture.starts_with(kPicturePrefix))
            continue;
        const std::string path =
            fmt::format("{}/deco/{}", kInGameTemplates, std::string_view(picture).substr(kPicturePrefix.size()));
        if (Templates::exists(path))
            continue;
        // The picture sits on a child, so that the stage's colour and sorting order for bodies leave it alone.
        Templates::add(path, [picture](Object& root) {
            Object& look = Object::create("look", &root);
            look.add<SpriteRenderer>(Sprite::find(picture), SortingLayer::Background, kSceneryOrder);
        });
    }
}

} // namespace tw
