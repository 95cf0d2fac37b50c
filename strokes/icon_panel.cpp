// The Icon panel: its 32 rectangles as the layout makes them, and 32 framed Icons painted in them,
// each split into a green and a pink half with its green line drawn across them; a click is
// matched to a half by the colour of the pixel under it.
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "game/view.h"
#include "strokes/icon_panel_geometry.h"
#include "strokes/stroke_painter.h"

namespace vellumio {

void IconPanel::layOut(const IconPanelValues& values) {
    const IconRects rects = iconPanelRects(values);
    for (std::size_t row = 0; row < rects.size(); ++row) {
        std::copy(rects[row].begin(), rects[row].end(), std::begin(m_state.rects[row]));
    }
}

void CVellumioView::PaintIconPanel() {
    // The panel's own pen: painting it leaves the player's pen, dot and record alone.
    StrokePen pen;
    for (int row = 0; row < kIconRows; ++row) {
        for (int column = 0; column < kIconColumns; ++column) {
            const Rect icon = m_iconPanel.rect(row, column);
            m_surface.drawRect(icon, Pen{kPalette.red, 1}, kPalette.white);
            const int code = GreenIconCodes[row][column];
            m_surface.fillRect(greenHalfRect(icon, row, column), kPalette.iconGreen);
            m_surface.fillRect(pinkHalfRect(icon, row, column), kPalette.iconPink);
            // Drawn only: nothing is checked, boxed or recorded.
            pen.placeAt(iconLineStart(icon, code));
            drawStroke(m_surface, pen, code);
        }
    }
}

int CVellumioView::HitIconHalf(Point p) const {
    for (int row = 0; row < kIconRows; ++row) {
        for (int column = 0; column < kIconColumns; ++column) {
            if (!m_iconPanel.rect(row, column).containsStrictly(p)) {
                continue;
            }
            // The colour on the screen decides; the frame and the line select nothing.
            const Rgb c = m_surface.pixel(p.x, p.y);
            if (c == kPalette.iconGreen) {
                return GreenIconCodes[row][column];
            }
            if (c == kPalette.iconPink) {
                return PinkIconCodes[row][column];
            }
        }
    }
    return 0;
}

}  // namespace vellumio
