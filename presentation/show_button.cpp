// The Show button and the message line along the foot of the Play Screen.
#include <iterator>

#include "game/view.h"

namespace vellumio {

void CVellumioView::PaintShowButton() {
    const int shown = int(m_session.snapshot().showState);
    if (shown < 0 || shown >= int(std::size(m_showBitmaps))) {
        return;
    }
    if (m_showBitmapKept != shown && m_showBitmapKept >= 0) {
        m_showBitmaps[m_showBitmapKept].dropScaled();
    }
    m_showBitmapKept = shown;
    const Rect& r = m_showButtonRect;
    m_surface.drawBitmap(m_showBitmaps[shown].imageFor({r.width(), r.height()}), r);
}

void CVellumioView::PaintMessageLine() {
    // Not cleared first: the text goes over whatever the strip shows.
    m_surface.drawText(m_messageLineFont, m_messageLineRect, m_session.snapshot().message,
                       kPalette.messageLine);
}

}  // namespace vellumio
