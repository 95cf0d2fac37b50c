// Aiming at an Icon half by its colour.
#include "strokes/icon_aim.h"

namespace vellumio {

std::optional<Point> aimAtIconHalf(const Surface& surface, const Rect& icon, Rgb halfColour) {
    long long sumX = 0;
    long long sumY = 0;
    long long count = 0;
    for (int y = icon.top + 1; y < icon.bottom; ++y) {
        for (int x = icon.left + 1; x < icon.right; ++x) {
            if (surface.pixel(x, y) == halfColour) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    // The centroid of the half's pixels is its centre; the line may run through it.
    const long long cx = sumX / count;
    const long long cy = sumY / count;
    Point best{};
    long long bestDistance = -1;
    for (int y = icon.top + 1; y < icon.bottom; ++y) {
        for (int x = icon.left + 1; x < icon.right; ++x) {
            if (surface.pixel(x, y) == halfColour) {
                const long long d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    best = {x, y};
                }
            }
        }
    }
    return best;
}

}  // namespace vellumio
