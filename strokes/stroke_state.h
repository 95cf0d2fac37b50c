// The player's drawing: its record of clicks, its pen, whether a stroke was drawn and whether the
// last was accepted, the draw area's centre and the drawing's box; and the Icon panel's
// rectangles. Only their own operations change them; the view's stroke and layout operations call
// them.
#pragma once

#include "platform/geometry.h"
#include "strokes/drawing_record.h"
#include "strokes/icon_panel_geometry.h"
#include "strokes/stroke_pen.h"

namespace vellumio {

enum class ClickOutcome { ClickHandled, NotADrawingClick, ClickLimitReached };

// The player's drawing as it stands, for reading.
struct DrawingSnapshot {
    DrawingRecord record;
    // A stroke was drawn or refused since the drawing began: the Starting Point no longer moves.
    bool strokeDrawn = false;
    // The limit check's verdict on the last stroke.
    bool strokeAccepted = true;
    // The player's pen; the Icon panel and the model area paint with pens of their own.
    StrokePen pen;
    // The draw area's centre, where the pen starts.
    Point drawCentre;
    // Around every pixel drawn, and the Starting Point: what undo clears.
    Rect drawBox;
};

class PlayerDrawing {
public:
    const DrawingSnapshot& snapshot() const { return m_state; }
    const DrawingRecord& record() const { return m_state.record; }
    const StrokePen& pen() const { return m_state.pen; }
    bool strokeDrawn() const { return m_state.strokeDrawn; }
    bool strokeAccepted() const { return m_state.strokeAccepted; }
    Rect box() const { return m_state.drawBox; }

    // The draw area's centre, known from the layout.
    void centreOn(Point centre) { m_state.drawCentre = centre; }
    // A new drawing at the draw area's centre: no records, the pen there and the box around it.
    void reset();
    // The pen back at the centre, its Starting Point with it; the box is left as it is.
    void penToCentre() { m_state.pen.placeAt(m_state.drawCentre); }
    // The pen back at the centre and the box around the centre alone: undo, before the records
    // but the last are applied again.
    void restartAtCentre();

    // The slot of the stroke being made, started from the pen.
    void writeSlot(int code) { m_state.record.writeSlot(code, m_state.pen.position()); }
    // The slot made a record of the click c.
    void acceptClick(ClickRecord c) { m_state.record.acceptSlot(c); }
    // A Starting Point move recorded at p; a second move replaces the first.
    void recordMove(Point p);
    // The pen and its Starting Point at p, the box around p alone.
    void placeStart(Point p);
    void markStrokeDrawn() { m_state.strokeDrawn = true; }
    // The Starting Point may move again.
    void clearStrokeDrawn() { m_state.strokeDrawn = false; }
    void setStrokeAccepted(bool accepted) { m_state.strokeAccepted = accepted; }
    // The stroke ended where the painter left the pen.
    void endStroke(const StrokePen& pen) { m_state.pen = pen; }
    // The box grown to the pen: a stroke's end suffices, every shape is monotone in both axes.
    void growBox();
    // Undo: the last record forgotten; with none left, the Starting Point may move again.
    void dropLast();
    void clearKindCounts() { m_state.record.clearKindCounts(); }
    // A replayed stroke counted with its kind again.
    void countKind(int code) { m_state.record.countKind(code); }

private:
    friend struct DrawingAccess;  // tests and the soak's checks set a drawing on purpose

    DrawingSnapshot m_state;
};

// The Icon panel's rectangles as the layout made them, for reading.
struct IconPanelSnapshot {
    Rect rects[kIconRows][kIconColumns] = {};
};

// The 32 Icon rectangles, by icon row and column: made by the layout, before the Play Screen is
// first shown, and read by the panel's painter, its hit test and where a player aims.
class IconPanel {
public:
    const IconPanelSnapshot& snapshot() const { return m_state; }
    const Rect& rect(int row, int column) const { return m_state.rects[row][column]; }

    // The rectangles that follow from the layout's Icon size, gap, row step and panel left.
    void layOut(const IconPanelValues& values);

private:
    IconPanelSnapshot m_state;
};

}  // namespace vellumio
