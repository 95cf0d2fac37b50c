// The one painter of all 64 stroke kinds, and the player's stroke around it: the limit probe, the
// drawing's bounding box and the record slot of the stroke.
#include "strokes/stroke_painter.h"

#include <algorithm>

#include "game/view.h"
#include "presentation/palette.h"
#include "strokes/stroke_kinds.h"

namespace vellumio {

namespace {

// Right, left, below, above: the four pixels that make the dot around its centre.
constexpr Point kDotNeighbours[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The dot leaves the old Starting Point for the pen's new one. Decided by colour, so a stroke
// pixel next to the dot is neither cleared nor blackened; the centre pixel is never touched, it
// holds the stroke's last pixel.
void moveStartingPointDot(Surface& surface, StrokePen& pen, Point delta) {
    for (Point n : kDotNeighbours) {
        const Point p = pen.startPoint() + n;
        if (surface.pixel(p.x, p.y) == kPalette.black) {
            surface.setPixel(p.x, p.y, kPalette.drawArea);
        }
    }
    pen.endStroke(delta);
    for (Point n : kDotNeighbours) {
        const Point p = pen.startPoint() + n;
        if (surface.pixel(p.x, p.y) == kPalette.drawArea) {
            surface.setPixel(p.x, p.y, kPalette.black);
        }
    }
}

}  // namespace

void drawStroke(Surface& surface, StrokePen& pen, int code) {
    // Empty for a code outside the kinds.
    const std::span<const Point> points = kindPaintedPoints(code);
    if (points.empty()) {
        return;
    }
    const Rgb colour = isGreenKind(code) ? kPalette.greenStroke : kPalette.redStroke;
    // A last-to-first kind starts from the far end of its shape, so its first pixel is still the
    // pen position the stroke started from.
    pen.moveTo(pen.position() + kindTraversalShift(code));
    const Point at = pen.position();
    // Every shape is monotone in both axes: its end points give its box.
    const Point first = at + points.front();
    const Point last = at + points.back();
    PixelRun run(surface, {std::min(first.x, last.x), std::min(first.y, last.y),
                           std::max(first.x, last.x) + 1, std::max(first.y, last.y) + 1});
    for (const Point offset : points) {
        run.set(at.x + offset.x, at.y + offset.y, colour);
    }
    moveStartingPointDot(surface, pen, points.back());
}

void CVellumioView::PaintStroke(int code) {
    if (!isStrokeCode(code)) {
        RecordStroke(0);
        return;
    }
    // Before the limit check: a refused stroke locks the Starting Point too.
    m_drawing.markStrokeDrawn();
    RecordStroke(code);
    const Point probe = m_drawing.pen().position() + kindProbeOffset(code);
    if (CheckStrokeEnd(probe.x, probe.y)) {
        return;
    }
    // The painter moves a copy of the player's pen; the drawing takes it where the stroke ended.
    StrokePen pen = m_drawing.pen();
    drawStroke(m_surface, pen, code);
    m_drawing.endStroke(pen);
    GrowDrawBox();
}

bool CVellumioView::CheckStrokeEnd(int x, int y) {
    m_drawing.setStrokeAccepted(true);
    const Rect& r = layout().m_strokeLimitRect;
    if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) {
        return false;
    }
    PlaySoundCueAndWait(SoundCue::Buzz);
    m_drawing.setStrokeAccepted(false);
    return true;
}

void CVellumioView::GrowDrawBox() {
    m_drawing.growBox();
}

void CVellumioView::RecordStroke(int code) {
    // The slot after the records: it becomes a record only if the caller accepts the click.
    m_drawing.writeSlot(code);
}

}  // namespace vellumio
