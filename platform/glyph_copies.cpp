// Glyph copies, and the box of every pixel a line's glyphs can change, found by painting them.
#include "platform/glyph_copies.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace vellumio {

namespace {

// Every pixel painting the runs can change, from their origin: the glyphs' outlines with a margin,
// and whatever a painting of them black on white and white on black changed, looked for in a
// frame wide enough that nothing changed at its edge.
QRect glyphBox(const std::vector<QGlyphRun>& runs) {
    QRectF bounds;
    for (const QGlyphRun& run : runs) {
        bounds |= run.boundingRect();
    }
    // toAlignedRect rounds outwards to whole pixels; the two extra pixels leave room for
    // antialiasing beyond the outlines.
    const QRect outline = bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
    // The margin doubles from 8 while a changed pixel lies on the probe's edge, since more could
    // then lie outside it. The pass at 512 is the last, and its box is returned even if the edge
    // was touched.
    for (int margin = 8;; margin *= 2) {
        QRect box = outline;
        const QRect probe = outline.adjusted(-margin, -margin, margin, margin);
        bool atEdge = false;
        for (const bool dark : {true, false}) {
            QImage image(probe.size(), QImage::Format_RGB32);
            image.fill(dark ? Qt::white : Qt::black);
            // Read before painting, in the same stored form as the scan lines compared with it
            // below.
            const QRgb untouched = image.pixel(0, 0);
            QPainter painter(&image);
            painter.setPen(dark ? Qt::black : Qt::white);
            for (const QGlyphRun& run : runs) {
                painter.drawGlyphRun(QPointF(-probe.left(), -probe.top()), run);
            }
            painter.end();
            for (int y = 0; y < image.height(); ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if (line[x] != untouched) {
                        // Takes the changed pixel with its eight neighbours, back in coordinates
                        // from the runs' origin: with probe.left() at -12, a change at x = 10 adds
                        // columns -3 to -1.
                        box |= QRect(probe.left() + x - 1, probe.top() + y - 1, 3, 3);
                        atEdge = atEdge || x == 0 || y == 0 || x == image.width() - 1 ||
                                 y == image.height() - 1;
                    }
                }
            }
        }
        if (!atEdge || margin > 256) {
            return box;
        }
    }
}

}  // namespace

bool drawFromCopy(GlyphCopies& g, const std::vector<QGlyphRun>& runs, ScanLines target,
                  QPoint origin, const QRect* clip, Rgb colour) {
    // Counts every call, even one that ends in painting, so the third call is the first that can
    // copy.
    if (++g.uses < 3 || runs.empty()) {
        return false;
    }
    // The box is measured once and kept, so g must stay with the same runs: neither it nor the
    // copies are checked against them again.
    if (!g.boxKnown) {
        g.box = glyphBox(runs);
        g.boxKnown = true;
    }
    const QRect placed = g.box.translated(origin);
    QRect area = placed & QRect(0, 0, target.width, target.height);
    if (clip) {
        area &= *clip;
    }
    if (area.isEmpty()) {
        return true;  // nothing the glyphs could touch is visible
    }
    // The first visible pixel stands for the background. A copy overwrites the pixels between the
    // glyphs too, so one differing pixel in the area means the runs must be painted.
    const Rgb background = target.lines[area.top() * target.stride + area.left()];
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Rgb* line = target.lines + y * target.stride;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (line[x] != background) {
                return false;
            }
        }
    }
    GlyphCopies::Copy* copy = nullptr;
    for (GlyphCopies::Copy& c : g.copies) {
        if (c.colour == colour && c.background == background) {
            copy = &c;
        }
    }
    if (!copy) {
        // Drops the copy made first, however recently it was used.
        if (g.copies.size() >= 4) {
            g.copies.erase(g.copies.begin());
        }
        // The copy holds the whole box, not just the visible area, so it also serves later calls
        // with another clip or origin.
        GlyphCopies::Copy c{colour, background, QImage(g.box.size(), QImage::Format_RGB32)};
        c.pixels.fill(background);
        QPainter painter(&c.pixels);
        painter.setPen(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
        for (const QGlyphRun& run : runs) {
            painter.drawGlyphRun(QPointF(-g.box.left(), -g.box.top()), run);
        }
        painter.end();
        g.copies.push_back(std::move(c));
        // Taken after push_back, which may move the vector's elements.
        copy = &g.copies.back();
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Rgb* from =
            reinterpret_cast<const Rgb*>(copy->pixels.constScanLine(y - placed.top()));
        // QRect's right() is the last column inside, hence the + 1. With placed.left() at 98 and a
        // clip starting at 105, copying starts at column 7 of the copy.
        std::copy(from + (area.left() - placed.left()), from + (area.right() + 1 - placed.left()),
                  target.lines + y * target.stride + area.left());
    }
    return true;
}

}  // namespace vellumio
