// Where a player would press to pick an Icon half: the half-coloured pixel nearest the centre of
// the half. Used by the driver's `icon` command, the tests and the tools that play automatically.
#pragma once

#include <optional>

#include "platform/geometry.h"
#include "platform/surface.h"

namespace vellumio {

// The half is found by its colour on the surface, as the game itself finds it; nullopt when no
// pixel of that colour lies inside the Icon.
std::optional<Point> aimAtIconHalf(const Surface& surface, const Rect& icon, Rgb halfColour);

}  // namespace vellumio
