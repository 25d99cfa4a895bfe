#include "PictureBoxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw::assets {
namespace {

/// A picture given row by row from the top: '#' opaque, '+' half transparent, anything else transparent.
Picture picture(const std::vector<std::string>& rows) {
    Picture made(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[0].size()); ++x)
            made.at(x, y).a = rows[y][x] == '#' ? 255 : rows[y][x] == '+' ? 128 : 0;
    return made;
}

TEST(PictureBoxesTest, TheVisibleBoxTrimsTransparencyAndTheOpaqueBoxIsTheLargestOpaqueRectangle) {
    struct Case {
        std::vector<std::string> rows;
        PixelRect visible, opaque;
    };
    const Case cases[] = {
        {{"....", "....", "...."}, {}, {}},
        {{"####", "####"}, {0, 0, 4, 2}, {0, 0, 4, 2}},
        {{"......", ".####+", ".####.", "......"}, {1, 1, 5, 2}, {1, 1, 4, 2}},
        // A tall thin run against a wider, shorter block: the larger area wins, not the first or the widest.
        {{"#.....", "#.###.", "#.###.", "#....."}, {0, 0, 5, 4}, {2, 1, 3, 2}},
        {{"+++", "+#+", "+++"}, {0, 0, 3, 3}, {1, 1, 1, 1}},
        {{"##..", "##..", "..##", "..++"}, {0, 0, 4, 4}, {0, 0, 2, 2}},
        {{"++", "++"}, {0, 0, 2, 2}, {}},
    };
    for (const Case& c : cases) {
        const Picture shown = picture(c.rows);
        EXPECT_EQ(visibleBox(shown), c.visible) << c.rows[0];
        EXPECT_EQ(opaqueBox(shown), c.opaque) << c.rows[0];
    }
}

} // namespace
} // namespace tw::assets
