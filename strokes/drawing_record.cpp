// The drawing record and the player's drawing's own steps, and the view's drawing operations: the
// player's drawing kept as the list of its clicks, applied live, applied again for a repaint or an
// undo, and the Starting Point that the first click may move.
#include <algorithm>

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

// The box of a drawing that has only its Starting Point at p.
Rect startBox(Point p) {
    return Rect{p.x, p.y, p.x, p.y}.grown(2, 2);
}

// The centre, then right, left, below, above.
constexpr Point kDotPixels[5] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

void PlayerDrawing::reset() {
    m_state.pen.placeAt(m_state.drawCentre);
    m_state.record.clear();
    m_state.drawBox = startBox(m_state.drawCentre);
}

void PlayerDrawing::restartAtCentre() {
    m_state.pen.placeAt(m_state.drawCentre);
    m_state.drawBox = startBox(m_state.drawCentre);
}

void PlayerDrawing::recordMove(Point p) {
    // The record holds at most one move, at index 0.
    DrawingRecord& r = m_state.record;
    if (r.count() > 0 && r.strokeCode(r.count() - 1) == 0) {
        r.dropLast();
    }
    r.writeSlot(0, p);
    r.acceptSlot({p.x, p.y});
}

void PlayerDrawing::placeStart(Point p) {
    m_state.pen.placeAt(p);
    m_state.drawBox = startBox(p);
}

void PlayerDrawing::growBox() {
    const Point e = m_state.pen.position();
    Rect& box = m_state.drawBox;
    box.left = std::min(box.left, e.x);
    box.right = std::max(box.right, e.x);
    box.top = std::min(box.top, e.y);
    box.bottom = std::max(box.bottom, e.y);
}

void PlayerDrawing::dropLast() {
    m_state.record.dropLast();
    if (m_state.record.count() == 0) {
        m_state.strokeDrawn = false;
    }
}

bool CVellumioView::InStartingPointZone(Point p) const {
    const Rect& a = layout().m_drawArea;
    return a.left + 3 < p.x && p.x < a.right - 3 && a.top + 3 < p.y && p.y < a.bottom - 3;
}

void CVellumioView::DrawStartDot() {
    for (Point d : kDotPixels) {
        const Point q = m_drawing.pen().startPoint() + d;
        m_surface.setPixel(q.x, q.y, kPalette.black);
    }
}

void CVellumioView::PlaceStartDot(Point p) {
    // By colour, so that no stroke pixel is cleared or blackened.
    for (Point d : kDotPixels) {
        const Point q = m_drawing.pen().startPoint() + d;
        if (m_surface.pixel(q.x, q.y) == kPalette.black) {
            m_surface.setPixel(q.x, q.y, kPalette.drawArea);
        }
    }
    for (Point d : kDotPixels) {
        const Point q = p + d;
        if (m_surface.pixel(q.x, q.y) == kPalette.drawArea) {
            m_surface.setPixel(q.x, q.y, kPalette.black);
        }
    }
}

void CVellumioView::ResetDrawing() {
    m_drawing.reset();
}

void CVellumioView::ClearKindCounts() {
    m_drawing.clearKindCounts();
}

ClickOutcome CVellumioView::RecordClick(Point p) {
    const DrawingRecord& record = m_drawing.record();
    if (record.full()) {
        m_session.setMessage("Too many strokes. See instructions.");
        return ClickOutcome::ClickLimitReached;
    }
    if (const int code = HitIconHalf(p); code != 0) {
        if (record.kindCount(code) >= kMaxLikeStrokes) {
            m_session.setMessage("Too many like strokes. See instructions.");
            return ClickOutcome::ClickLimitReached;
        }
        PaintStroke(code);
        if (!m_drawing.strokeAccepted()) {
            return ClickOutcome::ClickHandled;
        }
        m_drawing.acceptClick({p.x, p.y});
        return ClickOutcome::ClickHandled;
    }
    if (InStartingPointZone(p) && !m_drawing.strokeDrawn()) {
        PlaceStartDot(p);
        m_drawing.recordMove(p);
        m_drawing.placeStart(p);
        return ClickOutcome::ClickHandled;
    }
    return ClickOutcome::NotADrawingClick;
}

void CVellumioView::ApplyClick(Point p) {
    if (const int code = HitIconHalf(p); code != 0) {
        // Its record slot write lands in the scratch entry after the records.
        PaintStroke(code);
        m_drawing.countKind(code);
        return;
    }
    if (InStartingPointZone(p)) {
        PlaceStartDot(p);
        m_drawing.placeStart(p);
    }
}

void CVellumioView::ReplayDrawing() {
    m_drawing.penToCentre();
    DrawStartDot();
    ClearKindCounts();
    const DrawingRecord& record = m_drawing.record();
    for (int i = 0; i < record.count(); ++i) {
        ApplyClick({record.click(i).x, record.click(i).y});
    }
}

void CVellumioView::UndoLastClick() {
    const DrawingRecord& record = m_drawing.record();
    if (record.count() <= 0) {
        return;
    }
    m_surface.fillRect(m_drawing.box().grown(2, 2), kPalette.drawArea);
    m_drawing.restartAtCentre();
    DrawStartDot();
    ClearKindCounts();
    m_session.countUndo();
    for (int i = 0; i < record.count() - 1; ++i) {
        ApplyClick({record.click(i).x, record.click(i).y});
    }
    PaintModeInstructions();
    m_drawing.dropLast();
}

}  // namespace vellumio
