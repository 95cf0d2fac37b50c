// The seven stroke shapes and the 64 stroke kinds laid down from them: constant tables that the one
// painter, the Icon panel, the model catalogue and the matcher all read.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/geometry.h"

namespace vellumio {

constexpr int kStrokeKindCount = 64;
constexpr int kShapeSlotCount = 19;
// A shape record holds 300 pairs, the points starting at pair 11.
constexpr int kMaxShapePoints = 289;

// One base point list. Point 0 is (0, 0); consecutive points are 8-neighbours; the last point is
// the shape's end.
struct StrokeShape {
    int pointCount = 0;
    // Nominal headings in whole degrees; carried with the shape, read by nothing.
    int startHeading = 0;
    int endHeading = 0;
    const Point* points = nullptr;

    constexpr Point point(int i) const { return points[i]; }
    constexpr Point end() const { return points[pointCount - 1]; }
    // The shift that takes the pen from the end back to point 0 (pair 1 of the record).
    constexpr Point farEndShift() const { return {-end().x, -end().y}; }
    // abs(E) + 1 in each axis (pair 3 of the record): where the limit probe goes.
    constexpr Point reach() const {
        return {(end().x < 0 ? -end().x : end().x) + 1, (end().y < 0 ? -end().y : end().y) + 1};
    }
};

namespace shape_data {

inline constexpr Point kShape0Points[] = {
    {0, 0},    {0, -1},   {0, -2},   {0, -3},   {0, -4},   {1, -5},   {1, -6},   {1, -7},
    {1, -8},   {1, -9},   {1, -10},  {1, -11},  {1, -12},  {1, -13},  {2, -14},  {2, -15},
    {2, -16},  {3, -17},  {3, -18},  {3, -19},  {4, -20},  {4, -21},  {4, -22},  {4, -23},
    {5, -24},  {5, -25},  {6, -26},  {6, -27},  {7, -28},  {7, -29},  {8, -30},  {8, -31},
    {9, -32},  {9, -33},  {10, -34}, {11, -35}, {11, -36}, {12, -37}, {13, -38}, {14, -39},
    {14, -40}, {15, -41}, {16, -42}, {17, -43}, {18, -44}, {19, -45}};

inline constexpr Point kShape1Points[] = {
    {0, 0},    {1, -1},   {2, -2},   {3, -3},   {4, -4},   {5, -5},   {6, -5},   {7, -6},
    {8, -7},   {9, -8},   {10, -9},  {11, -9},  {12, -10}, {13, -10}, {14, -11}, {15, -11},
    {16, -12}, {17, -12}, {18, -13}, {19, -13}, {20, -14}, {21, -14}, {22, -15}, {23, -15},
    {24, -15}, {25, -15}, {26, -16}, {27, -16}, {28, -16}, {29, -17}, {30, -17}, {31, -17},
    {32, -18}, {33, -18}, {34, -18}, {35, -18}, {36, -18}, {37, -18}, {38, -18}, {39, -18},
    {40, -18}, {41, -19}, {42, -19}, {43, -19}, {44, -19}, {45, -19}};

inline constexpr Point kShape8Points[] = {
    {0, 0},  {0, -1},  {0, -2},  {0, -3},  {1, -4},  {1, -5},  {2, -6},   {2, -7},  {3, -8},
    {4, -9}, {5, -10}, {6, -11}, {7, -12}, {8, -13}, {9, -14}, {10, -14}, {11, -15}};

inline constexpr Point kShape9Points[] = {
    {0, 0},    {1, -1},   {2, -1},   {3, -2},   {4, -2},   {5, -3},   {6, -4},   {7, -4},
    {8, -4},   {9, -5},   {10, -5},  {11, -6},  {12, -6},  {13, -6},  {14, -7},  {15, -7},
    {16, -8},  {17, -8},  {18, -8},  {19, -9},  {20, -9},  {21, -9},  {22, -10}, {23, -10},
    {24, -10}, {25, -11}, {26, -11}, {27, -11}, {28, -11}, {29, -12}, {30, -12}, {31, -12},
    {32, -12}, {33, -13}, {34, -13}, {35, -13}, {36, -13}, {37, -14}, {38, -14}, {39, -14},
    {40, -14}, {41, -14}, {42, -14}, {43, -15}, {44, -15}, {45, -15}, {46, -15}, {47, -15},
    {48, -16}, {49, -16}, {50, -16}, {51, -16}, {52, -16}, {53, -16}, {54, -16}, {55, -17},
    {56, -17}, {57, -17}, {58, -17}, {59, -17}, {60, -17}, {61, -17}, {62, -17}, {63, -17},
    {64, -17}, {65, -18}, {66, -18}, {67, -18}, {68, -18}, {69, -18}, {70, -18}, {71, -18},
    {72, -18}, {73, -18}, {74, -18}, {75, -18}, {76, -18}, {77, -18}, {78, -19}, {79, -19},
    {80, -19}, {81, -19}, {82, -19}, {83, -19}, {84, -19}, {85, -19}, {86, -19}, {87, -19},
    {88, -19}, {89, -19}, {90, -19}, {91, -19}, {92, -19}, {93, -19}};

template <std::size_t N, int XDivisor, int YStep>
constexpr std::array<Point, N> straightLine() {
    std::array<Point, N> line{};
    for (int i = 0; auto& p : line) {
        p = {i / XDivisor, i * YStep};
        ++i;
    }
    return line;
}

inline constexpr std::array<Point, 17> kShape16Points = straightLine<17, 1, 0>();
inline constexpr std::array<Point, 17> kShape17Points = straightLine<17, 1, 1>();
// Two pixels down for each pixel right.
inline constexpr std::array<Point, 33> kShape18Points = straightLine<33, 2, 1>();

}  // namespace shape_data

// Indexed by slot; slots other than 0, 1, 8, 9, 16, 17 and 18 are empty.
inline constexpr std::array<StrokeShape, kShapeSlotCount> kStrokeShapes = [] {
    using namespace shape_data;
    std::array<StrokeShape, kShapeSlotCount> t{};
    t[0] = {46, 90, 45, kShape0Points};
    t[1] = {46, 45, 0, kShape1Points};
    t[8] = {17, 90, 45, kShape8Points};
    t[9] = {94, 45, 0, kShape9Points};
    t[16] = {17, 0, 0, kShape16Points.data()};
    t[17] = {17, 45, 45, kShape17Points.data()};
    t[18] = {33, 60, 60, kShape18Points.data()};
    return t;
}();

// The eight quarter-turn and mirror maps, named by their effect on screen (y downwards).
enum class Transform {
    Identity,                  // (x, y)
    QuarterTurnClockwise,      // (-y, x)
    HalfTurn,                  // (-x, -y)
    QuarterTurnAnticlockwise,  // (y, -x)
    MirrorLeftRight,           // (-x, y)
    MirrorTopBottom,           // (x, -y)
    MirrorDownRightDiagonal,   // (y, x)
    MirrorUpRightDiagonal,     // (-y, -x)
};

constexpr Point transformed(Transform t, Point p) {
    switch (t) {
        case Transform::Identity:
            return p;
        case Transform::QuarterTurnClockwise:
            return {-p.y, p.x};
        case Transform::HalfTurn:
            return {-p.x, -p.y};
        case Transform::QuarterTurnAnticlockwise:
            return {p.y, -p.x};
        case Transform::MirrorLeftRight:
            return {-p.x, p.y};
        case Transform::MirrorTopBottom:
            return {p.x, -p.y};
        case Transform::MirrorDownRightDiagonal:
            return {p.y, p.x};
        case Transform::MirrorUpRightDiagonal:
            return {-p.y, -p.x};
    }
    return p;
}

enum class Traversal { FirstToLast, LastToFirst };
enum class StrokeColour { Green, Red };

struct StrokeKind {
    std::size_t shape = 0;  // slot in kStrokeShapes
    Transform transform = Transform::Identity;
    Traversal traversal = Traversal::FirstToLast;
    StrokeColour colour = StrokeColour::Green;
    // The kind of the other half of the same Icon: same pixels, opposite order.
    int partner = 0;
};

// Indexed by StrokeCode; entry 0 is unused.
inline constexpr std::array<StrokeKind, kStrokeKindCount + 1> kStrokeKinds = [] {
    using T = Transform;
    constexpr Traversal FirstToLast = Traversal::FirstToLast;
    constexpr Traversal LastToFirst = Traversal::LastToFirst;
    constexpr StrokeColour Green = StrokeColour::Green;
    constexpr StrokeColour Red = StrokeColour::Red;
    return std::array<StrokeKind, kStrokeKindCount + 1>{{
        {},
        {0, T::Identity, FirstToLast, Green, 32},                   // 1
        {1, T::Identity, FirstToLast, Green, 31},                   // 2
        {0, T::QuarterTurnClockwise, FirstToLast, Green, 30},       // 3
        {1, T::QuarterTurnClockwise, FirstToLast, Green, 29},       // 4
        {0, T::HalfTurn, FirstToLast, Green, 28},                   // 5
        {1, T::HalfTurn, FirstToLast, Green, 27},                   // 6
        {0, T::QuarterTurnAnticlockwise, FirstToLast, Green, 26},   // 7
        {1, T::QuarterTurnAnticlockwise, FirstToLast, Green, 25},   // 8
        {8, T::Identity, FirstToLast, Green, 40},                   // 9
        {9, T::Identity, FirstToLast, Green, 39},                   // 10
        {9, T::MirrorLeftRight, LastToFirst, Green, 38},            // 11
        {8, T::MirrorLeftRight, LastToFirst, Green, 37},            // 12
        {8, T::HalfTurn, FirstToLast, Green, 36},                   // 13
        {9, T::HalfTurn, FirstToLast, Green, 35},                   // 14
        {9, T::MirrorTopBottom, LastToFirst, Green, 34},            // 15
        {8, T::MirrorTopBottom, LastToFirst, Green, 33},            // 16
        {8, T::QuarterTurnClockwise, FirstToLast, Green, 48},       // 17
        {9, T::QuarterTurnClockwise, FirstToLast, Green, 47},       // 18
        {9, T::MirrorUpRightDiagonal, LastToFirst, Green, 46},      // 19
        {8, T::MirrorUpRightDiagonal, LastToFirst, Green, 45},      // 20
        {8, T::QuarterTurnAnticlockwise, FirstToLast, Green, 44},   // 21
        {9, T::QuarterTurnAnticlockwise, FirstToLast, Green, 43},   // 22
        {9, T::MirrorDownRightDiagonal, LastToFirst, Green, 42},    // 23
        {8, T::MirrorDownRightDiagonal, LastToFirst, Green, 41},    // 24
        {1, T::QuarterTurnAnticlockwise, LastToFirst, Red, 8},      // 25
        {0, T::QuarterTurnAnticlockwise, LastToFirst, Red, 7},      // 26
        {1, T::HalfTurn, LastToFirst, Red, 6},                      // 27
        {0, T::HalfTurn, LastToFirst, Red, 5},                      // 28
        {1, T::QuarterTurnClockwise, LastToFirst, Red, 4},          // 29
        {0, T::QuarterTurnClockwise, LastToFirst, Red, 3},          // 30
        {1, T::Identity, LastToFirst, Red, 2},                      // 31
        {0, T::Identity, LastToFirst, Red, 1},                      // 32
        {8, T::MirrorTopBottom, FirstToLast, Red, 16},              // 33
        {9, T::MirrorTopBottom, FirstToLast, Red, 15},              // 34
        {9, T::HalfTurn, LastToFirst, Red, 14},                     // 35
        {8, T::HalfTurn, LastToFirst, Red, 13},                     // 36
        {8, T::MirrorLeftRight, FirstToLast, Red, 12},              // 37
        {9, T::MirrorLeftRight, FirstToLast, Red, 11},              // 38
        {9, T::Identity, LastToFirst, Red, 10},                     // 39
        {8, T::Identity, LastToFirst, Red, 9},                      // 40
        {8, T::MirrorDownRightDiagonal, FirstToLast, Red, 24},      // 41
        {9, T::MirrorDownRightDiagonal, FirstToLast, Red, 23},      // 42
        {9, T::QuarterTurnAnticlockwise, LastToFirst, Red, 22},     // 43
        {8, T::QuarterTurnAnticlockwise, LastToFirst, Red, 21},     // 44
        {8, T::MirrorUpRightDiagonal, FirstToLast, Red, 20},        // 45
        {9, T::MirrorUpRightDiagonal, FirstToLast, Red, 19},        // 46
        {9, T::QuarterTurnClockwise, LastToFirst, Red, 18},         // 47
        {8, T::QuarterTurnClockwise, LastToFirst, Red, 17},         // 48
        {16, T::Identity, FirstToLast, Green, 56},                  // 49
        {17, T::Identity, FirstToLast, Green, 55},                  // 50
        {16, T::MirrorDownRightDiagonal, FirstToLast, Green, 54},   // 51
        {17, T::MirrorTopBottom, LastToFirst, Green, 53},           // 52
        {17, T::MirrorLeftRight, LastToFirst, Red, 52},             // 53
        {16, T::QuarterTurnAnticlockwise, FirstToLast, Red, 51},    // 54
        {17, T::HalfTurn, FirstToLast, Red, 50},                    // 55
        {16, T::MirrorLeftRight, FirstToLast, Red, 49},             // 56
        {18, T::MirrorTopBottom, FirstToLast, Green, 64},           // 57
        {18, T::HalfTurn, FirstToLast, Green, 63},                  // 58
        {18, T::QuarterTurnAnticlockwise, FirstToLast, Green, 62},  // 59
        {18, T::MirrorDownRightDiagonal, FirstToLast, Green, 61},   // 60
        {18, T::MirrorDownRightDiagonal, LastToFirst, Red, 60},     // 61
        {18, T::QuarterTurnAnticlockwise, LastToFirst, Red, 59},    // 62
        {18, T::HalfTurn, LastToFirst, Red, 58},                    // 63
        {18, T::MirrorTopBottom, LastToFirst, Red, 57},             // 64
    }};
}();

constexpr bool isStrokeCode(int code) {
    return code >= 1 && code <= kStrokeKindCount;
}

// The table entry of a code. Codes are ints wherever the game keeps them (records, models, the
// matcher), 0 meaning none; this is the one place a code becomes a position in the table.
constexpr const StrokeKind& strokeKind(int code) {
    return kStrokeKinds[static_cast<std::size_t>(code)];
}

constexpr const StrokeShape& kindShape(int code) {
    return kStrokeShapes[strokeKind(code).shape];
}

constexpr int kindPointCount(int code) {
    return isStrokeCode(code) ? kindShape(code).pointCount : 0;
}

// T(P_i) for shape point i of the kind's shape.
constexpr Point kindShapePoint(int code, int i) {
    return transformed(strokeKind(code).transform, kindShape(code).point(i));
}

// How far a last-to-first painter moves the pen before its first pixel: T(pair 1).
constexpr Point kindTraversalShift(int code) {
    if (!isStrokeCode(code) || strokeKind(code).traversal == Traversal::FirstToLast) {
        return {0, 0};
    }
    return transformed(strokeKind(code).transform, kindShape(code).farEndShift());
}

// The shape point painted at the given step of the traversal (step 0 is painted first).
constexpr int kindPointIndex(int code, int step) {
    return strokeKind(code).traversal == Traversal::FirstToLast ? step
                                                                : kindPointCount(code) - 1 - step;
}

// Offset from the stroke's start of the pixel painted at the given step.
constexpr Point kindPixelOffset(int code, int step) {
    return kindTraversalShift(code) + kindShapePoint(code, kindPointIndex(code, step));
}

// Where a stroke of this kind ends relative to where it starts; {0, 0} for a non-code.
constexpr Point kindEndOffset(int code) {
    if (!isStrokeCode(code)) {
        return {0, 0};
    }
    return kindPixelOffset(code, kindPointCount(code) - 1);
}

// The end offset pushed one pixel further out along each axis in which it is not zero.
constexpr Point kindProbeOffset(int code) {
    const Point d = kindEndOffset(code);
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    return {d.x + sign(d.x), d.y + sign(d.y)};
}

constexpr bool isGreenKind(int code) {
    return isStrokeCode(code) && strokeKind(code).colour == StrokeColour::Green;
}

constexpr int partnerKind(int code) {
    return isStrokeCode(code) ? strokeKind(code).partner : 0;
}

namespace shape_data {

// Every kind's pixels in the order painted, one table: kind c's are from kKindPixelStart[c] up
// to kKindPixelStart[c + 1].
inline constexpr std::array<int, kStrokeKindCount + 2> kKindPixelStart = [] {
    std::array<int, kStrokeKindCount + 2> start{};
    for (int code = 1; code <= kStrokeKindCount; ++code) {
        start[std::size_t(code + 1)] = start[std::size_t(code)] + kindPointCount(code);
    }
    return start;
}();

inline constexpr auto kKindPixels = [] {
    std::array<Point, std::size_t(kKindPixelStart[kStrokeKindCount + 1])> pixels{};
    for (int code = 1; code <= kStrokeKindCount; ++code) {
        for (int step = 0; step < kindPointCount(code); ++step) {
            pixels[std::size_t(kKindPixelStart[std::size_t(code)] + step)] =
                kindShapePoint(code, kindPointIndex(code, step));
        }
    }
    return pixels;
}();

}  // namespace shape_data

// The kind's pixels in the order the painter sets them, as offsets from the pen once it has moved
// by kindTraversalShift: kindShapePoint(code, kindPointIndex(code, step)) for each step, looked
// up rather than worked out for each pixel. Empty for a non-code.
constexpr std::span<const Point> kindPaintedPoints(int code) {
    if (!isStrokeCode(code)) {
        return {};
    }
    const auto from = std::size_t(shape_data::kKindPixelStart[std::size_t(code)]);
    const auto to = std::size_t(shape_data::kKindPixelStart[std::size_t(code) + 1]);
    return std::span<const Point>(shape_data::kKindPixels).subspan(from, to - from);
}

}  // namespace vellumio
