// The drawing record: the player's drawing kept as the list of its clicks, applied live, applied
// again for a repaint or an undo, and the Starting Point that the first click may move.
#include "game/view.h"

namespace vellumio {

void DrawingRecord::writeSlot(int code, Point start) {
    m_codes[m_count] = code;
    m_starts[m_count] = start;
}

void DrawingRecord::acceptSlot(ClickRecord c) {
    m_clicks[m_count] = c;
    if (m_codes[m_count] != 0) {
        ++m_kindCount[m_codes[m_count]];
    }
    ++m_count;
}

void DrawingRecord::dropLast() {
    if (m_count > 0) {
        --m_count;
    }
}

void DrawingRecord::clearKindCounts() {
    for (int& n : m_kindCount) {
        n = 0;
    }
}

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
        m_surface.setPixel(m_pen.startPoint().x + d.x, m_pen.startPoint().y + d.y, kPalette.black);
    }
}

void CVellumioView::PlaceStartDot(Point p) {
    // By colour, so that no stroke pixel is cleared or blackened.
    for (Point d : kDotPixels) {
        const Point q = m_pen.startPoint() + d;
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
    m_drawCentre = {(m_drawArea.left + m_drawArea.right) / 2,
                    (m_drawArea.top + m_drawArea.bottom) / 2};
    m_pen.placeAt(m_drawCentre);
    m_record.clear();
    m_drawBox = Rect{m_drawCentre.x, m_drawCentre.y, m_drawCentre.x, m_drawCentre.y}.grown(2, 2);
}

void CVellumioView::ClearKindCounts() {
    m_record.clearKindCounts();
}

ClickOutcome CVellumioView::RecordClick(Point p) {
    if (m_record.full()) {
        m_session.setMessage("Too many strokes. See instructions.");
        return ClickOutcome::ClickLimitReached;
    }
    if (const int code = HitIconHalf(p); code != 0) {
        if (m_record.kindCount(code) >= kMaxLikeStrokes) {
            m_session.setMessage("Too many like strokes. See instructions.");
            return ClickOutcome::ClickLimitReached;
        }
        PaintStroke(code);
        if (!m_strokeAccepted) {
            return ClickOutcome::ClickHandled;
        }
        m_record.acceptSlot({p.x, p.y});
        return ClickOutcome::ClickHandled;
    }
    if (InStartingPointZone(p) && !m_strokeDrawn) {
        PlaceStartDot(p);
        // A second move replaces the first: the record holds at most one, at index 0.
        if (m_record.count() > 0 && m_record.strokeCode(m_record.count() - 1) == 0) {
            m_record.dropLast();
        }
        m_record.writeSlot(0, p);
        m_record.acceptSlot({p.x, p.y});
        m_pen.placeAt(p);
        m_drawBox = Rect{p.x, p.y, p.x, p.y}.grown(2, 2);
        return ClickOutcome::ClickHandled;
    }
    return ClickOutcome::NotADrawingClick;
}

void CVellumioView::ApplyClick(Point p) {
    if (const int code = HitIconHalf(p); code != 0) {
        // Its record slot write lands in the scratch entry after the records.
        PaintStroke(code);
        m_record.countKind(code);
        return;
    }
    if (InStartingPointZone(p)) {
        PlaceStartDot(p);
        m_pen.placeAt(p);
        m_drawBox = Rect{p.x, p.y, p.x, p.y}.grown(2, 2);
    }
}

void CVellumioView::ReplayDrawing() {
    m_pen.placeAt(m_drawCentre);
    DrawStartDot();
    ClearKindCounts();
    for (int i = 0; i < m_record.count(); ++i) {
        ApplyClick({m_record.click(i).x, m_record.click(i).y});
    }
}

void CVellumioView::UndoLastClick() {
    if (m_record.count() <= 0) {
        return;
    }
    m_surface.fillRect(m_drawBox.grown(2, 2), m_drawAreaBrush);
    m_pen.placeAt(m_drawCentre);
    DrawStartDot();
    m_drawBox = Rect{m_drawCentre.x, m_drawCentre.y, m_drawCentre.x, m_drawCentre.y}.grown(2, 2);
    ClearKindCounts();
    m_session.countUndo();
    for (int i = 0; i < m_record.count() - 1; ++i) {
        ApplyClick({m_record.click(i).x, m_record.click(i).y});
    }
    PaintModeInstructions();
    m_record.dropLast();
    if (m_record.count() == 0) {
        m_strokeDrawn = false;
    }
}

}  // namespace vellumio
