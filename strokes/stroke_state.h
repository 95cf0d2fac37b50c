// The player's drawing record and pen, and the Icon rectangles.
#pragma once

#include "platform/geometry.h"
#include "strokes/drawing_record.h"
#include "strokes/icon_panel_geometry.h"
#include "strokes/stroke_pen.h"

namespace vellumio {

enum class ClickOutcome { ClickHandled, NotADrawingClick, ClickLimitReached };

struct DrawingRecordState {
    DrawingRecord m_record;
    bool m_strokeDrawn = false;
    bool m_strokeAccepted = true;
    // The player's pen; the Icon panel and the model area paint with pens of their own.
    StrokePen m_pen;
    Point m_drawCentre;
    Rect m_drawBox;
};

struct IconPanelState {
    Rect m_iconRects[kIconRows][kIconColumns] = {};
};

}  // namespace vellumio
