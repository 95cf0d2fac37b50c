// Where the 32 Icons lie, how each is split into its green and pink half, which StrokeCode each
// half gives, and where each Icon's line starts so that it sits centred.
#pragma once

#include <array>

#include "platform/geometry.h"
#include "strokes/stroke_kinds.h"

namespace vellumio {

constexpr int kIconRows = 4;
constexpr int kIconColumns = 8;

enum class IconHalf { Left, Right, Upper, Lower };

// The StrokeCode of each Icon's green and pink half, by icon row and column.
inline constexpr int GreenIconCodes[kIconRows][kIconColumns] = {
    {1, 2, 3, 4, 5, 6, 7, 8},
    {9, 10, 11, 12, 13, 14, 15, 16},
    {17, 18, 19, 20, 21, 22, 23, 24},
    {49, 50, 51, 52, 57, 58, 59, 60},
};
inline constexpr int PinkIconCodes[kIconRows][kIconColumns] = {
    {32, 31, 30, 29, 28, 27, 26, 25},
    {40, 39, 38, 37, 36, 35, 34, 33},
    {48, 47, 46, 45, 44, 43, 42, 41},
    {56, 55, 54, 53, 64, 63, 62, 61},
};
// The side of each Icon that holds the start of its green line.
inline constexpr IconHalf kGreenIconHalf[kIconRows][kIconColumns] = {
    {IconHalf::Lower, IconHalf::Left, IconHalf::Left, IconHalf::Upper, IconHalf::Upper,
     IconHalf::Right, IconHalf::Right, IconHalf::Lower},
    {IconHalf::Lower, IconHalf::Left, IconHalf::Left, IconHalf::Upper, IconHalf::Upper,
     IconHalf::Right, IconHalf::Right, IconHalf::Lower},
    {IconHalf::Left, IconHalf::Upper, IconHalf::Upper, IconHalf::Right, IconHalf::Right,
     IconHalf::Lower, IconHalf::Lower, IconHalf::Left},
    {IconHalf::Left, IconHalf::Left, IconHalf::Upper, IconHalf::Upper, IconHalf::Lower,
     IconHalf::Lower, IconHalf::Left, IconHalf::Left},
};

// The four layout values the Icon rectangles follow from.
struct IconPanelValues {
    int iconSize = 0;       // A
    int iconGap = 0;        // G
    int iconRowStep = 0;    // K, may be negative
    int iconPanelLeft = 0;  // P
};

namespace icon_data {

// One edge as base + a A + g G + k K + c, the base being P for left and right, G / 2 for top and
// bottom.
struct EdgeTerms {
    int a = 0;
    int g = 0;
    int k = 0;
    int c = 0;
};
struct IconRectTerms {
    EdgeTerms left, top, right, bottom;
};

// Rows 0 and 1 are blocks of two lines walked clockwise, row 2 two columns at the right, row 3 one
// line of eight below.
inline constexpr IconRectTerms kIconRectTerms[kIconRows * kIconColumns] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}},          // (0, 0)
    {{1, 1, 0, 3}, {0, 0, 0, 0}, {2, 1, 0, 3}, {1, 0, 0, 0}},          // (0, 1)
    {{2, 2, 0, 7}, {0, 0, 0, 0}, {3, 2, 0, 7}, {1, 0, 0, 0}},          // (0, 2)
    {{3, 3, 0, 11}, {0, 0, 0, 0}, {4, 3, 0, 11}, {1, 0, 0, 0}},        // (0, 3)
    {{3, 3, 0, 11}, {1, 1, 0, 5}, {4, 3, 0, 11}, {2, 1, 0, 5}},        // (0, 4)
    {{2, 2, 0, 7}, {1, 1, 0, 5}, {3, 2, 0, 7}, {2, 1, 0, 5}},          // (0, 5)
    {{1, 1, 0, 3}, {1, 1, 0, 5}, {2, 1, 0, 3}, {2, 1, 0, 5}},          // (0, 6)
    {{0, 0, 0, 0}, {1, 1, 0, 5}, {1, 0, 0, 0}, {2, 1, 0, 5}},          // (0, 7)
    {{0, 0, 0, 0}, {2, 2, 0, 10}, {1, 0, 0, -33}, {3, 2, 0, 10}},      // (1, 0)
    {{1, 1, 0, -33}, {2, 2, 0, 10}, {2, 1, 0, 5}, {3, 2, 0, 10}},      // (1, 1)
    {{2, 2, 0, 5}, {2, 2, 0, 10}, {3, 2, 0, 43}, {3, 2, 0, 10}},       // (1, 2)
    {{3, 3, 0, 43}, {2, 2, 0, 10}, {4, 3, 0, 10}, {3, 2, 0, 10}},      // (1, 3)
    {{3, 3, 0, 43}, {3, 3, 0, 10}, {4, 3, 0, 10}, {4, 3, 0, 10}},      // (1, 4)
    {{2, 2, 0, 5}, {3, 3, 0, 10}, {3, 2, 0, 43}, {4, 3, 0, 10}},       // (1, 5)
    {{1, 1, 0, -33}, {3, 3, 0, 10}, {2, 1, 0, 5}, {4, 3, 0, 10}},      // (1, 6)
    {{0, 0, 0, 0}, {3, 3, 0, 10}, {1, 0, 0, -33}, {4, 3, 0, 10}},      // (1, 7)
    {{5, 6, 0, 10}, {0, 0, 0, 0}, {6, 6, 0, 10}, {1, 0, 0, -33}},      // (2, 0)
    {{5, 6, 0, 10}, {1, 1, 0, -33}, {6, 6, 0, 10}, {2, 1, 0, 5}},      // (2, 1)
    {{5, 6, 0, 10}, {2, 2, 0, 5}, {6, 6, 0, 10}, {3, 2, 0, 43}},       // (2, 2)
    {{5, 6, 0, 10}, {3, 3, 0, 43}, {6, 6, 0, 10}, {4, 3, 0, 10}},      // (2, 3)
    {{4, 5, 0, 10}, {3, 3, 0, 43}, {5, 5, 0, 10}, {4, 3, 0, 10}},      // (2, 4)
    {{4, 5, 0, 10}, {2, 2, 0, 5}, {5, 5, 0, 10}, {3, 2, 0, 43}},       // (2, 5)
    {{4, 5, 0, 10}, {1, 1, 0, -33}, {5, 5, 0, 10}, {2, 1, 0, 5}},      // (2, 6)
    {{4, 5, 0, 10}, {0, 0, 0, 0}, {5, 5, 0, 10}, {1, 0, 0, -33}},      // (2, 7)
    {{0, 0, 0, 0}, {4, 4, 0, 13}, {1, 0, 0, -21}, {5, 4, 0, 13}},      // (3, 0)
    {{1, 1, 1, -21}, {4, 4, 0, 13}, {2, 1, 1, -42}, {5, 4, 0, 13}},    // (3, 1)
    {{2, 2, 2, -42}, {4, 4, 0, 13}, {3, 2, 2, -63}, {5, 4, 0, 13}},    // (3, 2)
    {{3, 3, 3, -63}, {4, 4, 0, 13}, {4, 3, 3, -84}, {5, 4, 0, 13}},    // (3, 3)
    {{4, 4, 4, -84}, {4, 4, 0, 13}, {5, 4, 4, -93}, {5, 4, 0, 13}},    // (3, 4)
    {{5, 5, 5, -93}, {4, 4, 0, 13}, {6, 5, 5, -102}, {5, 4, 0, 13}},   // (3, 5)
    {{6, 6, 6, -102}, {4, 4, 0, 13}, {7, 6, 6, -111}, {5, 4, 0, 13}},  // (3, 6)
    {{7, 7, 7, -111}, {4, 4, 0, 13}, {8, 7, 7, -120}, {5, 4, 0, 13}},  // (3, 7)
};

constexpr int edge(const EdgeTerms& t, int base, const IconPanelValues& v) {
    return base + t.a * v.iconSize + t.g * v.iconGap + t.k * v.iconRowStep + t.c;
}

}  // namespace icon_data

constexpr Rect iconRect(int row, int column, const IconPanelValues& v) {
    const icon_data::IconRectTerms& t = icon_data::kIconRectTerms[row * kIconColumns + column];
    const int h = v.iconGap / 2;
    const int p = v.iconPanelLeft;
    return {icon_data::edge(t.left, p, v), icon_data::edge(t.top, h, v),
            icon_data::edge(t.right, p, v), icon_data::edge(t.bottom, h, v)};
}

using IconRects = std::array<std::array<Rect, kIconColumns>, kIconRows>;

constexpr IconRects iconPanelRects(const IconPanelValues& v) {
    IconRects rects{};
    for (int row = 0; auto& rowRects : rects) {
        for (int column = 0; auto& rect : rowRects) {
            rect = iconRect(row, column++, v);
        }
        ++row;
    }
    return rects;
}

constexpr IconHalf oppositeHalf(IconHalf half) {
    switch (half) {
        case IconHalf::Left:
            return IconHalf::Right;
        case IconHalf::Right:
            return IconHalf::Left;
        case IconHalf::Upper:
            return IconHalf::Lower;
        case IconHalf::Lower:
            return IconHalf::Upper;
    }
    return half;
}

// A half inside the one-pixel frame; the split line is the centre column or row, which belongs to
// the right or lower half.
constexpr Rect iconHalfRect(const Rect& icon, IconHalf half) {
    const int mx = (icon.left + icon.right) / 2;
    const int my = (icon.top + icon.bottom) / 2;
    switch (half) {
        case IconHalf::Left:
            return {icon.left + 1, icon.top + 1, mx, icon.bottom - 1};
        case IconHalf::Right:
            return {mx, icon.top + 1, icon.right - 1, icon.bottom - 1};
        case IconHalf::Upper:
            return {icon.left + 1, icon.top + 1, icon.right - 1, my};
        case IconHalf::Lower:
            return {icon.left + 1, my, icon.right - 1, icon.bottom - 1};
    }
    return icon;
}

constexpr Rect greenHalfRect(const Rect& icon, int row, int column) {
    return iconHalfRect(icon, kGreenIconHalf[row][column]);
}
constexpr Rect pinkHalfRect(const Rect& icon, int row, int column) {
    return iconHalfRect(icon, oppositeHalf(kGreenIconHalf[row][column]));
}

// Start of the Icon's green line: the centre less half the probe offset, so that the line is
// centred to within a pixel.
constexpr Point iconLineStart(const Rect& icon, int greenCode) {
    const Point probe = kindProbeOffset(greenCode);
    return {(icon.left + icon.right) / 2 - probe.x / 2, (icon.top + icon.bottom) / 2 - probe.y / 2};
}

}  // namespace vellumio
