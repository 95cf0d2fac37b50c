// The first paint's layout: size class, regions and fonts, fixed for the life of the view.
#include <algorithm>

#include "game/view.h"
#include "presentation/layout.h"
#include "strokes/icon_panel_geometry.h"

namespace vellumio {

bool CVellumioView::CheckClientSize() {
    const int w = m_clientRect.width();
    const int h = m_clientRect.height();
    if (w < kMinClientWidth || h < kMinClientHeight) {
        ShowMessage(
            "Program Abort: This game needs a minimum screen width of 1024 and a minimum screen "
            "height of 720.");
        m_exiting = true;
        m_host.exitProgram(0);
        return false;
    }
    if (m_firstPaintDone && !(m_clientRect == m_savedClientRect)) {
        m_exiting = true;
        m_host.exitProgram(0);
        return false;
    }
    return true;
}

void CVellumioView::ComputeLayout() {
    m_firstPaintDone = true;
    m_savedClientRect = m_clientRect;
    const int w = m_clientRect.width();
    const int h = m_clientRect.height();

    // The size class values, then the regions that follow from them.
    static_cast<LayoutValues&>(*this) = layoutValuesFor(w, h);
    static_cast<LayoutRects&>(*this) = layoutRectsFor(*this, w, h);
    // The bitmaps are stretched to these sizes once, when each is first drawn.
    auto sizeOf = [](const Rect& r) { return Size{r.width(), r.height()}; };
    for (int i = 0; i < 2; ++i) {
        m_clockFrameBitmaps[i].scaleTo(sizeOf(m_clockRects[i]));
        m_switchBitmaps[i].scaleTo(sizeOf(m_switchRect));
    }
    for (Bitmap& b : m_showBitmaps) {
        b.scaleTo(sizeOf(m_showButtonRect));
    }

    // Undo repaints the instructions over themselves; antialiased edges would darken each time.
    m_abbrevFont = Font::byCellHeight("Microsoft Sans Serif", m_abbrevFontHeight).sharp();
    m_abbrevSmallFont = Font::byCellHeight("Microsoft Sans Serif", m_abbrevFontHeight - 2).sharp();

    // The Icon rectangles belong to the layout too: known before the Play Screen is first shown.
    m_iconPanel.layOut({m_iconSize, m_iconGap, m_iconRowStep, m_iconPanelLeft});
    m_drawing.centreOn(
        {(m_drawArea.left + m_drawArea.right) / 2, (m_drawArea.top + m_drawArea.bottom) / 2});

    FitClockFont();

    m_titleFont = Font::byCellHeight("Arial Bold", m_titleFontHeight);
    m_instructionFont = Font::byCellHeight("Arial", m_instructionFontHeight);
    // The message line runs on under the results area, but its text must end in the drawing area.
    // The fit may try several sizes, and only the end of a game shows the line: made when first
    // drawn.
    m_messageLineFont =
        Font::deferred([height = std::min(m_instructionFontHeight, m_messageLineRect.height()),
                        room = m_drawArea.right - m_messageLineRect.left] {
            return Font::byCellHeightFitting("Arial", height, room, kSessionMessages);
        });
    m_rowFont = Font::byCellHeight("Arial", m_rowFontHeight);
    m_rowCharSize = m_rowFont.textExtent("W");
    m_headingFont = Font::byCellHeight("Arial Bold", m_headingFontHeight);
    m_modelTextFont = Font::byCellHeight("MS Sans Serif", m_modelTextFontHeight);
    m_nameFont = Font::byCellHeight("Arial Bold", m_nameFontHeight);
    m_promptFont = Font::byCellHeight("Arial Bold", m_promptFontHeight);

    // The guide's pages follow from this layout; they are made when the guide is first needed.
    m_guide.layoutChanged();
}

void CVellumioView::FitClockFont() {
    // The fit tries some thirty stretched fonts, and the Registration Screen shows no clock: it
    // is made when the clocks are first drawn.
    const int target = m_clockFaceRects[0].width();
    m_clockFont = Font::deferred([target] {
        int w = 12;
        int measured = 0;
        while (measured < target) {
            ++w;
            measured = Font::byAverageWidth("Arial Bold", w).textExtent("123456").width;
            if (w > 400) {
                break;  // a face no font can fill; keep the widest tried
            }
        }
        return Font::byAverageWidth("Arial Bold", w - 1);
    });
}

}  // namespace vellumio
