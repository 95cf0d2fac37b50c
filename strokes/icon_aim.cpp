// Aiming at an Icon half: its geometric centre, moved to the nearest pixel of its colour.
#include "strokes/icon_aim.h"

#include "game/view.h"
#include "strokes/icon_panel_geometry.h"

namespace vellumio {

// Searches both code tables cell by cell. Each code from 1 to 64 stands in exactly one cell, so
// the first match is the only one: 53 gives row 3, column 3, pink. Code 0, a Starting Point move,
// gives nullopt.
std::optional<IconHalfRef> iconHalfDrawing(int code) {
    for (int row = 0; row < kIconRows; ++row) {
        for (int column = 0; column < kIconColumns; ++column) {
            if (GreenIconCodes[row][column] == code) {
                return IconHalfRef{row, column, true};
            }
            if (PinkIconCodes[row][column] == code) {
                return IconHalfRef{row, column, false};
            }
        }
    }
    return std::nullopt;
}

std::optional<Point> aimAtIconHalf(const CVellumioView& v, int row, int column, bool green) {
    // Must come before the lookups below, which index the tables by row and column unchecked.
    if (row < 0 || row >= kIconRows || column < 0 || column >= kIconColumns) {
        return std::nullopt;
    }
    const Rect icon = v.snapshot().iconPanel.rects[row][column];
    const Rect half = green ? greenHalfRect(icon, row, column) : pinkHalfRect(icon, row, column);
    const Rgb want = green ? kPalette.iconGreen : kPalette.iconPink;
    const Point centre{(half.left + half.right) / 2, (half.top + half.bottom) / 2};
    std::optional<Point> best;
    long long bestDistance = 0;
    // Right and bottom are excluded, so the split line is scanned only for the right or lower
    // half.
    for (int y = half.top; y < half.bottom; ++y) {
        for (int x = half.left; x < half.right; ++x) {
            if (v.surface().pixel(x, y) != want) {
                continue;  // the Icon's line crosses the half
            }
            const long long dx = x - centre.x;
            const long long dy = y - centre.y;
            // Squared distances suffice for comparing. The strict test keeps the earlier pixel on
            // a tie, the upper one, then the left: offsets (3, -4) and (5, 0) both give 25, and
            // (3, -4) stays.
            if (!best || dx * dx + dy * dy < bestDistance) {
                best = Point{x, y};
                bestDistance = dx * dx + dy * dy;
            }
        }
    }
    return best;
}

}  // namespace vellumio
