// The comparison behind DirtyCheck: every pixel of the two images, against the rectangles.
#include "tests/support/dirty_check.h"

#include <algorithm>

namespace vellumio::testing {

// Scans the after image row by row and builds the count, the bounding box and the uncovered count
// in that one pass. Overlapping rectangles each add their full area to reportedArea, so it can
// exceed the area they cover together.
DirtyCheck checkDirty(const PixelImage& before, const PixelImage& after, const DirtyRects& dirty) {
    DirtyCheck c;
    for (const Rect& r : dirty) {
        c.reportedArea += static_cast<long long>(r.width()) * r.height();
    }
    if (before.size() != after.size()) {
        // A new image: every pixel counts as changed.
        c.changedPixels = after.width() * after.height();
        c.changedBox = {0, 0, after.width(), after.height()};
    }
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            // The size test comes first and short-circuits, so pixels are compared only between
            // images of equal size.
            const bool changed =
                before.size() != after.size() || before.pixel(x, y) != after.pixel(x, y);
            if (!changed) {
                continue;
            }
            const bool covered = std::any_of(dirty.begin(), dirty.end(), [&](const Rect& r) {
                // Right and bottom are exclusive: left 10 and right 12 cover columns 10 and 11.
                return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
            });
            c.uncoveredPixels += covered ? 0 : 1;
            if (before.size() != after.size()) {
                continue;
            }
            // The first changed pixel starts the box, as the default one would pull in the origin.
            // Changes at (7,2) and (3,5) give {7,2,8,3}, then {3,2,8,6}: area 20 for two pixels.
            if (c.changedPixels++ == 0) {
                c.changedBox = {x, y, x + 1, y + 1};
            } else {
                c.changedBox = {std::min(c.changedBox.left, x), std::min(c.changedBox.top, y),
                                std::max(c.changedBox.right, x + 1),
                                std::max(c.changedBox.bottom, y + 1)};
            }
        }
    }
    return c;
}

}  // namespace vellumio::testing
