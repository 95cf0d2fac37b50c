// The one painter of all 64 stroke kinds and the steps around it: the limit probe, the drawing's
// bounding box, the Starting Point dot that follows the pen, and the record slot of the stroke.
#include <algorithm>

#include "game/view.h"
#include "strokes/stroke_kinds.h"

namespace vellumio {

namespace {

// Right, left, below, above: the four pixels that make the dot around its centre.
constexpr Point kDotNeighbours[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

void CVellumioView::PaintStroke(int code) {
    m_penDelta = {0, 0};
    if (!isStrokeCode(code)) {
        RecordStroke(0);
        return;
    }
    // Before the limit check: a refused stroke locks the Starting Point too.
    m_strokeDrawn = true;
    RecordStroke(code);
    PaintKind(code);
}

void CVellumioView::PaintKind(int code) {
    if (!isStrokeCode(code)) {
        return;
    }
    const Point probe = m_penPos + kindProbeOffset(code);
    if (CheckStrokeEnd(probe.x, probe.y)) {
        return;
    }
    const Rgb colour = isGreenKind(code) ? m_greenStrokeColour : m_redStrokeColour;
    // A last-to-first kind starts from the far end of its shape, so its first pixel is still the
    // pen position the stroke started from.
    m_penPos = m_penPos + kindTraversalShift(code);
    const std::span<const Point> points = kindPaintedPoints(code);
    // Every shape is monotone in both axes: its end points give its box.
    const Point first = m_penPos + points.front();
    const Point last = m_penPos + points.back();
    PixelRun run(m_surface, {std::min(first.x, last.x), std::min(first.y, last.y),
                             std::max(first.x, last.x) + 1, std::max(first.y, last.y) + 1});
    for (const Point offset : points) {
        run.set(m_penPos.x + offset.x, m_penPos.y + offset.y, colour);
    }
    m_penDelta = points.back();
    GrowDrawBox();
    MoveStartingPointDot();
}

bool CVellumioView::CheckStrokeEnd(int x, int y) {
    m_strokeAccepted = true;
    if (m_previewPainting == 1) {
        return false;
    }
    const Rect& r = m_strokeLimitRect;
    if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) {
        return false;
    }
    PlaySoundCueAndWait(SoundCue::Buzz);
    m_strokeAccepted = false;
    return true;
}

void CVellumioView::GrowDrawBox() {
    if (m_previewPainting == 1) {
        return;
    }
    // End points suffice: every shape is monotone in both axes.
    const Point e = m_penPos + m_penDelta;
    if (e.x < m_drawBox.left) {
        m_drawBox.left = e.x;
    }
    if (e.x > m_drawBox.right) {
        m_drawBox.right = e.x;
    }
    if (e.y < m_drawBox.top) {
        m_drawBox.top = e.y;
    }
    if (e.y > m_drawBox.bottom) {
        m_drawBox.bottom = e.y;
    }
}

void CVellumioView::MoveStartingPointDot() {
    // Decided by colour, so a stroke pixel next to the dot is neither cleared nor blackened; the
    // centre pixel is never touched, it holds the stroke's last pixel.
    for (Point n : kDotNeighbours) {
        const Point p = m_startPoint + n;
        if (m_surface.pixel(p.x, p.y) == kPalette.black) {
            m_surface.setPixel(p.x, p.y, m_drawAreaColour);
        }
    }
    m_penPos = m_penPos + m_penDelta;
    m_penDelta = {0, 0};
    m_startPoint = m_penPos;
    for (Point n : kDotNeighbours) {
        const Point p = m_startPoint + n;
        if (m_surface.pixel(p.x, p.y) == m_drawAreaColour) {
            m_surface.setPixel(p.x, p.y, kPalette.black);
        }
    }
}

void CVellumioView::RecordStroke(int code) {
    if (m_previewPainting == 1) {
        return;
    }
    // Slot m_clickCount: it becomes a record only if the caller accepts the click.
    const int n = m_clickCount;
    m_strokeCodes[n] = code;
    m_userStrokeCodes[n] = code;
    m_strokeStarts[n] = m_penPos;
    m_userStrokeStarts[n] = m_penPos;
}

}  // namespace vellumio
