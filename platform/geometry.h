// Points, rectangles and colours in client-area pixels, shared by the game and the platform layer.
#pragma once

#include <cstdint>

namespace vellumio {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};

// (left, top, right, bottom): a fill covers columns left .. right-1 and rows top .. bottom-1.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    // The game's hit test: strictly inside on all four sides.
    constexpr bool containsStrictly(Point p) const {
        return left < p.x && p.x < right && top < p.y && p.y < bottom;
    }
    constexpr Rect grown(int dx, int dy) const {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }
};

// Colours are stored as the surface stores them: 0xFFRRGGBB.
using Rgb = std::uint32_t;
constexpr Rgb rgb(int r, int g, int b) {
    return 0xFF000000u | (std::uint32_t(r & 0xFF) << 16) | (std::uint32_t(g & 0xFF) << 8) |
           std::uint32_t(b & 0xFF);
}
constexpr int redOf(Rgb c) {
    return int((c >> 16) & 0xFF);
}
constexpr int greenOf(Rgb c) {
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(Rgb c) {
    return int(c & 0xFF);
}
// What a pixel read outside the surface returns; equal to no colour the game paints.
constexpr Rgb kInvalidColour = 0x00FFFFFFu;

}  // namespace vellumio
