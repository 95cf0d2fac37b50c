// Where the game area sits in a window of any size: 1:1 and centred where it fits, scaled down
// with its aspect kept where it does not. Presses map back through the same transform.
#pragma once

#include <optional>

#include "platform/geometry.h"

namespace vellumio {

class ViewTransform {
public:
    // The game area of gameSize shown in a window (or widget) of windowSize, both in logical
    // pixels. An empty window shows nothing.
    ViewTransform(Size gameSize, Size windowSize);

    // The window rectangle the game area is drawn into; the rest of the window is bands.
    const Rect& shown() const { return m_shown; }
    // Whether the game area is shown 1:1 (it fits the window).
    bool oneToOne() const { return m_shown.width() == m_game.width; }

    // The game pixel under a window position, or nothing in the bands. Positions are fractional
    // on scaled displays; a game pixel covers the half-open span of window positions over it.
    std::optional<Point> toGame(double x, double y) const;
    // The smallest window rectangle covering the game rectangle r (for partial updates).
    Rect toWindow(const Rect& r) const;

private:
    Size m_game;
    Rect m_shown;
};

}  // namespace vellumio
