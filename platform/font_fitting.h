// The fitting-size search: the pixel size at which a face fits a cell height and the stretch at
// which it reaches an average width, found with as few font matches as give the plain searches'
// answers. Qt matches a font afresh through fontconfig for every size or stretch it is asked for,
// about half a millisecond each, and the plain searches ask for a dozen or more per font.
// The cell-height search serves BM_FirstPaint and the start-up check (scripts/check-startup.sh),
// whose first frame sizes its fonts by cell height; the stretch search serves the first frame of
// the first game, whose clock font tries some thirty widths (no benchmark in bench/ times it).
// Pinned to the plain searches by FontMatching.CellHeightsAsTheScanOfEverySize and
// FontMatching.AverageWidthsAsTheBisectionOfStretches (tests/test_platform_text.cpp).
#pragma once

#include <QFont>

namespace vellumio {

// The largest pixel size at which the face (family, weight, underline) has an ascent + descent of
// at most cellHeight, scanning up to twice the cell height; 1 when none fits.
int fittingPixelSize(const QFont& face, int cellHeight);

// The first stretch in 1..4000 at which the font, at its pixel size, has an average character
// width of at least averageWidth; 4000 when none below it does.
int fittingStretch(const QFont& font, int averageWidth);

}  // namespace vellumio
