// The layout fixed at the first paint: size class values, region rectangles, palette, fonts,
// bitmaps.
#pragma once

#include <QImage>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"
#include "presentation/layout.h"

namespace vellumio {

// The size class values and the regions are the layout formulas' results, taken as they are.
struct LayoutState : LayoutValues, LayoutRects {
    int m_firstPaintDone = 0;
    Rect m_clientRect;
    Rect m_savedClientRect;

    int m_modelTextFontHeight = 10;

    // Colours compared with pixels read back; fixed at the first paint.
    Rgb m_iconGreenColour = rgb(180, 255, 180);
    Rgb m_iconPinkColour = rgb(255, 242, 202);
    Rgb m_drawAreaColour = rgb(232, 255, 240);
    Rgb m_greenStrokeColour = rgb(0, 192, 0);
    Rgb m_redStrokeColour = rgb(255, 0, 0);

    // Brushes are solid colours on our surface.
    Rgb m_iconGreenBrush = rgb(180, 255, 180);
    Rgb m_iconPinkBrush = rgb(255, 242, 202);
    Rgb m_drawAreaBrush = rgb(232, 255, 240);
    Rgb m_grayBrush = rgb(192, 192, 192);
    Rgb m_tanBrush = rgb(255, 255, 220);
    Rgb m_maroonBrush = rgb(100, 0, 0);
    Rgb m_whiteBrush = rgb(255, 255, 255);
    Rgb m_guideBrush = rgb(210, 255, 210);
    Pen m_redPen{rgb(255, 0, 0), 1};
    Pen m_redFramePen{rgb(255, 0, 0), 2};
    Pen m_blueFramePen{rgb(0, 0, 255), 2};

    // Fonts
    Font m_titleFont;
    Font m_instructionFont;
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

    // Bitmaps by resource number: clock frames, switch, and the Show button by ShowState.
    Bitmap m_clockFrameBitmaps[2];  // 130, 131
    Bitmap m_switchBitmaps[2];      // 134 (OFF), 135 (ON)
    Bitmap m_showBitmaps[4];        // 136, 132, 137, 133
};

}  // namespace vellumio
