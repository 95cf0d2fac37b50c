// The player's drawing record and pen, and the Icon rectangles.
#pragma once

#include "platform/geometry.h"
#include "strokes/stroke_pen.h"

namespace vellumio {

constexpr int kMaxRecords = 400;
constexpr int kMaxLikeStrokes = 36;

enum class ClickOutcome { ClickHandled, NotADrawingClick, ClickLimitReached };

struct ClickRecord {
    int x = 0;
    int y = 0;
};

struct DrawingRecordState {
    int m_clickCount = 0;
    // 401 entries: index m_clickCount is scratch written by refused and replayed strokes.
    ClickRecord m_clicks[kMaxRecords + 1] = {};
    int m_userStrokeCodes[kMaxRecords + 1] = {};
    Point m_userStrokeStarts[kMaxRecords + 1] = {};
    // Strokes of each kind in the record, indexed by stroke code; as long as the record.
    int m_kindCount[kMaxRecords] = {};
    int m_strokeDrawn = 0;
    int m_strokeAccepted = 1;
    // The player's pen; the Icon panel and the model area paint with pens of their own.
    StrokePen m_pen;
    Point m_drawCentre;
    Rect m_drawBox;
};

struct IconPanelState {
    Rect m_iconRects[4][8] = {};
};

}  // namespace vellumio
