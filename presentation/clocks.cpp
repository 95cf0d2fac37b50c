// The two game clocks, their frames and the clock switch.
#include "game/view.h"
#include "players/roster.h"

namespace vellumio {

void CVellumioView::PaintClocks() {
    // The face texts are remade before the screen test, so they follow the shown counters even
    // when nothing is drawn.
    m_clocks.formatFaces();
    const std::string(&texts)[2] = m_clocks.snapshot().texts;
    // One digit's share of the six-character text. A text 120 wide gives a pitch of 20, so a face
    // whose right edge is at 300 gets its dividers at 280, 260, 240, 220 and 200.
    const int pitch = layout().m_clockFont.textExtent(texts[0]).width / 6;
    const bool clocksOnScreen = m_session.snapshot().screenMode == ScreenMode::GameInProgress ||
                                (m_session.snapshot().screenMode == ScreenMode::BetweenGames &&
                                 m_session.snapshot().hasCurrentModel);
    if (!clocksOnScreen) {
        return;
    }
    const Pen pens[2] = {Pen{kPalette.black, 1}, Pen{kPalette.red, 1}};
    const Rgb digitColours[2] = {kPalette.black, kPalette.red};
    for (int i = 0; i < 2; ++i) {
        const Rect& face = layout().m_clockFaceRects[i];
        // The fill wipes the digits painted last, so it has to come before the dividers and the
        // text.
        m_surface.fillRect(face, kPalette.white);
        // Five lines part the six digit cells, counted from the face's right edge.
        for (int k = 1; k <= 5; ++k) {
            const int x = face.right - pitch * k;
            m_surface.drawLine({x, face.top}, {x, face.bottom}, pens[i]);
        }
        m_surface.drawText(layout().m_clockFont, face, texts[i], digitColours[i], Align::Right);
    }
}

void CVellumioView::DrawClockFrames() {
    for (int i = 0; i < 2; ++i) {
        const Rect& r = layout().m_clockRects[i];
        m_surface.drawBitmap(layout().m_clockFrameBitmaps[i].imageFor({r.width(), r.height()}), r);
    }
}

void CVellumioView::DrawClockSwitch() {
    const Rect& r = layout().m_switchRect;
    // Index 0 is the OFF picture and 1 the ON picture, the order in which the layout's constructor
    // fills the array.
    m_surface.drawBitmap(layout().m_switchBitmaps[m_roster.currentClockOff() ? 0 : 1].imageFor(
                             {r.width(), r.height()}),
                         r);
}

}  // namespace vellumio
