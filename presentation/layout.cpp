// Size classes and region formulas; everything follows from the client size alone.
#include "presentation/layout.h"

#include <algorithm>
#include <cstdint>

#include "strokes/icon_panel_geometry.h"

namespace vellumio {

namespace {

// Turns a client size into the screen layout and picks the area a window plays at. layoutValuesFor
// chooses Icon sizes and font heights, from the table below or by formula, and layoutRectsFor
// places the regions from them. The functions that pick an area run the same selection over
// candidate sizes and compare the Icon sides that come out, so changing a table row can also
// change which area is picked. Nothing is kept between calls.
struct SizeClass {
    int number, minW, maxW, minH;
    int a, g, k, margin, row, instr, title, name, head, prompt, gbody, ghead, abbrev;
};

// Rows sharing a width range stand with the taller minimum first, because the first match wins. At
// 1200x905 class 3 needs 961 rows and is passed over, so class 4, needing 901, is taken; with
// class 6 ahead of them neither could be reached.
constexpr SizeClass kSizeClasses[] = {
    {1, 1000, 1024, 711, 56, 8, 1, 12, 20, 20, 30, 30, 24, 24, 22, 30, 16},
    {2, 1025, 1152, 801, 62, 10, -1, 12, 22, 22, 32, 32, 26, 24, 24, 32, 18},
    {3, 1153, 1280, 961, 70, 11, -3, 14, 24, 24, 36, 36, 30, 30, 26, 32, 22},
    {4, 1153, 1280, 901, 70, 10, -3, 14, 24, 24, 36, 36, 30, 30, 24, 32, 20},
    {5, 1153, 1280, 711, 56, 8, 1, 14, 24, 24, 32, 32, 24, 24, 22, 30, 18},
    {6, 1153, 1280, 671, 54, 8, 2, 14, 24, 24, 32, 32, 24, 24, 22, 30, 18},
    {7, 1281, 1360, 711, 58, 9, 0, 15, 24, 24, 32, 32, 28, 24, 22, 30, 18},
    {8, 1361, 1600, 1141, 82, 14, -4, 18, 28, 26, 48, 48, 32, 32, 32, 40, 28},
    {9, 1361, 1600, 941, 70, 11, -2, 18, 28, 28, 36, 36, 32, 28, 28, 34, 24},
    {10, 1361, 1600, 841, 66, 11, -2, 18, 28, 28, 36, 36, 32, 28, 28, 34, 22},
    {11, 1601, 1680, 1001, 74, 12, -3, 19, 28, 28, 36, 36, 32, 28, 28, 34, 28},
};

}  // namespace

LayoutValues layoutValuesFor(int w, int h) {
    LayoutValues v;
    bool found = false;
    for (const SizeClass& c : kSizeClasses) {
        if (w >= c.minW && w <= c.maxW && h >= c.minH) {
            // Filled by position in the field order of LayoutValues; the values are all ints, so a
            // swapped pair would still compile. The 0 is the panel's left edge, set below for both
            // branches.
            v = {c.number, c.a,    c.g,    c.k,      0,       c.margin, c.row,   c.instr,
                 c.title,  c.name, c.head, c.prompt, c.gbody, c.ghead,  c.abbrev};
            found = true;
            break;
        }
    }
    if (!found) {
        v.m_sizeClass = 12;
        // Adding about half the divisor rounds to nearest: 967 rows give 974 / 15 = 64, and the
        // gap, cut down, is 64 / 7 = 9.
        v.m_iconSize = (h + 7) / 15;
        v.m_iconGap = v.m_iconSize / 7;
        v.m_iconRowStep = 0;
        v.m_guideMargin = w / 85;
        v.m_rowFontHeight = h / 39;
        v.m_instructionFontHeight = h / 39;
        v.m_titleFontHeight = (h + 12) / 24;
        v.m_nameFontHeight = (h + 12) / 24;
        v.m_headingFontHeight = (h + 15) / 30;
        v.m_promptFontHeight = (h + 15) / 30;
        v.m_guideBodyFontHeight = (h + 15) / 30;
        v.m_guideHeadingFontHeight = (h + 12) / 25;
        v.m_abbrevFontHeight = (h + 17) / 35;
    }
    v.m_iconPanelLeft = w - 6 * v.m_iconSize - 8 * v.m_iconGap;
    return v;
}

// With P written out this is W + 2A - G + 7K - 120. Class 1 ends at W - 9; class 12 ends at W - 1
// at height 967, but at W + 1 at 968, where A becomes 65.
int iconPanelRight(const LayoutValues& v) {
    return v.m_iconPanelLeft + 8 * v.m_iconSize + 7 * v.m_iconGap + 7 * v.m_iconRowStep - 120;
}

// Goes down row by row, since a lower height can change the class as well as the Icon size:
// 1920x1080 ends at 967. A height already at or under the minimum comes back unchanged.
int fittingClientHeight(int w, int h) {
    while (h > kMinClientHeight && iconPanelRight(layoutValuesFor(w, h)) > w) {
        --h;
    }
    return h;
}

int iconLinePixelsOutside(const LayoutValues& v) {
    const IconPanelValues panel{v.m_iconSize, v.m_iconGap, v.m_iconRowStep, v.m_iconPanelLeft};
    int outside = 0;
    for (int row = 0; row < kIconRows; ++row) {
        for (int column = 0; column < kIconColumns; ++column) {
            const Rect icon = iconRect(row, column, panel);
            const int code = GreenIconCodes[row][column];
            const Point start = iconLineStart(icon, code);
            for (int step = 0; step < kindPointCount(code); ++step) {
                const Point p = start + kindPixelOffset(code, step);
                // Right and bottom edges are exclusive, so a pixel on them counts as outside.
                if (p.x < icon.left || p.x >= icon.right || p.y < icon.top || p.y >= icon.bottom) {
                    ++outside;
                }
            }
        }
    }
    return outside;
}

std::optional<Size> largestDesignedArea(Size client) {
    std::optional<Size> best;
    int bestSide = 0;
    auto consider = [&](Size area) {
        const LayoutValues v = layoutValuesFor(area.width, area.height);
        const std::int64_t areaPixels = std::int64_t(area.width) * area.height;
        // A full tie keeps the earlier candidate. In a 1400x950 client, 1280x950 and 1400x950 both
        // have side 70, and the larger area wins.
        const bool larger =
            !best || v.m_iconSize > bestSide ||
            (v.m_iconSize == bestSide && areaPixels > std::int64_t(best->width) * best->height);
        if (larger) {
            best = area;
            bestSide = v.m_iconSize;
        }
    };
    // Each width range at its widest within the client and the client's full height: the first
    // class of the range that height reaches is the range's largest.
    for (const SizeClass& c : kSizeClasses) {
        const int w = std::min(client.width, c.maxW);
        // Skips rows that an earlier row of the range hides at this height; they would offer the
        // same area again.
        if (w >= c.minW && client.height >= c.minH &&
            layoutValuesFor(w, client.height).m_sizeClass == c.number) {
            consider({w, client.height});
        }
    }
    // Class 12 at the client's width, as tall as its panel stays inside, where its Icons are
    // large enough for their lines.
    if (client.width >= kMinClientWidth && client.height >= kMinClientHeight) {
        const int h = fittingClientHeight(client.width, client.height);
        const LayoutValues v = layoutValuesFor(client.width, h);
        // A fitted height that lands in a table class is left to the loop above. With K at 0,
        // sides 62 to 64 alone pass both other tests, which means heights 923 to 967.
        if (v.m_sizeClass == 12 && iconPanelRight(v) <= client.width &&
            v.m_iconSize >= kSmallestWholeIconSize) {
            consider({client.width, h});
        }
    }
    return best;
}

Size largestListedArea(Size client) {
    // Fitting areas by Icon side, then area; then the rest by the Icon side they are shown at,
    // then their scale.
    struct Rank {
        bool fits;
        double icon;
        double tie;
        bool operator>(const Rank& o) const {
            if (fits != o.fits) {
                return fits;
            }
            return icon != o.icon ? icon > o.icon : tie > o.tie;
        }
    };
    Size best = kDesignedAreas[0];
    std::optional<Rank> bestRank;
    for (const Size area : kDesignedAreas) {
        const int icon = layoutValuesFor(area.width, area.height).m_iconSize;
        Rank rank{};
        if (area.width <= client.width && area.height <= client.height) {
            rank = {true, double(icon), double(area.width) * area.height};
        } else {
            const double scale =
                std::min(double(client.width) / area.width, double(client.height) / area.height);
            // In 900x600 nothing fits: 1200x905 scales by 0.663 and shows its 70-pixel Icons at
            // 46.4, ahead of 1100x810 at 45.9.
            rank = {false, icon * scale, scale};
        }
        if (!bestRank || rank > *bestRank) {
            best = area;
            bestRank = rank;
        }
    }
    return best;
}

Size fittedRequestedArea(Size requested) {
    return {requested.width, fittingClientHeight(requested.width, requested.height)};
}

Size firstGameArea(std::optional<Size> requested, Size client, Size screenClient) {
    if (requested) {
        return fittedRequestedArea(*requested);
    }
    if (const std::optional<Size> area = largestDesignedArea(client)) {
        return *area;
    }
    if (const std::optional<Size> area = largestDesignedArea(screenClient)) {
        // Its layout at the lowest height it has: the screen's room for windows may count rows a
        // panel takes without saying so (i3's bar), and the window alone on the screen then still
        // shows the game 1:1.
        const int sizeClass = layoutValuesFor(area->width, area->height).m_sizeClass;
        int h = area->height;
        while (h > kMinClientHeight &&
               layoutValuesFor(area->width, h - 1).m_sizeClass == sizeClass) {
            --h;
        }
        // A fixed class keeps its Icon and font sizes down to its minimum height, so 1680x1080
        // becomes 1680x1001. Class 12 keeps its height, because its Icons would shrink with it.
        return sizeClass == 12 ? *area : Size{area->width, h};
    }
    return kSmallestDesignedArea;
}

// The order matters: the model area hangs from the drawing area's right edge, and the Show button
// ends one gap left of the model area.
LayoutRects layoutRectsFor(const LayoutValues& v, int w, int h) {
    const int a = v.m_iconSize;
    const int g = v.m_iconGap;
    const int p = v.m_iconPanelLeft;
    const int top = ((a + g) * 11) / 2 + 15;
    const int half = g / 2;
    const int xr = iconPanelRight(v);
    const int yb = half + 5 * a + 4 * g + 13;
    const int u = xr - p;

    LayoutRects r;
    r.m_drawArea = {5, top, p - (3 * g) / 2, h - 5};
    r.m_instructionRect = {r.m_drawArea.left + g, top + g, r.m_drawArea.right - g, h - 5};
    r.m_strokeLimitRect = {r.m_drawArea.left + 2, top + 2, r.m_drawArea.right - 2, h - 7};
    r.m_modelArea = {r.m_drawArea.right - top - 6 * g, half, r.m_drawArea.right, top - half};
    r.m_modelCaptionRect = {r.m_modelArea.left + 2, r.m_modelArea.bottom - 18, r.m_modelArea.right,
                            r.m_modelArea.bottom - 2};
    r.m_resultsArea = {p, top, xr, h - 5};
    // Each clock takes about two fifths of the panel's width and the switch the rest, rounding
    // included. In class 1 u is 391, giving clocks of 153x34 and a switch of 73x34.
    r.m_clockRects[0] = {p, yb + 2, p - 3 + (2 * u) / 5, top - 2};
    r.m_clockRects[1] = {r.m_clockRects[0].right + 6, yb + 2,
                         r.m_clockRects[0].right + 6 - 3 + (2 * u) / 5, top - 2};
    r.m_switchRect = {r.m_clockRects[1].right + 6, yb + 2, xr, top - 2};
    auto face = [](const Rect& c) {
        return Rect{c.left + 6, c.top + 6, c.right - 4, c.bottom - 4};
    };
    r.m_clockFaceRects[0] = face(r.m_clockRects[0]);
    r.m_clockFaceRects[1] = face(r.m_clockRects[1]);
    r.m_switchFaceRect = face(r.m_switchRect);
    r.m_showTopRect = {5, half, r.m_modelArea.left - g, top / 4 - 4};
    r.m_showButtonRect = {5, top / 4, r.m_modelArea.left - g, (3 * top) / 4 - 4};
    const Rect& b = r.m_showButtonRect;
    // The Show bitmap's dividing line is at column 50 of 180, hence 5/18 of the width. The last
    // section runs to the bottom edge, taking the rows that the division by three leaves over.
    const int s = 5 + (5 * (b.right - 5)) / 18;
    const int t = (b.bottom - b.top) / 3;
    r.m_showSectionRects[0] = {s, b.top, b.right, b.top + t};
    r.m_showSectionRects[1] = {s, b.top + t, b.right, b.top + 2 * t};
    r.m_showSectionRects[2] = {s, b.top + 2 * t, b.right, b.bottom};
    r.m_messageLineRect = {v.m_promptFontHeight / 2, h - 2 - v.m_promptFontHeight, w, h - 2};
    return r;
}

}  // namespace vellumio
