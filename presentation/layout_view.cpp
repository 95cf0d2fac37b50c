// The first paint's layout: size class, regions and fonts, fixed for the life of the view.
#include "game/view.h"
#include "presentation/layout.h"
#include "strokes/icon_panel_geometry.h"

namespace vellumio {

bool CVellumioView::CheckClientSize() {
    const int w = layout().m_clientRect.width();
    const int h = layout().m_clientRect.height();
    if (w < kMinClientWidth || h < kMinClientHeight) {
        ShowMessage(
            "Program Abort: This game needs a minimum screen width of 1024 and a minimum screen "
            "height of 720.");
        markExiting();
        m_host.exitProgram(0);
        return false;
    }
    if (m_layout.clientChanged()) {
        markExiting();
        m_host.exitProgram(0);
        return false;
    }
    return true;
}

void CVellumioView::ComputeLayout() {
    m_layout.layOut();
    const LayoutSnapshot& l = layout();

    // The Icon rectangles belong to the layout too: known before the Play Screen is first shown.
    m_iconPanel.layOut({l.m_iconSize, l.m_iconGap, l.m_iconRowStep, l.m_iconPanelLeft});
    m_drawing.centreOn({(l.m_drawArea.left + l.m_drawArea.right) / 2,
                        (l.m_drawArea.top + l.m_drawArea.bottom) / 2});

    FitClockFont();
    m_layout.makeFonts();

    // The guide's pages follow from this layout; they are made when the guide is first needed.
    m_guide.layoutChanged();
}

void CVellumioView::FitClockFont() {
    m_layout.fitClockFont();
}

}  // namespace vellumio
