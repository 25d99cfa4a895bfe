#include "engine/anim/SkeletonData.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

namespace tw::testing {
namespace {

// The figures the game ships: each must read, and every picture it hangs on a slot must be in the atlases.
TEST(FigureContentTest, EveryShippedFigureReadsAndNamesOnlyPicturesThatExist) {
    for (const std::string& name : Resources::list("figures")) {
        if (!name.ends_with(".figure"))
            continue;
        const auto figure = SkeletonData::load("figures/" + name);
        ASSERT_TRUE(figure) << name << " does not read; the log says where";
        for (const Skin& skin : figure->skins())
            skin.forEach([&](int slot, const RegionAttachment& region) {
                EXPECT_TRUE(Sprite::exists(region.sprite))
                    << name << ": skin " << skin.name << ", slot " << figure->slots()[slot].name << ", attachment "
                    << region.name << " shows \"" << region.sprite << "\", which no atlas holds";
            });
    }
}

} // namespace
} // namespace tw::testing
