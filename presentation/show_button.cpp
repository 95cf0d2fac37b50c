// The Show button and the message line along the foot of the Play Screen.
#include "game/view.h"

namespace vellumio {

void CVellumioView::PaintShowButton() {
    if (m_showState < ShowOff || m_showState > ShowUnavailable) {
        return;
    }
    if (m_showBitmapKept != m_showState && m_showBitmapKept >= ShowOff &&
        m_showBitmapKept <= ShowUnavailable) {
        m_showBitmaps[m_showBitmapKept].dropScaled();
    }
    m_showBitmapKept = m_showState;
    const Rect& r = m_showButtonRect;
    m_surface.drawBitmap(m_showBitmaps[m_showState].imageFor({r.width(), r.height()}), r);
}

void CVellumioView::PaintMessageLine() {
    // Not cleared first: the text goes over whatever the strip shows.
    m_surface.drawText(m_messageLineFont, m_messageLineRect, m_message, kPalette.messageLine);
}

}  // namespace vellumio
