// The one painter of all 64 stroke kinds, drawing only: it reads and writes nothing but the
// surface and the pen it is given, so the Icon panel and the model area paint with it freely.
#pragma once

#include "platform/surface.h"
#include "strokes/stroke_pen.h"

namespace vellumio {

// Paints the stroke of kind code from the pen, moves the pen to its end and the Starting Point
// dot with it. A code outside the kinds paints nothing.
void drawStroke(Surface& surface, StrokePen& pen, int code);

}  // namespace vellumio
