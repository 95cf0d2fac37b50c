// Text caches: what a font has shaped, kept so that a screen repainted with the same texts does
// not shape them again. Line widths are summed from words measured once; lines and word-wrapped
// text are kept as glyph runs, which paint the pixels QPainter::drawText and QTextLine::draw paint.
// Serves BM_PaintRegistrationScreen_100 (the title, the instructions, the headings and a page of
// the hundred players' rows, five right-aligned figures a row, all on every repaint), which takes
// nearly four times as long without the glyph runs, and BM_RepaintPlayScreen_400 and BM_ShowStep.
// Pinned to the plain path by
// TextWidth.AsQFontMetricsForGuideLinesTheirGrowingPrefixesAndKerningPairs,
// SurfaceText.LinesFromCachedGlyphRunsPaintWhatQPainterPaints and
// SurfaceText.WrappedTextFromCachedGlyphRunsPaintsAndMeasuresAsTextLayout
// (tests/test_platform_text.cpp).
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPointF>
#include <QTextLayout>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/glyph_copies.h"

namespace vellumio {

// One line of text as glyph runs from a whole-pixel origin, and what they painted before.
struct ShapedLine {
    std::vector<QGlyphRun> runs;
    GlyphCopies copies;
};

// Word-wrapped text: its lines, each from the top left of its line, and the height of them all.
struct ShapedParagraphs {
    int height = 0;
    std::vector<int> lineTops;
    std::vector<ShapedLine> lines;
};

// What one font has shaped. Each map is emptied when it passes a bound of its own, so that the
// cache of a font stays small however many texts go through it.
struct TextCache {
    std::unordered_map<std::string, long long> pieceWidths;  // 1/64 pixel
    long long spaceKerning[128] = {};                        // 1/64 pixel, after a space
    bool spaceKerningKnown[128] = {};
    std::unordered_map<std::string, ShapedLine> lines;          // from the start of the baseline
    std::unordered_map<std::string, ShapedParagraphs> wrapped;  // keyed by width and text
};

// Printable ASCII, and '\n' where newlines are allowed: text whose words Qt shapes apart.
bool printableAscii(std::string_view text, bool newlinesAllowed);

// Whether the caches may stand in for QPainter's own text drawing: printable ASCII of at most
// 2000 characters in a font with no underline, strike-out or overline (which QPainter draws as
// lines across the text, not as glyphs).
bool drawsFromCache(const QFont& font, std::string_view text, bool newlinesAllowed);

// The width of one line of Latin-1 text in the font, exactly as QFontMetrics::horizontalAdvance
// measures it, from the font's cache.
int lineWidth(const QFont& font, TextCache& cache, std::string_view latin1);

// One line as QPainter::drawText on device shapes it (the painter's font is resolved against the
// device), its runs from the start of the baseline.
ShapedLine& shapedLine(const QFont& font, TextCache& cache, std::string_view text,
                       QPaintDevice* device);

// Word-wrapped text as layoutParagraph lays it out at width and pitch, from the top left of the
// box.
ShapedParagraphs& shapedParagraphs(const QFont& font, TextCache& cache, int pitch,
                                   std::string_view text, int width);

// Lays out one paragraph at the given width and calls draw(line, y) for each line at the given
// pitch from y; returns the next y. The one layout of word-wrapped text, drawn by the surface's
// plain path and kept by shapedParagraphs.
template <typename Draw>
int layoutParagraph(const QFont& font, const QString& text, int width, int y, int pitch,
                    Draw&& draw) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
        draw(line, y);
        y += pitch;
    }
    layout.endLayout();
    return y;
}

}  // namespace vellumio
