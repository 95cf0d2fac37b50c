// The drawing record: the player's drawing kept as the list of its clicks, applied live, applied
// again for a repaint or an undo, and the Starting Point that the first click may move.
#include "game/view.h"

namespace vellumio {

namespace {

// The centre, then right, left, below, above.
constexpr Point kDotPixels[5] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

bool CVellumioView::InStartingPointZone(Point p) const {
    const Rect& a = m_drawArea;
    return a.left + 3 < p.x && p.x < a.right - 3 && a.top + 3 < p.y && p.y < a.bottom - 3;
}

void CVellumioView::DrawStartDot() {
    for (Point d : kDotPixels) {
        m_surface.setPixel(m_startPoint.x + d.x, m_startPoint.y + d.y, kPalette.black);
    }
}

void CVellumioView::PlaceStartDot(Point p) {
    // By colour, so that no stroke pixel is cleared or blackened.
    for (Point d : kDotPixels) {
        const Point q = m_startPoint + d;
        if (m_surface.pixel(q.x, q.y) == kPalette.black) {
            m_surface.setPixel(q.x, q.y, m_drawAreaColour);
        }
    }
    for (Point d : kDotPixels) {
        const Point q = p + d;
        if (m_surface.pixel(q.x, q.y) == m_drawAreaColour) {
            m_surface.setPixel(q.x, q.y, kPalette.black);
        }
    }
}

void CVellumioView::ResetDrawing() {
    m_previewPainting = 0;
    m_penDelta = {0, 0};
    m_drawCentre = {(m_drawArea.left + m_drawArea.right) / 2,
                    (m_drawArea.top + m_drawArea.bottom) / 2};
    m_startPoint = m_drawCentre;
    m_penPos = m_startPoint;
    m_strokeCodes[0] = 0;
    m_strokeStarts[0] = m_penPos;
    m_clickCount = 0;
    m_drawBox = Rect{m_penPos.x, m_penPos.y, m_penPos.x, m_penPos.y}.grown(2, 2);
}

void CVellumioView::ClearKindCounts() {
    for (int& count : m_kindCount) {
        count = 0;
    }
}

ClickOutcome CVellumioView::RecordClick(Point p) {
    if (m_clickCount >= kMaxRecords) {
        m_message = "Too many strokes. See instructions.";
        return ClickOutcome::ClickLimitReached;
    }
    if (const int code = HitIconHalf(p); code != 0) {
        if (m_kindCount[code] >= kMaxLikeStrokes) {
            m_message = "Too many like strokes. See instructions.";
            return ClickOutcome::ClickLimitReached;
        }
        PaintStroke(code);
        if (!m_strokeAccepted) {
            return ClickOutcome::ClickHandled;
        }
        m_clicks[m_clickCount] = {p.x, p.y};
        ++m_clickCount;
        ++m_kindCount[code];
        return ClickOutcome::ClickHandled;
    }
    if (InStartingPointZone(p) && !m_strokeDrawn) {
        PlaceStartDot(p);
        // A second move replaces the first: the record holds at most one, at index 0.
        if (m_clickCount > 0 && m_strokeCodes[m_clickCount - 1] == 0) {
            --m_clickCount;
        }
        const int n = m_clickCount;
        m_clicks[n] = {p.x, p.y};
        m_strokeCodes[n] = 0;
        m_strokeStarts[n] = p;
        m_userStrokeCodes[n] = 0;
        m_userStrokeStarts[n] = p;
        m_clickCount = n + 1;
        m_penDelta = {0, 0};
        m_penPos = m_startPoint = p;
        m_drawBox = Rect{p.x, p.y, p.x, p.y}.grown(2, 2);
        return ClickOutcome::ClickHandled;
    }
    return ClickOutcome::NotADrawingClick;
}

void CVellumioView::ApplyClick(Point p) {
    if (const int code = HitIconHalf(p); code != 0) {
        // Its record slot write lands in the scratch entry at m_clickCount.
        PaintStroke(code);
        ++m_kindCount[code];
        return;
    }
    if (InStartingPointZone(p)) {
        PlaceStartDot(p);
        m_penDelta = {0, 0};
        m_penPos = m_startPoint = p;
        m_drawBox = Rect{p.x, p.y, p.x, p.y}.grown(2, 2);
    }
}

void CVellumioView::ReplayDrawing() {
    m_penDelta = {0, 0};
    m_startPoint = m_drawCentre;
    m_penPos = m_startPoint;
    DrawStartDot();
    ClearKindCounts();
    for (int i = 0; i < m_clickCount; ++i) {
        ApplyClick({m_clicks[i].x, m_clicks[i].y});
    }
}

void CVellumioView::UndoLastClick() {
    if (m_clickCount <= 0) {
        return;
    }
    m_surface.fillRect(m_drawBox.grown(2, 2), m_drawAreaBrush);
    m_penDelta = {0, 0};
    m_startPoint = m_drawCentre;
    m_penPos = m_startPoint;
    DrawStartDot();
    m_drawBox = Rect{m_drawCentre.x, m_drawCentre.y, m_drawCentre.x, m_drawCentre.y}.grown(2, 2);
    ClearKindCounts();
    ++m_backspaceCount;
    for (int i = 0; i < m_clickCount - 1; ++i) {
        ApplyClick({m_clicks[i].x, m_clicks[i].y});
    }
    PaintModeInstructions();
    --m_clickCount;
    if (m_clickCount == 0) {
        m_strokeDrawn = false;
    }
}

}  // namespace vellumio
