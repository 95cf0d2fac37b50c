// Where a player would press to pick an Icon half: the half-coloured pixel nearest the centre of
// the half. Used by the driver's `icon` command, the tests and the tools that play automatically.
#pragma once

#include <optional>

#include "platform/geometry.h"

namespace vellumio {

class CVellumioView;

// One half of one Icon.
struct IconHalfRef {
    int row = 0;
    int column = 0;
    bool green = true;
};

// The Icon half whose click draws this stroke code; nullopt for a code no Icon draws.
std::optional<IconHalfRef> iconHalfDrawing(int code);

// The pixel is found by its colour on the screen, as the game itself recognises the half; nullopt
// when no pixel of the half shows its colour (the Icon panel is not on the screen).
std::optional<Point> aimAtIconHalf(const CVellumioView& view, int row, int column, bool green);

}  // namespace vellumio
