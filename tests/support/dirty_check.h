// Whether the rectangles a surface reported as written cover every pixel that changed between two
// images, and how much larger than the change they are.
#pragma once

#include "platform/pixel_image.h"

#include "platform/surface.h"

namespace vellumio::testing {

struct DirtyCheck {
    int changedPixels = 0;
    int uncoveredPixels = 0;  // changed, and in none of the rectangles
    Rect changedBox;          // the bounding box of the changed pixels (empty when none)
    long long reportedArea = 0;
    long long changedBoxArea() const {
        return static_cast<long long>(changedBox.width()) * changedBox.height();
    }
};

DirtyCheck checkDirty(const PixelImage& before, const PixelImage& after, const DirtyRects& dirty);

}  // namespace vellumio::testing
