// The 30 built-in models as constant data: each figure's starting point, its stroke codes in
// drawing order, its box, value, standard time and maximum; expanded into ModelRecords at load.
#pragma once

#include <span>

#include "models/model_state.h"
#include "platform/geometry.h"

namespace vellumio {

// Holds the built-in figures as compile-time tables and declares the functions that turn them into
// records and read those back. Each code list feeds one row of kModelSources, and expandModel
// makes a ModelRecord of a row. The view's painter and facts reader then work from the records:
// they find the box entry first and expect the value and name markers one and two places after it.
// The name marker holds an index into ModelNames, so rows and names must keep the same numbering
// when a model is added or moved.
constexpr int kBuiltInModelCount = 30;

// The start is a point in the model's own frame, not on the surface; painting adds modelOrigin to
// it. With a 300 by 300 area at (0, 0), Garlic's 256 by 258 box has its origin at (22, 21), so its
// start {128, 2} lands on (150, 23).
struct ModelSource {
    Point start;
    Size box;
    int value = 0;
    int standardTime = 0;
    int maxScore = 0;
    // A view, not a copy: the list must outlive the row, as the arrays below do. Its length is the
    // number of strokes, so the lists carry no end mark.
    std::span<const int> codes;
};

namespace model_data {

// In this and the following lists order matters, because a stroke begins where the one before it
// ended: changing or dropping one code shifts the rest of the figure. Codes must also stay below
// BoxMarker (99), since the readers take the first code from there up as the end of the strokes.
inline constexpr int kCodes0[] = {34, 35, 38, 39, 42, 43, 34, 35, 46, 47};
// A repeated code is a separate stroke, not a longer one: the three 57s at the start count as
// three of the 24 strokes.
inline constexpr int kCodes1[] = {57, 57, 57, 63, 63, 57, 57, 63, 63, 63, 64, 64,
                                  64, 58, 58, 58, 57, 63, 64, 64, 64, 58, 58, 58};
// Four groups of eight, each the one before with 2 added to every code, wrapping from 32 back to
// 25: 31, 32, 25, 30 becomes 25, 26, 27, 32.
inline constexpr int kCodes2[] = {31, 32, 25, 30, 29, 26, 31, 32, 25, 26, 27, 32, 31, 28, 25, 26,
                                  27, 28, 29, 26, 25, 30, 27, 28, 29, 30, 31, 28, 27, 32, 29, 30};
inline constexpr int kCodes3[] = {30, 31, 26, 27, 31, 32, 25, 28, 29, 25,
                                  26, 27, 30, 31, 27, 28, 29, 32, 25, 29};
inline constexpr int kCodes4[] = {30, 31, 25, 26, 32, 25, 27, 28, 26, 27, 29, 30, 28, 29, 31, 30,
                                  32, 25, 31, 32, 26, 27, 25, 26, 28, 29, 27, 28, 30, 31, 29, 32};
inline constexpr int kCodes5[] = {11, 12, 13, 14, 28, 29, 30, 31, 32, 25, 26, 27, 19, 20, 21, 22,
                                  26, 27, 28, 29, 30, 31, 32, 25, 15, 16, 9,  10, 32, 25, 26, 27,
                                  28, 29, 30, 31, 23, 24, 17, 18, 30, 31, 32, 25, 26, 27, 28, 29};
// Eight groups of four, each the one before plus 1 within 25..32: 29, 27, 32, 30 is followed by
// 30, 28, 25, 31.
inline constexpr int kCodes6[] = {29, 27, 32, 30, 30, 28, 25, 31, 31, 29, 26, 32, 32, 30, 27, 25,
                                  25, 31, 28, 26, 26, 32, 29, 27, 27, 25, 30, 28, 28, 26, 31, 29};
inline constexpr int kCodes7[] = {60, 60, 60, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 50,
                                  52, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 62, 62, 62,
                                  51, 51, 59, 59, 59, 59, 59, 59, 61, 61, 61, 61, 61, 61, 51, 51};
inline constexpr int kCodes8[] = {18, 19, 52, 41, 44, 49, 49, 49, 49, 49, 49,
                                  49, 45, 48, 55, 22, 23, 56, 56, 56, 56, 56};
inline constexpr int kCodes9[] = {21, 22, 23, 24, 17, 18, 13, 14, 15, 16, 23, 24,
                                  17, 18, 19, 20, 21, 22, 9,  10, 11, 12, 19, 20};
// The runs of equal codes have lengths 1, 1, 2, 2 and so on up to 6, 6, with a third run of 6 to
// finish, 48 strokes in all.
inline constexpr int kCodes10[] = {50, 52, 55, 55, 53, 53, 50, 50, 50, 52, 52, 52, 55, 55, 55, 55,
                                   53, 53, 53, 53, 50, 50, 50, 50, 50, 52, 52, 52, 52, 52, 55, 55,
                                   55, 55, 55, 55, 53, 53, 53, 53, 53, 53, 50, 50, 50, 50, 50, 50};
// Eight groups of three: the first four step up by 2 within 25..32, and the last four, from 31,
// 32, 25 on, step down by 2.
inline constexpr int kCodes11[] = {29, 30, 31, 31, 32, 25, 25, 26, 27, 27, 28, 29,
                                   31, 32, 25, 29, 30, 31, 27, 28, 29, 25, 26, 27};
// With 16 strokes, one miss still scores 88 percent and can earn a time bonus; two misses give 77
// and cannot.
inline constexpr int kCodes12[] = {27, 28, 29, 30, 25, 32, 29, 30, 31, 3, 6, 26, 27, 28, 25, 32};
inline constexpr int kCodes13[] = {29, 30, 31, 1,  8,  31, 32, 25, 7,  6,  25, 26,
                                   27, 5,  4,  27, 28, 29, 29, 31, 25, 27, 3,  2};
inline constexpr int kCodes14[] = {29, 30, 31, 32, 25, 26, 27, 28, 32, 26, 27, 28, 25, 26,
                                   27, 28, 29, 30, 31, 32, 29, 30, 31, 32, 25, 25, 26, 27,
                                   28, 29, 30, 31, 25, 26, 27, 28, 29, 30, 31, 32};
inline constexpr int kCodes15[] = {49, 3,  31, 49, 3,  31, 49, 3, 31, 49, 3, 31, 51, 51, 56, 56, 56,
                                   56, 56, 56, 56, 54, 54, 30, 2, 49, 30, 2, 49, 30, 2,  49, 30, 2};
// After the first twelve codes come four long runs of 9, 12, 9 and 12 strokes.
inline constexpr int kCodes16[] = {57, 50, 57, 50, 57, 50, 57, 57, 50, 50, 57, 57, 51, 51,
                                   51, 51, 51, 51, 51, 51, 51, 56, 56, 56, 56, 56, 56, 56,
                                   56, 56, 56, 56, 56, 54, 54, 54, 54, 54, 54, 54, 54, 54,
                                   49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49};
// One line for each quarter of the figure, all with runs of 5, 1, 3, 1 and 5 strokes, so a change
// to one line usually needs its counterpart in the other three.
inline constexpr int kCodes17[] = {56, 56, 56, 56, 56, 61, 51, 51, 51, 59, 49, 49, 49, 49, 49,
                                   51, 51, 51, 51, 51, 64, 49, 49, 49, 58, 54, 54, 54, 54, 54,
                                   49, 49, 49, 49, 49, 60, 54, 54, 54, 62, 56, 56, 56, 56, 56,
                                   54, 54, 54, 54, 54, 57, 56, 56, 56, 63, 51, 51, 51, 51, 51};
// Four groups of seven, each the one before plus 2 within 25..32, then four single codes that also
// step by 2.
inline constexpr int kCodes18[] = {28, 29, 30, 31, 32, 25, 26, 30, 31, 32, 25, 26, 27, 28, 32, 25,
                                   26, 27, 28, 29, 30, 26, 27, 28, 29, 30, 31, 32, 31, 25, 27, 29};
inline constexpr int kCodes19[] = {
    54, 54, 54, 54, 54, 54, 54, 54, 56, 56, 56, 56, 56, 56, 56, 56, 31, 32, 25, 26, 25, 26, 27,
    28, 56, 56, 56, 56, 56, 56, 56, 56, 54, 54, 54, 54, 54, 54, 54, 54, 1,  2,  3,  4,  3,  4,
    5,  6,  55, 55, 55, 55, 55, 55, 55, 55, 5,  6,  3,  4,  53, 53, 53, 53, 53, 53, 53, 53};
// Eight groups of nine, each the one before plus 1 within 25..32. At 72 strokes this is the
// longest list: the strokes take entries 1..72 and the markers 73..75, far below the scan limit of
// 399. Four misses still leave 89 percent, but five give 87 and lose the bonus.
inline constexpr int kCodes20[] = {
    29, 32, 25, 26, 27, 28, 29, 30, 31, 30, 25, 26, 27, 28, 29, 30, 31, 32, 31, 26, 27, 28, 29, 30,
    31, 32, 25, 32, 27, 28, 29, 30, 31, 32, 25, 26, 25, 28, 29, 30, 31, 32, 25, 26, 27, 26, 29, 30,
    31, 32, 25, 26, 27, 28, 27, 30, 31, 32, 25, 26, 27, 28, 29, 28, 31, 32, 25, 26, 27, 28, 29, 30};
inline constexpr int kCodes21[] = {31, 32, 25, 26, 27, 28, 29, 30, 51, 52, 52, 52, 50, 50, 50,
                                   53, 53, 53, 55, 55, 55, 49, 49, 53, 53, 50, 52, 52, 51, 51,
                                   51, 51, 50, 50, 52, 55, 55, 56, 56, 56, 56, 52, 52, 55, 53,
                                   53, 54, 54, 54, 54, 55, 55, 53, 50, 50, 49, 49};
// Four groups of five: the first two codes step up by 2 within 25..32, while the other three step
// down by 2 within 1..8.
inline constexpr int kCodes22[] = {29, 30, 4, 5, 8, 31, 32, 2, 3, 6,
                                   25, 26, 8, 1, 4, 27, 28, 6, 7, 2};
inline constexpr int kCodes23[] = {25, 26, 27, 28, 31, 32, 25, 26, 27, 30, 31, 32, 25, 26,
                                   29, 30, 31, 32, 27, 28, 29, 30, 31, 26, 27, 28, 29, 30};
// Eight groups of three, whose last codes run from 26 to 32 and then 25.
inline constexpr int kCodes24[] = {51, 49, 26, 50, 53, 27, 49, 54, 28, 53, 55, 29,
                                   54, 56, 30, 55, 52, 31, 56, 51, 32, 52, 50, 25};
inline constexpr int kCodes25[] = {29, 30, 31, 32, 25, 26, 27, 30, 28,
                                   25, 26, 27, 28, 29, 30, 31, 26, 32};
// No code repeats: 33..48 and 57..64 each appear once.
inline constexpr int kCodes26[] = {57, 47, 48, 41, 42, 63, 61, 39, 40, 33, 34, 59,
                                   64, 43, 44, 45, 46, 58, 60, 35, 36, 37, 38, 62};
inline constexpr int kCodes27[] = {25, 43, 26, 17, 18, 52, 56, 56, 56, 51, 49, 49, 49, 49,
                                   49, 49, 49, 49, 49, 54, 56, 56, 56, 55, 23, 24, 27, 46,
                                   28, 38, 56, 56, 56, 56, 39, 34, 49, 49, 49, 49, 35};
inline constexpr int kCodes28[] = {46, 6,  7,  8,  1, 53, 53, 53, 53, 53, 28, 25, 50,
                                   50, 50, 50, 50, 4, 5,  6,  7,  43, 55, 37, 40, 52};
// The second half repeats the first with the two blocks of four in each line swapped.
inline constexpr int kCodes29[] = {4, 3, 2, 1, 8, 7, 6, 5, 27, 28, 25, 26, 31, 32, 29, 30,
                                   8, 7, 6, 5, 4, 3, 2, 1, 31, 32, 29, 30, 27, 28, 25, 26};

}  // namespace model_data

// A missing row would compile and leave a zeroed model at the end; an extra one does not compile.
// The maximum is one and a half times the value in every row, which limits what speed can earn: a
// perfect Garlic in 200 seconds has a ratio of 150 and scores 140 + 70 = 210, exactly its maximum.
// Anything faster only offsets undone clicks.
inline constexpr ModelSource kModelSources[kBuiltInModelCount] = {
    {{19, 19}, {224, 224}, 100, 180, 150, model_data::kCodes0},     // 0 Barrel*
    {{2, 96}, {162, 192}, 110, 180, 165, model_data::kCodes1},      // 1 Double Diamonds
    {{128, 2}, {256, 258}, 140, 300, 210, model_data::kCodes2},     // 2 Garlic
    {{90, 45}, {154, 154}, 120, 210, 180, model_data::kCodes3},     // 3 Drillbit
    {{90, 64}, {218, 218}, 130, 240, 195, model_data::kCodes4},     // 4 Flower
    {{172, 104}, {276, 276}, 130, 240, 195, model_data::kCodes5},   // 5 Rings
    {{192, 102}, {256, 256}, 130, 240, 195, model_data::kCodes6},   // 6 Helm
    {{96, 32}, {288, 192}, 110, 200, 165, model_data::kCodes7},     // 7 Arrow
    {{31, 2}, {142, 226}, 110, 200, 165, model_data::kCodes8},      // 8 Vase
    {{174, 208}, {208, 210}, 120, 210, 180, model_data::kCodes9},   // 9 3 Ellipses
    {{96, 96}, {192, 192}, 100, 200, 150, model_data::kCodes10},    // 10 Spiral*
    {{173, 64}, {192, 192}, 120, 210, 180, model_data::kCodes11},   // 11 Cluster
    {{109, 128}, {173, 130}, 120, 210, 180, model_data::kCodes12},  // 12 Claw
    {{244, 135}, {246, 244}, 120, 210, 180, model_data::kCodes13},  // 13 Cutter
    {{128, 64}, {346, 173}, 130, 240, 195, model_data::kCodes14},   // 14 5 Circles
    {{93, 2}, {202, 186}, 120, 210, 180, model_data::kCodes15},     // 15 Pagoda
    {{2, 144}, {194, 146}, 110, 200, 165, model_data::kCodes16},    // 16 Sales Chart*
    {{112, 112}, {240, 240}, 110, 200, 165, model_data::kCodes17},  // 17 Tire Wrench
    {{154, 109}, {282, 282}, 120, 210, 180, model_data::kCodes18},  // 18 Pansy
    {{192, 192}, {256, 256}, 110, 200, 165, model_data::kCodes19},  // 19 Puzzle*
    {{218, 154}, {308, 308}, 160, 360, 240, model_data::kCodes20},  // 20 9 Circles
    {{80, 16}, {160, 160}, 110, 200, 165, model_data::kCodes21},    // 21 Mine*
    {{147, 64}, {192, 192}, 120, 210, 180, model_data::kCodes22},   // 22 Ninja Crest
    {{45, 2}, {218, 220}, 110, 180, 165, model_data::kCodes23},     // 23 Vine
    {{35, 173}, {224, 224}, 110, 180, 165, model_data::kCodes24},   // 24 Socket
    {{128, 83}, {211, 147}, 120, 210, 180, model_data::kCodes25},   // 25 Chain Link
    {{172, 136}, {308, 308}, 110, 180, 165, model_data::kCodes26},  // 26 Propeller
    {{2, 19}, {252, 312}, 130, 240, 195, model_data::kCodes27},     // 27 Chalice*
    {{90, 308}, {236, 310}, 130, 240, 195, model_data::kCodes28},   // 28 Spade*
    {{128, 64}, {256, 128}, 120, 210, 180, model_data::kCodes29},   // 29 Twins
};

// Same order as the rows above. The view checks an index against kBuiltInModelCount before reading
// here, but not the pointer, so every slot needs a name: a missing one would be null and go into a
// std::string.
inline constexpr const char* ModelNames[kBuiltInModelCount] = {
    "Barrel*", "Double Diamonds", "Garlic",    "Drillbit",   "Flower",       "Rings",
    "Helm",    "Arrow",           "Vase",      "3 Ellipses", "Spiral*",      "Cluster",
    "Claw",    "Cutter",          "5 Circles", "Pagoda",     "Sales Chart*", "Tire Wrench",
    "Pansy",   "Puzzle*",         "9 Circles", "Mine*",      "Ninja Crest",  "Vine",
    "Socket",  "Chain Link",      "Propeller", "Chalice*",   "Spade*",       "Twins"};

// The record of one model: entry 0 the starting point, then the strokes chained by their end
// offsets, then the box, value and name markers.
ModelRecord expandModel(const ModelSource& source, int nameIndex);

// Fills models 0..29 in order, empties the other slots and sets the count.
void loadModelCatalogue(ModelRecord (&records)[kModelSlots], int& modelCount);

// Where a model whose box is box by box sits centred in the area: the point its record's frame
// starts at, an odd pixel to spare going after the model.
Point modelOrigin(const Rect& area, Point box);

// Index of the first entry among 0..399 whose code is BoxMarker, or -1 if there is none.
int findBoxEntry(const ModelRecord& record);

// Entries from 1 upward whose code is below BoxMarker, looking at no entry past 399.
int countModelStrokes(const ModelRecord& record);

}  // namespace vellumio
