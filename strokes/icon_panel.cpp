// The Icon panel: 32 framed Icons, each split into a green and a pink half with its green line
// drawn across them; a click is matched to a half by the colour of the pixel under it.
#include "game/view.h"
#include "strokes/icon_panel_geometry.h"
#include "strokes/stroke_painter.h"

namespace vellumio {

void CVellumioView::PaintIconPanel() {
    const IconPanelValues values{m_iconSize, m_iconGap, m_iconRowStep, m_iconPanelLeft};
    // The panel's own pen: painting it leaves the player's pen, dot and record alone.
    StrokePen pen;
    for (int row = 0; row < kIconRows; ++row) {
        for (int column = 0; column < kIconColumns; ++column) {
            const Rect icon = iconRect(row, column, values);
            m_iconRects[row][column] = icon;
            m_surface.drawRect(icon, m_redPen, m_whiteBrush);
            const int code = GreenIconCodes[row][column];
            m_surface.fillRect(greenHalfRect(icon, row, column), m_iconGreenBrush);
            m_surface.fillRect(pinkHalfRect(icon, row, column), m_iconPinkBrush);
            // Drawn only: nothing is checked, boxed or recorded.
            pen.placeAt(iconLineStart(icon, code));
            drawStroke(m_surface, pen, code);
        }
    }
}

int CVellumioView::HitIconHalf(Point p) const {
    for (int row = 0; row < kIconRows; ++row) {
        for (int column = 0; column < kIconColumns; ++column) {
            if (!m_iconRects[row][column].containsStrictly(p)) {
                continue;
            }
            // The colour on the screen decides; the frame and the line select nothing.
            const Rgb c = m_surface.pixel(p.x, p.y);
            if (c == m_iconGreenColour) {
                return GreenIconCodes[row][column];
            }
            if (c == m_iconPinkColour) {
                return PinkIconCodes[row][column];
            }
        }
    }
    return 0;
}

}  // namespace vellumio
