// Screen layout formulas: the size classes and every region rectangle, from the client size.
#pragma once

#include <optional>

#include "platform/geometry.h"

namespace vellumio {

constexpr int kMinClientWidth = 1000;
constexpr int kMinClientHeight = 670;

struct LayoutValues {
    int sizeClass = 0;
    int iconSize = 0;       // A
    int iconGap = 0;        // G
    int iconRowStep = 0;    // K
    int iconPanelLeft = 0;  // P = W - 6A - 8G
    int guideMargin = 0;
    int rowFont = 0;
    int instructionFont = 0;
    int titleFont = 0;
    int nameFont = 0;
    int headingFont = 0;
    int promptFont = 0;
    int guideBodyFont = 0;
    int guideHeadingFont = 0;
    int abbrevFont = 0;
};

struct LayoutRects {
    Rect drawArea;
    Rect instructionRect;
    Rect strokeLimitRect;
    Rect modelArea;
    Rect modelCaptionRect;
    Rect resultsArea;
    Rect clockRects[2];
    Rect clockFaceRects[2];
    Rect switchRect;
    Rect switchFaceRect;
    Rect showTopRect;
    Rect showButtonRect;
    Rect showSectionRects[3];
    Rect messageLineRect;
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
