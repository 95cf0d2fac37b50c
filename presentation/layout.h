// Screen layout formulas: the size classes and every region rectangle, from the client size.
#pragma once

#include <optional>

#include "platform/geometry.h"

namespace vellumio {

constexpr int kMinClientWidth = 1000;
constexpr int kMinClientHeight = 670;

// The layout's results carry the field names of the layout's snapshot, which derives from them, so
// the first paint takes each result in one assignment.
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

// How many pixels of the Icons' lines fall outside their Icons with these layout values. Small
// class 12 Icons cannot hold the fixed-size lines; the designed classes hold them all.
int iconLinePixelsOutside(const LayoutValues& v);
// The smallest Icon side at which class 12 counts as a whole layout: its Icons then hold their
// lines with room to spare, as the designed classes from class 2 on do.
constexpr int kSmallestWholeIconSize = 62;
// The designed layout the game falls back on where nothing larger fits: class 1, shown scaled
// down where the client is smaller still.
constexpr Size kSmallestDesignedArea{1024, 711};
// The largest whole layout that fits inside a client: one of the fixed size classes at any size
// inside its width range and at or above its height minimum, or class 12 where its Icons hold
// their lines and its panel lies inside the area. Largest means the largest Icon side, and among
// equal sides the larger area. Nothing when the client is below every one of them.
std::optional<Size> largestDesignedArea(Size client);
// A fixed list of game areas, one for each size class at a client it lands in, and class 12 at
// its smallest, at 1920 wide as tall as its panel fits, and at 2560x1400: the areas a front end
// that cannot measure fonts at run time has its text baked for.
constexpr Size kDesignedAreas[] = {
    {1000, 670}, {1024, 740},  {1100, 810}, {1200, 970}, {1200, 905},  {1200, 720}, {1200, 680},
    {1300, 720}, {1500, 1150}, {1500, 950}, {1500, 850}, {1650, 1010}, {1920, 967}, {2560, 1400}};
// The area of kDesignedAreas a client of this size (in game pixels) plays at: the one with the
// largest Icons among those that fit it, and among equal Icons the larger; where none fits, the
// one whose Icons are largest once it is scaled down to fit (the area at the larger scale among
// equal Icons).
Size largestListedArea(Size client);
// The game area a --size asks for: the size itself where its layout lies inside it, otherwise
// the same width at the tallest height at which it does (shown centred in the size asked for).
Size fittedRequestedArea(Size requested);
// The game area a window plays at, chosen once at its first paint, all sizes in game pixels:
// for a size asked for on the command line, the fit above; else the largest designed layout in
// the window's own client; else (a tile too small for any) the one the whole screen's client
// would take, at that layout's lowest height, so that it shows 1:1 once it gets the screen even
// where a panel takes rows the screen does not tell of; else class 1, scaled down to fit.
Size firstGameArea(std::optional<Size> requested, Size client, Size screenClient);

}  // namespace vellumio
