// The layout fixed at the first paint: size class values, region rectangles, fonts, bitmaps, and
// the palette's brushes and pens by name.
#pragma once

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"
#include "presentation/layout.h"
#include "presentation/palette.h"

namespace vellumio {

// The size class values and the regions are the layout formulas' results, taken as they are.
struct LayoutState : LayoutValues, LayoutRects {
    bool m_firstPaintDone = false;
    Rect m_clientRect;
    Rect m_savedClientRect;

    int m_modelTextFontHeight = 10;

    // The palette's colours under the names the painters and hit tests read. On a true-colour
    // surface the nearest colour to a brush is the brush itself, so the colours compared with
    // pixels read back are the brushes'.
    static constexpr Rgb m_iconGreenColour = kPalette.iconGreen;
    static constexpr Rgb m_iconPinkColour = kPalette.iconPink;
    static constexpr Rgb m_drawAreaColour = kPalette.drawArea;
    static constexpr Rgb m_greenStrokeColour = kPalette.greenStroke;
    static constexpr Rgb m_redStrokeColour = kPalette.redStroke;
    static constexpr Rgb m_iconGreenBrush = kPalette.iconGreen;
    static constexpr Rgb m_iconPinkBrush = kPalette.iconPink;
    static constexpr Rgb m_drawAreaBrush = kPalette.drawArea;
    static constexpr Rgb m_grayBrush = kPalette.playScreen;
    static constexpr Rgb m_tanBrush = kPalette.tan;
    static constexpr Rgb m_maroonBrush = kPalette.maroon;
    static constexpr Rgb m_whiteBrush = kPalette.white;
    static constexpr Rgb m_guideBrush = kPalette.guidePage;
    static constexpr Pen m_redPen{kPalette.red, 1};
    static constexpr Pen m_redFramePen{kPalette.red, 2};
    static constexpr Pen m_blueFramePen{kPalette.blue, 2};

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

}  // namespace vellumio
