// The stroke shapes, the 64 stroke kinds and the Icon geometry, checked as data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include "presentation/layout.h"
#include "strokes/icon_panel_geometry.h"
#include "strokes/stroke_kinds.h"

namespace vellumio {
namespace {

// Checks the stroke tables and the Icon layout as plain data, with no window or game running. The
// checks build on one another: first the stored shapes, then the kinds, which turn a shape through
// a transform into pixels relative to the stroke's start, and last the Icon rectangles that hold
// those strokes. Expected values are literals or follow from another table, so a change to a table
// has to be made here too. Offsets become panel positions only by adding a start point, and y
// grows downwards.
std::vector<Point> kindPixels(int code) {
    std::vector<Point> pixels;
    for (int step = 0; step < kindPointCount(code); ++step) {
        pixels.push_back(kindPixelOffset(code, step));
    }
    return pixels;
}

// One expected record per filled slot. In each row pair1 is the end negated, and reach is the size
// of the end plus one on both axes, even on an axis that does not move: slot 16 ends at (16, 0)
// and reaches (17, 1).
struct ShapeRow {
    std::size_t slot;
    int count;
    Point end, pair1, reach;
    int startHeading, endHeading;
};

TEST(StrokeShapes, MatchTheirRecordsAndInvariants) {
    // The point count is not always the longer axis plus one. Slot 0 spans 45 rows in 46 points,
    // but slot 8 spans 15 rows in 17 points, so the count has to be stated and cannot be worked
    // out from the end.
    const ShapeRow rows[] = {
        {0, 46, {19, -45}, {-19, 45}, {20, 46}, 90, 45},
        {1, 46, {45, -19}, {-45, 19}, {46, 20}, 45, 0},
        {8, 17, {11, -15}, {-11, 15}, {12, 16}, 90, 45},
        {9, 94, {93, -19}, {-93, 19}, {94, 20}, 45, 0},
        {16, 17, {16, 0}, {-16, 0}, {17, 1}, 0, 0},
        {17, 17, {16, 16}, {-16, -16}, {17, 17}, 45, 45},
        {18, 33, {16, 32}, {-16, -32}, {17, 33}, 60, 60},
    };
    std::set<std::size_t> defined;
    for (const ShapeRow& row : rows) {
        SCOPED_TRACE(row.slot);
        defined.insert(row.slot);
        const StrokeShape& s = kStrokeShapes[row.slot];
        // Fatal on purpose of the loop below, which runs up to pointCount: a wrong count ends the
        // test here instead of adding a failure for each point.
        ASSERT_EQ(s.pointCount, row.count);
        EXPECT_EQ(s.end(), row.end);
        EXPECT_EQ(s.farEndShift(), row.pair1);
        EXPECT_EQ(s.reach(), row.reach);
        EXPECT_EQ(s.startHeading, row.startHeading);
        EXPECT_EQ(s.endHeading, row.endHeading);
        EXPECT_EQ(s.point(0), (Point{0, 0}));
        // insert() reports false in its second member when the pair is already there, which is how
        // a pixel visited twice shows up.
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < s.pointCount; ++i) {
            EXPECT_TRUE(seen.insert({s.point(i).x, s.point(i).y}).second) << "repeated point " << i;
            if (i > 0) {
                const Point step = s.point(i) - s.point(i - 1);
                EXPECT_LE(std::abs(step.x), 1) << i;
                EXPECT_LE(std::abs(step.y), 1) << i;
                // Monotone in both axes: a stroke lies inside the box spanned by its two ends.
                EXPECT_GE(step.x * (row.end.x >= 0 ? 1 : -1), 0) << i;
                // An end coordinate of 0 counts as positive. Steps that may not be negative and
                // add up to 0 must each be 0, so the flat shape in slot 16 cannot leave its row
                // and come back.
                EXPECT_GE(step.y * (row.end.y >= 0 ? 1 : -1), 0) << i;
            }
        }
    }
    // Slots without a row above must be empty; filling one means adding its row to the table.
    for (std::size_t slot = 0; slot < kShapeSlotCount; ++slot) {
        if (!defined.count(slot)) {
            EXPECT_EQ(kStrokeShapes[slot].pointCount, 0) << slot;
        }
    }
    // Slot 18 climbs 32 in y while x gains 16, one x for two y. These two points fix how the odd
    // rows round: at y 31 the half of 15.5 is cut to 15, and the last step goes diagonally to (16,
    // 32).
    EXPECT_EQ(kStrokeShapes[18].point(2), (Point{1, 2}));
    EXPECT_EQ(kStrokeShapes[18].point(31), (Point{15, 31}));
}

// The end-offset column of the kinds table, kind 1 first.
constexpr Point kExpectedEndOffsets[kStrokeKindCount] = {
    {19, -45},  {45, -19},  {45, 19},   {19, 45},
    {-19, 45},  {-45, 19},  {-45, -19}, {-19, -45},  // 1..8
    {11, -15},  {93, -19},  {93, 19},   {11, 15},
    {-11, 15},  {-93, 19},  {-93, -19}, {-11, -15},  // 9..16
    {15, 11},   {19, 93},   {-19, 93},  {-15, 11},
    {-15, -11}, {-19, -93}, {19, -93},  {15, -11},  // 17..24
    {19, 45},   {45, 19},   {45, -19},  {19, -45},
    {-19, -45}, {-45, -19}, {-45, 19},  {-19, 45},  // 25..32
    {11, 15},   {93, 19},   {93, -19},  {11, -15},
    {-11, -15}, {-93, -19}, {-93, 19},  {-11, 15},  // 33..40
    {-15, 11},  {-19, 93},  {19, 93},   {15, 11},
    {15, -11},  {19, -93},  {-19, -93}, {-15, -11},  // 41..48
    {16, 0},    {16, 16},   {0, 16},    {-16, 16},
    {16, -16},  {0, -16},   {-16, -16}, {-16, 0},  // 49..56
    {16, -32},  {-16, -32}, {32, -16},  {32, 16},
    {-32, -16}, {-32, 16},  {16, 32},   {-16, 32},  // 57..64
};

TEST(StrokeKinds, EndAndProbeOffsetsFollowFromTheTable) {
    for (int code = 1; code <= kStrokeKindCount; ++code) {
        SCOPED_TRACE(code);
        const Point d = kExpectedEndOffsets[code - 1];
        EXPECT_EQ(kindEndOffset(code), d);
        // front() and back() below need a list that is not empty, so each of the 64 kinds must
        // have at least one point.
        const std::vector<Point> pixels = kindPixels(code);
        EXPECT_EQ(pixels.front(), (Point{0, 0})) << "the first pixel is the start";
        EXPECT_EQ(pixels.back(), d);
        // The probe lies one pixel beyond the end, the shape's reach out along each moving axis.
        // The shape's reach, its axes swapped as the transform swaps them.
        const Point reach = transformed(strokeKind(code).transform, kindShape(code).reach());
        // Size and direction are checked apart, since a transform may flip signs as well as swap
        // axes. Kind 1 ends at (19, -45) and its shape reaches (20, 46), which gives the probe
        // (20, -46). An axis that does not move gets 0 and not the reach of 1: kind 49 probes (17,
        // 0).
        const Point probe = kindProbeOffset(code);
        EXPECT_EQ(std::abs(probe.x), d.x == 0 ? 0 : std::abs(reach.x));
        EXPECT_EQ(std::abs(probe.y), d.y == 0 ? 0 : std::abs(reach.y));
        EXPECT_GE(probe.x * d.x, 0);
        EXPECT_GE(probe.y * d.y, 0);
    }
    EXPECT_EQ(kindProbeOffset(49), (Point{17, 0}));
    EXPECT_EQ(kindProbeOffset(54), (Point{0, -17}));
    EXPECT_EQ(kindProbeOffset(1), (Point{20, -46}));
    // Codes on either side of 1..64 must give neutral answers, a zero offset, not green and
    // partner 0, and not read past the table.
    for (int code : {0, -1, 65, 99}) {
        EXPECT_EQ(kindEndOffset(code), (Point{0, 0})) << code;
        EXPECT_EQ(kindProbeOffset(code), (Point{0, 0})) << code;
        EXPECT_FALSE(isGreenKind(code)) << code;
        EXPECT_EQ(partnerKind(code), 0) << code;
    }
}

TEST(StrokeKinds, EveryGreenKindIsRetracedInReverseByItsRedPartner) {
    std::set<int> partners;
    for (int code = 1; code <= kStrokeKindCount; ++code) {
        const bool green = (code <= 24) || (code >= 49 && code <= 52) || (code >= 57 && code <= 60);
        EXPECT_EQ(isGreenKind(code), green) << code;
        const int partner = partnerKind(code);
        // Pairing works both ways and always joins two colours. That is why the retrace below
        // needs to run for the green kinds only: it covers each red one as a partner.
        EXPECT_EQ(partnerKind(partner), code) << code;
        EXPECT_NE(isGreenKind(partner), isGreenKind(code)) << code;
        partners.insert(partner);
        if (!green) {
            continue;
        }
        // Red partner started at the green end: the same pixels, last first.
        const Point end = kindEndOffset(code);
        // A partner's pixels count from its own start, so they are moved by the green end before
        // comparing. Kind 1 ends at (19, -45) and its partner 32 at (-19, 45), which brings the
        // pen back to the green start.
        std::vector<Point> retraced;
        for (Point p : kindPixels(partner)) {
            retraced.push_back(end + p);
        }
        std::vector<Point> forward = kindPixels(code);
        std::reverse(forward.begin(), forward.end());
        EXPECT_EQ(retraced, forward) << code << " and " << partner;
    }
    EXPECT_EQ(partners.size(), 64u);
}

TEST(StrokeKinds, PixelsOfOneStrokeAreDistinctNeighbours) {
    for (int code = 1; code <= kStrokeKindCount; ++code) {
        const std::vector<Point> pixels = kindPixels(code);
        std::set<std::pair<int, int>> seen;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            EXPECT_TRUE(seen.insert({pixels[i].x, pixels[i].y}).second) << code << " step " << i;
            if (i > 0) {
                EXPECT_LE(std::abs(pixels[i].x - pixels[i - 1].x), 1) << code;
                EXPECT_LE(std::abs(pixels[i].y - pixels[i - 1].y), 1) << code;
            }
        }
    }
}

TEST(StrokeKinds, IconRowsCloseIntoTheirFigures) {
    // {first kind, width, height} of the closed figure the eight kinds of one Icon row make.
    const int figures[][3] = {{1, 128, 128}, {9, 208, 68}, {17, 68, 208}};
    // The first figure runs through (19, -45), (64, -64), (109, -45) and (128, 0), then returns
    // below the axis to (0, 0): x spans 0 to 128 and y -64 to 64. The sizes are distances between
    // the outermost pixels, one less than the pixels counted.
    for (const auto& f : figures) {
        Point pen{0, 0};
        int left = 0, right = 0, top = 0, bottom = 0;
        for (int code = f[0]; code < f[0] + 8; ++code) {
            for (Point p : kindPixels(code)) {
                left = std::min(left, pen.x + p.x);
                right = std::max(right, pen.x + p.x);
                top = std::min(top, pen.y + p.y);
                bottom = std::max(bottom, pen.y + p.y);
            }
            // The next stroke starts on the last pixel of this one, so neighbours share a pixel.
            pen = pen + kindEndOffset(code);
        }
        EXPECT_EQ(pen, (Point{0, 0})) << f[0];
        EXPECT_EQ(right - left, f[1]) << f[0];
        EXPECT_EQ(bottom - top, f[2]) << f[0];
    }
}

constexpr IconPanelValues kWorkedExample{70, 10, -3, 764};

TEST(IconGeometry, WorkedExample) {
    const Rect icon00 = iconRect(0, 0, kWorkedExample);
    EXPECT_EQ(icon00, (Rect{764, 5, 834, 75}));
    // The one-pixel frame comes off each side and the interior is split at y 40. Right and bottom
    // edges are exclusive, so row 40 belongs to the green half alone.
    EXPECT_EQ(greenHalfRect(icon00, 0, 0), (Rect{765, 40, 833, 74}));
    EXPECT_EQ(pinkHalfRect(icon00, 0, 0), (Rect{765, 6, 833, 40}));
    const Point start = iconLineStart(icon00, GreenIconCodes[0][0]);
    EXPECT_EQ(start, (Point{789, 63}));
    EXPECT_EQ(start + kindEndOffset(GreenIconCodes[0][0]), (Point{808, 18}));
    EXPECT_EQ(iconRect(3, 0, kWorkedExample), (Rect{764, 338, 813, 408}));
    EXPECT_EQ(iconRect(3, 7, kWorkedExample), (Rect{1192, 338, 1253, 408}));
    EXPECT_EQ(iconRect(2, 0, kWorkedExample), (Rect{1184, 5, 1254, 42}));

    const IconRects rects = iconPanelRects(kWorkedExample);
    const Rect icon11 = rects[1][1];
    const Point c{(icon11.left + icon11.right) / 2, (icon11.top + icon11.bottom) / 2};
    // The line is centred on the Icon with odd halves rounded away from zero: kind 10 moves by
    // (93, -19), so its start lies 47 left of and 10 below the centre.
    EXPECT_EQ(iconLineStart(icon11, 10), (c + Point{-47, 10}));
    const Rect icon32 = rects[3][2];
    const Point c32{(icon32.left + icon32.right) / 2, (icon32.top + icon32.bottom) / 2};
    EXPECT_EQ(iconLineStart(icon32, 51), (c32 + Point{0, -8}));
}

TEST(IconGeometry, SizesAndWalkOfTheBlocks) {
    const IconRects r = iconPanelRects(kWorkedExample);
    const int a = kWorkedExample.iconSize;
    const int wide[4] = {a - 33, a + 38, a + 38, a - 33};
    for (std::size_t col = 0; col < 8; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(r[0][col].width(), a);
        EXPECT_EQ(r[0][col].height(), a);
        // With a size of 70 the widths run 37, 108, 108, 37 and then the same mirrored, as column
        // 7 - col sits beneath column col.
        EXPECT_EQ(r[1][col].width(), wide[col < 4 ? col : 7 - col]);
        EXPECT_EQ(r[1][col].height(), a);
        EXPECT_EQ(r[2][col].width(), a);
        EXPECT_EQ(r[2][col].height(), wide[col < 4 ? col : 7 - col]);
        EXPECT_EQ(r[3][col].width(), col < 4 ? a - 21 : a - 9);
        EXPECT_EQ(r[3][col].height(), a);
        if (col > 0) {
            // The gap and the row step add up to the spacing: 10 - 3 = 7, so an Icon ending at 813
            // is followed by one starting at 820.
            EXPECT_EQ(r[3][col].left,
                      r[3][col - 1].right + kWorkedExample.iconGap + kWorkedExample.iconRowStep);
        }
    }
    // Upper line left to right, lower line right to left, under one another.
    for (std::size_t col = 0; col < 4; ++col) {
        for (std::size_t row = 0; row < 2; ++row) {
            EXPECT_EQ(r[row][7 - col].left, r[row][col].left);
            EXPECT_EQ(r[row][7 - col].right, r[row][col].right);
            EXPECT_GT(r[row][7 - col].top, r[row][col].bottom);
        }
        EXPECT_EQ(r[2][7 - col].top, r[2][col].top);
        // The third block is the same walk turned on its side: partners share a top edge, and the
        // later column stands to the left.
        EXPECT_GT(r[2][col].left, r[2][7 - col].right);
    }
    // No two Icons overlap.
    for (std::size_t i = 0; i < 32; ++i) {
        // Starting at i + 1 compares each pair once and no Icon with itself. Shared edges count as
        // apart.
        for (std::size_t j = i + 1; j < 32; ++j) {
            const Rect& p = r[i / 8][i % 8];
            const Rect& q = r[j / 8][j % 8];
            const bool apart =
                p.right <= q.left || q.right <= p.left || p.bottom <= q.top || q.bottom <= p.top;
            EXPECT_TRUE(apart) << i << " " << j;
        }
    }
}

TEST(IconGeometry, CodeTablesPairPartnersAndCoverAllKinds) {
    std::set<int> codes;
    for (int row = 0; row < kIconRows; ++row) {
        for (int col = 0; col < kIconColumns; ++col) {
            const int green = GreenIconCodes[row][col];
            const int pink = PinkIconCodes[row][col];
            EXPECT_TRUE(isGreenKind(green)) << row << col;
            EXPECT_EQ(partnerKind(green), pink) << row << col;
            if (row < 3) {
                // Greens count up while pinks count down: row 1, column 2 holds 11 and 38. The
                // last row follows no such formula and is held by the partner check alone.
                EXPECT_EQ(green, 8 * row + col + 1);
                EXPECT_EQ(pink, 32 + 8 * row - col);
            }
            codes.insert(green);
            codes.insert(pink);
        }
    }
    // 64 distinct codes with lowest 1 and highest 64 leave no room for a gap, so each kind sits in
    // exactly one half of one Icon.
    EXPECT_EQ(codes.size(), 64u);
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), 64);
}

// The green half holds the green line's start and the pink half its end; the split runs across
// the line's longer axis; the line stays inside the frame.
TEST(IconGeometry, HalvesHoldTheEndsOfTheLine) {
    const IconRects r = iconPanelRects(kWorkedExample);
    for (int row = 0; const auto& rowRects : r) {
        for (int col = 0; const Rect& icon : rowRects) {
            SCOPED_TRACE(::testing::Message() << "icon " << row << "," << col);
            const int code = GreenIconCodes[row][col];
            const Point start = iconLineStart(icon, code);
            const Point end = start + kindEndOffset(code);
            const Rect green = greenHalfRect(icon, row, col);
            const Rect pink = pinkHalfRect(icon, row, col);
            // Left and top count as inside, right and bottom do not, so a point on the split is in
            // one half only.
            const auto inside = [](const Rect& q, Point p) {
                return q.left <= p.x && p.x < q.right && q.top <= p.y && p.y < q.bottom;
            };
            EXPECT_TRUE(inside(green, start));
            EXPECT_TRUE(inside(pink, end));
            const IconHalf side = kGreenIconHalf[row][col];
            const bool leftRight = side == IconHalf::Left || side == IconHalf::Right;
            const Point d = kindEndOffset(code);
            // A line moving equally far on both axes has no longer one, so either split is
            // accepted for it.
            if (std::abs(d.x) != std::abs(d.y)) {
                EXPECT_EQ(leftRight, std::abs(d.x) > std::abs(d.y));
            }
            // The halves tile the interior inside the frame.
            EXPECT_EQ(green.width() * green.height() + pink.width() * pink.height(),
                      (icon.width() - 2) * (icon.height() - 2));
            for (int step = 0; step < kindPointCount(code); ++step) {
                EXPECT_TRUE(inside(icon.grown(-1, -1), start + kindPixelOffset(code, step)));
            }
            ++col;
        }
        ++row;
    }
    // The axis comparison only tells a left/right split from an upper/lower one; these entries
    // name the exact side.
    EXPECT_EQ(kGreenIconHalf[3][1], IconHalf::Left);
    EXPECT_EQ(kGreenIconHalf[3][3], IconHalf::Upper);
}

}  // namespace
}  // namespace vellumio
