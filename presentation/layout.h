// Screen layout formulas: the size classes and every region rectangle, from the client size.
#pragma once

#include <optional>

#include "platform/geometry.h"

namespace vellumio {

constexpr int kMinClientWidth = 1000;
constexpr int kMinClientHeight = 670;

// The layout's results carry the view's field names: the layout state derives from them, so the
// first paint takes each result in one assignment.
struct LayoutValues {
    int m_sizeClass = 0;
    int m_iconSize = 0;       // A
    int m_iconGap = 0;        // G
    int m_iconRowStep = 0;    // K
    int m_iconPanelLeft = 0;  // P = W - 6A - 8G
    int m_guideMargin = 0;
    int m_rowFontHeight = 0;
    int m_instructionFontHeight = 0;
    int m_titleFontHeight = 0;
    int m_nameFontHeight = 0;
    int m_headingFontHeight = 0;
    int m_promptFontHeight = 0;
    int m_guideBodyFontHeight = 0;
    int m_guideHeadingFontHeight = 0;
    int m_abbrevFontHeight = 0;
};

struct LayoutRects {
    Rect m_drawArea;
    Rect m_instructionRect;
    Rect m_strokeLimitRect;
    Rect m_modelArea;
    Rect m_modelCaptionRect;
    Rect m_resultsArea;
    Rect m_clockRects[2] = {};
    Rect m_clockFaceRects[2] = {};
    Rect m_switchRect;
    Rect m_switchFaceRect;
    Rect m_showTopRect;
    Rect m_showButtonRect;
    Rect m_showSectionRects[3] = {};
    Rect m_messageLineRect;
};

// The first size class whose width range holds W and whose height minimum H reaches; class 12
// (computed from H and W) otherwise.
LayoutValues layoutValuesFor(int width, int height);
LayoutRects layoutRectsFor(const LayoutValues& v, int width, int height);
// Right edge of the last Icon of the bottom row: P + 8A + 7G + 7K - 120.
int iconPanelRight(const LayoutValues& v);
// The client height to play at on a W-wide client of height H: H itself when the layout fits
// inside W, otherwise the tallest height, not below the minimum, at which it does.
int fittingClientHeight(int width, int height);
// The game area a window plays at, chosen once at its first paint: the size asked for on the
// command line; else the window's own client with the fit above, when that is big enough;
// else (a tile or window below the minimum) the client the window would have on the whole
// screen, with the same fit, so that it shows 1:1 once it gets the screen. Below the minimum
// on every count, the answer is below it too and the game says it cannot run.
Size firstGameArea(std::optional<Size> requested, Size client, Size screenClient);

}  // namespace vellumio
