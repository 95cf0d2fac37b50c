// The Show button and the message line along the foot of the Play Screen.
#include "game/view.h"

namespace vellumio {

void CVellumioView::PaintShowButton() {
    const Bitmap* button = m_layout.keepShowBitmap(m_session.snapshot().showState);
    if (button == nullptr) {
        return;
    }
    const Rect& r = layout().m_showButtonRect;
    m_surface.drawBitmap(button->imageFor({r.width(), r.height()}), r);
}

void CVellumioView::PaintMessageLine() {
    // Not cleared first: the text goes over whatever the strip shows.
    m_surface.drawText(layout().m_messageLineFont, layout().m_messageLineRect,
                       m_session.snapshot().message, kPalette.messageLine);
}

}  // namespace vellumio
