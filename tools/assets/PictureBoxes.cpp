#include "PictureBoxes.h"

#include <algorithm>
#include <vector>

namespace tw::assets {

PixelRect visibleBox(const Picture& picture) {
    int left = picture.width(), top = picture.height(), right = 0, bottom = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.at(x, y).a != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (right <= left)
        return {};
    return {left, top, right - left, bottom - top};
}

PixelRect opaqueBox(const Picture& picture) {
    // Row by row, each column's run of opaque pixels ending on the row is a bar of a histogram; the largest rectangle
    // under the histogram, found with a stack of rising bars, is the largest ending on the row.
    const int width = picture.width();
    std::vector<int> heights(static_cast<std::size_t>(width) + 1, 0);
    std::vector<int> rising;
    PixelRect best;
    long bestArea = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < width; ++x)
            heights[x] = picture.at(x, y).a == 255 ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            // The sentinel bar of height 0 past the last column empties the stack.
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int height = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long area = static_cast<long>(height) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y - height + 1, x - left, height};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

} // namespace tw::assets
