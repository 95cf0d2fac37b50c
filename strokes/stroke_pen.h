// The pen: where the next stroke starts, and the Starting Point whose dot it leaves behind.
// Each painter holds its own: the player's drawing, the Icon panel and the model area.
#pragma once

#include "platform/geometry.h"

namespace vellumio {

class StrokePen {
public:
    StrokePen() = default;
    explicit StrokePen(Point at) : m_position(at), m_startPoint(at) {}

    Point position() const { return m_position; }
    // Where the dot stands; the pen's position between strokes.
    Point startPoint() const { return m_startPoint; }

    // Puts the pen and its Starting Point at p.
    void placeAt(Point p) { m_position = m_startPoint = p; }
    // Moves the pen alone: its Starting Point follows only when a stroke ends.
    void moveTo(Point p) { m_position = p; }
    // The end of a stroke that ran by delta from the pen: the Starting Point comes along.
    void endStroke(Point delta) { placeAt(m_position + delta); }

private:
    Point m_position;
    Point m_startPoint;
};

}  // namespace vellumio
