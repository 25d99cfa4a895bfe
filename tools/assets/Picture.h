#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::assets {

/// Pixels with straight alpha, top row first.
class Picture {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    Picture(int width, int height);
    static Picture fromPng(std::string_view png);
    std::string toPng() const;

    int width() const { return m_width; }
    int height() const { return m_height; }

    Pixel& at(int x, int y) { return m_pixels[(static_cast<size_t>(y) * m_width) + x]; }
    const Pixel& at(int x, int y) const { return m_pixels[(static_cast<size_t>(y) * m_width) + x]; }

    /// Copies `source` to (left, top) and repeats its edge pixels `border` times around it, so that filtering
    /// never reaches a neighbour.
    void place(const Picture& source, int left, int top, int border);

private:
    int m_width;
    int m_height;
    std::vector<Pixel> m_pixels;
};

} // namespace tw::assets
