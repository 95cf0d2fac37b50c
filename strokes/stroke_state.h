// The drawing record, the pen and the Icon rectangles.
#pragma once

#include "platform/geometry.h"
#include "strokes/icon_panel_geometry.h"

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
    int m_strokeCodes[kMaxRecords + 1] = {};
    Point m_strokeStarts[kMaxRecords + 1] = {};
    int m_userStrokeCodes[kMaxRecords + 1] = {};
    Point m_userStrokeStarts[kMaxRecords + 1] = {};
    // Strokes of each kind in the record, indexed by stroke code; as long as the record.
    int m_kindCount[kMaxRecords] = {};
    bool m_strokeDrawn = false;
    bool m_strokeAccepted = true;
    int m_previewPainting = 0;
    Point m_penPos;
    Point m_penDelta;
    Point m_startPoint;
    Point m_drawCentre;
    Rect m_drawBox;
};

struct IconPanelState {
    Rect m_iconRects[kIconRows][kIconColumns] = {};
};

}  // namespace vellumio
