// Glyph copies: a line of text painted again in the same colour over the same plain background is
// copied from what its glyphs painted there before, since painting glyphs depends on nothing but
// the glyphs, the colour and the pixels under them. A screen is repainted with the same texts on
// the same fills over and over, and a copy costs a fraction of painting the glyphs.
// Serves BM_PaintRegistrationScreen_100, which meets its target (8 x BM_FillClient) only with
// it, and BM_ShowStep. Pinned to the plain path by
// SurfaceText.LinesFromCachedGlyphRunsPaintWhatQPainterPaints (tests/test_platform_text.cpp),
// whose plain white and maroon side is painted from copies.
#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QRect>
#include <vector>

#include "platform/geometry.h"
#include "platform/text.h"

namespace vellumio {

// What one line's glyph runs painted, by colour and background. Copies are made only for text
// that keeps coming back: most text is painted once or twice.
struct GlyphCopies {
    int uses = 0;
    bool boxKnown = false;
    QRect box;  // every pixel the runs can touch, from their origin
    struct Copy {
        Rgb colour = 0;
        Rgb background = 0;
        QImage pixels;
    };
    std::vector<Copy> copies;  // the last four
};

// Puts the runs' pixels at origin (clipped to clip if there is one) from a copy when everything
// they could touch there is one plain colour and they have been painted twice before; false when
// they must be painted instead.
bool drawFromCopy(GlyphCopies& copies, const std::vector<QGlyphRun>& runs, ScanLines target,
                  QPoint origin, const QRect* clip, Rgb colour);

}  // namespace vellumio
