// The layout fixed at the first paint: the client it was made for, size class values, region
// rectangles, fonts and bitmaps. Only the layout's own operations change them; the painters and
// the hit tests read them.
#pragma once

#include "game/core_state.h"
#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "presentation/layout.h"

namespace vellumio {

// The layout as it stands, for reading. The size class values and the regions are the layout
// formulas' results, taken as they are.
struct LayoutSnapshot : LayoutValues, LayoutRects {
    bool m_firstPaintDone = false;
    // The client of the latest paint, and the one the layout was made for: the game never
    // follows a change of size.
    Rect m_clientRect;
    Rect m_savedClientRect;

    int m_modelTextFontHeight = 10;

    // Fonts
    Font m_titleFont;
    Font m_instructionFont;
    // The message line's: the instruction font, or a smaller one where the longest session message
    // would run past the drawing area in it.
    Font m_messageLineFont;
    Font m_rowFont;
    Font m_nameFont;
    Font m_headingFont;
    Font m_promptFont;
    Font m_modelTextFont;
    Font m_abbrevFont;
    Font m_abbrevSmallFont;
    Font m_clockFont;
    Font m_guideHeadingFont;
    Font m_guideBodyFont;
    Size m_rowCharSize;

    // The clock frames (left, right), the switch (OFF, ON), and the Show button by ShowState.
    Bitmap m_clockFrameBitmaps[2];
    Bitmap m_switchBitmaps[2];
    Bitmap m_showBitmaps[4];
    // The Show button bitmap (by ShowState's number) whose stretched copy is kept, or -1: at
    // large sizes each takes megabytes.
    int m_showBitmapKept = -1;
};

class GameLayout {
public:
    // The bitmaps named, each read when it is first drawn.
    GameLayout();

    const LayoutSnapshot& snapshot() const { return m_state; }

    // The client of the paint under way, at the origin.
    void setClient(Size client) { m_state.m_clientRect = {0, 0, client.width, client.height}; }
    // Whether the layout was made for another client than the paint's.
    bool clientChanged() const {
        return m_state.m_firstPaintDone && !(m_state.m_clientRect == m_state.m_savedClientRect);
    }
    // The first paint's layout for the paint's client, which is kept as the one it was made for:
    // the size class values, the regions, and the sizes the bitmaps are stretched to.
    void layOut();
    // The layout's fonts but the clocks' and the guide's, each made when it is first measured or
    // drawn; the row font's W, which the Registration Screen lays its rows out by, is measured
    // at once.
    void makeFonts();
    // The clock digits' font, as wide as the faces take; made when the clocks are first drawn.
    void fitClockFont();
    // The guide's heading and body fonts, when the guide is first formatted.
    void makeGuideFonts();
    // The Show button's bitmap for the state, or none for a state without one. Only the
    // stretched copy of the bitmap last asked for is kept.
    const Bitmap* keepShowBitmap(ShowState state);

private:
    friend struct LayoutAccess;  // tests move a region to show what a painter does at its edge

    LayoutSnapshot m_state;
};

}  // namespace vellumio
