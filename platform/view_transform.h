// Where the game area sits in a window of any size: each game pixel on a square of whole device
// pixels, centred, where it fits; scaled down with its aspect kept where it does not. Presses map
// back through the same transform.
#pragma once

#include <optional>

#include "platform/geometry.h"

namespace vellumio {

class ViewTransform {
public:
    // The game area of gameSize shown in a window (or widget) of windowSize in device pixels,
    // each game pixel on a square of at most largestSide device pixels a side (the integer part of
    // the display's device pixel ratio), or fewer where the window is smaller. An empty window
    // shows nothing.
    ViewTransform(Size gameSize, Size windowSize, int largestSide = 1);

    // The window rectangle the game area is drawn into; the rest of the window is bands.
    const Rect& shown() const { return m_shown; }
    // The side of the square of device pixels each game pixel is shown on; 0 where the game is
    // scaled down to fit.
    int pixelSide() const { return m_side; }
    // Whether the game area is shown 1:1 (it fits the window).
    bool oneToOne() const { return m_side == 1; }

    // The game pixel under a window position, or nothing in the bands. Positions are fractional
    // on scaled displays; a game pixel covers the half-open span of window positions over it.
    std::optional<Point> toGame(double x, double y) const;
    // The smallest window rectangle covering the game rectangle r (for partial updates).
    Rect toWindow(const Rect& r) const;

private:
    Size m_game;
    Rect m_shown;
    int m_side = 0;
};

}  // namespace vellumio
