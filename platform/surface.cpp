// The drawing surface over a QImage: exact pixels through the scan lines, text through QPainter.
// Text a font has shaped before is drawn from its glyph runs, which paint the same pixels as
// QPainter::drawText and QTextLine::draw without shaping the text again; text drawn a third time
// over a plain background is copied from what it painted there before, since painting glyphs
// depends on nothing but the glyphs, the colour and the pixels under them.
#include "platform/surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/screen_memory.h"

namespace vellumio {

namespace {

QString toQString(std::string_view s) {
    return QString::fromLatin1(s.data(), int(s.size()));
}

QColor toQColor(Rgb c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Lays out one paragraph at the given width; calls draw(line, y) for each line at a pitch of the
// font's cell height. Returns the next y.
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
        draw(layout, line, y);
        y += pitch;
    }
    layout.endLayout();
    return y;
}

// One line as QPainter::drawText shapes it (the painter's font is resolved against the image),
// its runs moved to start at the baseline's origin.
ShapedText::Glyphs& shapedLine(const Font& font, std::string_view text, QPaintDevice* device) {
    ShapedText& cache = font.shaped();
    if (cache.lines.size() > 4000) {
        cache.lines.clear();
    }
    auto [it, added] = cache.lines.try_emplace(std::string(text));
    if (added) {
        QTextLayout layout(toQString(text), font.qfont(), device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(1e6);
            line.setPosition(QPointF(0, 0));
            const qreal ascent = line.ascent();
            for (QGlyphRun run : line.glyphRuns()) {
                QList<QPointF> positions = run.positions();
                for (QPointF& p : positions) {
                    p.ry() -= ascent;
                }
                run.setPositions(positions);
                run.setBoundingRect(run.boundingRect().translated(0, -ascent));
                it->second.runs.push_back(run);
            }
        }
        layout.endLayout();
    }
    return it->second;
}

// Word-wrapped text as drawWrappedText lays it out, its lines' runs placed from the box's top left.
ShapedText::Wrapped& shapedWrapped(const Font& font, std::string_view text, int width) {
    ShapedText& cache = font.shaped();
    if (cache.wrapped.size() > 200) {
        cache.wrapped.clear();
    }
    std::string key = std::to_string(width);
    key += '|';
    key += text;
    auto [it, added] = cache.wrapped.try_emplace(std::move(key));
    if (added) {
        ShapedText::Wrapped& w = it->second;
        const int pitch = font.cellHeight();
        int y = 0;
        const QStringList paragraphs = toQString(text).split(QLatin1Char('\n'));
        for (const QString& paragraph : paragraphs) {
            y = layoutParagraph(font.qfont(), paragraph, width, y, pitch,
                                [&](QTextLayout&, QTextLine& line, int lineTop) {
                                    w.lineTops.push_back(lineTop);
                                    const QList<QGlyphRun> runs = line.glyphRuns();
                                    w.lines.emplace_back();
                                    w.lines.back().runs.assign(runs.begin(), runs.end());
                                });
        }
        w.height = y;
    }
    return it->second;
}

// Every pixel painting the runs can change, from their origin: the glyphs' outlines with a margin,
// and whatever a painting of them black on white and white on black changed, looked for in a
// frame wide enough that nothing changed at its edge.
QRect glyphBox(const ShapedText::Glyphs& g) {
    QRectF bounds;
    for (const QGlyphRun& run : g.runs) {
        bounds |= run.boundingRect();
    }
    const QRect outline = bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
    for (int margin = 8;; margin *= 2) {
        QRect box = outline;
        const QRect probe = outline.adjusted(-margin, -margin, margin, margin);
        bool atEdge = false;
        for (const bool dark : {true, false}) {
            QImage image(probe.size(), QImage::Format_RGB32);
            image.fill(dark ? Qt::white : Qt::black);
            const QRgb untouched = image.pixel(0, 0);
            QPainter painter(&image);
            painter.setPen(dark ? Qt::black : Qt::white);
            for (const QGlyphRun& run : g.runs) {
                painter.drawGlyphRun(QPointF(-probe.left(), -probe.top()), run);
            }
            painter.end();
            for (int y = 0; y < image.height(); ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if (line[x] != untouched) {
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

Surface::Surface() = default;

Surface::~Surface() {
    endPainting();
}

Surface::Surface(const Surface& other) : m_image(other.m_image.copy()) {
    refreshPointers();
}

Surface& Surface::operator=(const Surface& other) {
    if (this != &other) {
        endPainting();
        m_image = other.m_image.copy();
        refreshPointers();
    }
    return *this;
}

void Surface::reset(int w, int h) {
    endPainting();
    m_image = newScreenImage(std::max(w, 1), std::max(h, 1));
    m_image.fill(Qt::white);
    refreshPointers();
}

QPainter& Surface::painter() {
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        // Beginning detaches the image if it was shared: the scan lines may have moved.
        refreshPointers();
    }
    return *m_painter;
}

void Surface::endPainting() {
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

void Surface::drawGlyphs(ShapedText::Glyphs& g, QPoint origin, const QRect* clip, Rgb colour) {
    auto paint = [&] {
        QPainter& p = painter();
        if (clip) {
            p.setClipRect(*clip);
        } else {
            p.setClipping(false);
        }
        p.setPen(toQColor(colour));
        for (const QGlyphRun& run : g.runs) {
            p.drawGlyphRun(origin, run);
        }
    };
    // Copies are made only for text that keeps coming back; most text is painted once or twice.
    if (++g.uses < 3 || g.runs.empty()) {
        paint();
        return;
    }
    if (!g.boxKnown) {
        g.box = glyphBox(g);
        g.boxKnown = true;
    }
    const QRect placed = g.box.translated(origin);
    QRect area = placed & QRect(0, 0, m_width, m_height);
    if (clip) {
        area &= *clip;
    }
    if (area.isEmpty()) {
        return;  // nothing the glyphs could touch is visible
    }
    const Rgb background = m_lines[area.top() * m_stride + area.left()];
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Rgb* line = m_lines + y * m_stride;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (line[x] != background) {
                paint();
                return;
            }
        }
    }
    ShapedText::Glyphs::Copy* copy = nullptr;
    for (ShapedText::Glyphs::Copy& c : g.copies) {
        if (c.colour == colour && c.background == background) {
            copy = &c;
        }
    }
    if (!copy) {
        if (g.copies.size() >= 4) {
            g.copies.erase(g.copies.begin());
        }
        ShapedText::Glyphs::Copy c{colour, background, QImage(g.box.size(), QImage::Format_RGB32)};
        c.pixels.fill(background);
        QPainter painter(&c.pixels);
        painter.setPen(toQColor(colour));
        for (const QGlyphRun& run : g.runs) {
            painter.drawGlyphRun(QPointF(-g.box.left(), -g.box.top()), run);
        }
        painter.end();
        g.copies.push_back(std::move(c));
        copy = &g.copies.back();
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const Rgb* from =
            reinterpret_cast<const Rgb*>(copy->pixels.constScanLine(y - placed.top()));
        std::copy(from + (area.left() - placed.left()), from + (area.right() + 1 - placed.left()),
                  m_lines + y * m_stride + area.left());
    }
}

void Surface::refreshPointers() {
    m_lines = reinterpret_cast<Rgb*>(m_image.bits());
    m_stride = int(m_image.bytesPerLine() / 4);
    m_width = m_image.width();
    m_height = m_image.height();
}

void Surface::fillRect(const Rect& r, Rgb c) {
    const int left = std::max(r.left, 0);
    const int right = std::min(r.right, m_width);
    const int top = std::max(r.top, 0);
    const int bottom = std::min(r.bottom, m_height);
    if (left >= right) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        std::fill(m_lines + y * m_stride + left, m_lines + y * m_stride + right, c);
    }
}

void Surface::drawRect(const Rect& r, Pen pen, std::optional<Rgb> brush) {
    if (brush) {
        fillRect(r, *brush);
    }
    const int w = std::max(pen.width, 1);
    fillRect({r.left, r.top, r.right, std::min(r.top + w, r.bottom)}, pen.colour);
    fillRect({r.left, std::max(r.bottom - w, r.top), r.right, r.bottom}, pen.colour);
    fillRect({r.left, r.top, std::min(r.left + w, r.right), r.bottom}, pen.colour);
    fillRect({std::max(r.right - w, r.left), r.top, r.right, r.bottom}, pen.colour);
}

void Surface::drawLine(Point from, Point to, Pen pen) {
    // Bresenham, stopping before the end point as a line-to does.
    int x = from.x;
    int y = from.y;
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    const int w = std::max(pen.width, 1);
    while (x != to.x || y != to.y) {
        if (w == 1) {
            setPixel(x, y, pen.colour);
        } else {
            fillRect({x - w / 2, y - w / 2, x - w / 2 + w, y - w / 2 + w}, pen.colour);
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Surface::drawPolyline(std::initializer_list<Point> points, Pen pen) {
    const Point* prev = nullptr;
    for (const Point& p : points) {
        if (prev) {
            drawLine(*prev, p, pen);
        }
        prev = &p;
    }
}

void Surface::drawText(const Font& font, const Rect& r, std::string_view text, Rgb colour,
                       Align align, bool verticalCentre) {
    if (font.isNull() || r.right <= r.left || r.bottom <= r.top) {
        return;
    }
    int x = r.left;
    if (align == Align::Right) {
        x = r.right - font.lineWidth(text);
    } else if (align == Align::Centre) {
        x = r.left + (r.width() - font.lineWidth(text)) / 2;
    }
    int top = r.top;
    if (verticalCentre) {
        top = r.top + (r.height() - font.cellHeight()) / 2;
    }
    const QRect clip(r.left, r.top, r.width(), r.height());
    drawTextLine(font, QPoint(x, top + font.ascent()), &clip, text, colour);
}

void Surface::drawTextAt(const Font& font, Point at, std::string_view text, Rgb colour) {
    if (font.isNull()) {
        return;
    }
    drawTextLine(font, QPoint(at.x, at.y + font.ascent()), nullptr, text, colour);
}

void Surface::drawTextLine(const Font& font, QPoint origin, const QRect* clip,
                           std::string_view text, Rgb colour) {
    if (font.drawsFromCache(text, false)) {
        drawGlyphs(shapedLine(font, text, &m_image), origin, clip, colour);
        return;
    }
    QPainter& p = painter();
    if (clip) {
        p.setClipRect(*clip);
    } else {
        p.setClipping(false);
    }
    p.setPen(toQColor(colour));
    p.setFont(font.qfont());
    p.drawText(origin, toQString(text));
}

int Surface::drawWrappedText(const Font& font, const Rect& r, std::string_view text, Rgb colour) {
    if (font.isNull()) {
        return 0;
    }
    const QRect clip(r.left, r.top, r.width(), r.height());
    const int width = std::max(r.width(), 1);
    if (font.drawsFromCache(text, true)) {
        ShapedText::Wrapped& w = shapedWrapped(font, text, width);
        for (std::size_t i = 0; i < w.lines.size(); ++i) {
            const int lineTop = r.top + w.lineTops[i];
            if (lineTop < r.bottom) {
                drawGlyphs(w.lines[i], QPoint(r.left, lineTop), &clip, colour);
            }
        }
        return w.height;
    }
    QPainter& p = painter();
    p.setClipRect(clip);
    p.setPen(toQColor(colour));
    const int pitch = font.cellHeight();
    int y = r.top;
    const QStringList paragraphs = toQString(text).split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        y = layoutParagraph(font.qfont(), paragraph, width, y, pitch,
                            [&](QTextLayout&, QTextLine& line, int lineTop) {
                                if (lineTop < r.bottom) {
                                    line.draw(&p, QPointF(r.left, lineTop));
                                }
                            });
    }
    return y - r.top;
}

int Surface::measureWrappedText(const Font& font, int width, std::string_view text) {
    if (font.isNull()) {
        return 0;
    }
    if (font.drawsFromCache(text, true)) {
        return shapedWrapped(font, text, std::max(width, 1)).height;
    }
    const int pitch = font.cellHeight();
    int y = 0;
    const QStringList paragraphs = toQString(text).split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        y = layoutParagraph(font.qfont(), paragraph, std::max(width, 1), y, pitch,
                            [](QTextLayout&, QTextLine&, int) {});
    }
    return y;
}

void Surface::drawBitmap(const QImage& bitmap, const Rect& dest) {
    if (bitmap.isNull() || dest.width() <= 0 || dest.height() <= 0) {
        return;
    }
    const QImage src = bitmap.format() == QImage::Format_RGB32
                           ? bitmap
                           : bitmap.convertToFormat(QImage::Format_RGB32);
    const int sw = src.width();
    const int sh = src.height();
    const int left = std::max(dest.left, 0);
    const int right = std::min(dest.right, m_width);
    if (left >= right) {
        return;
    }
    // The source column of each destination column, worked out once rather than per pixel.
    std::vector<int> columns(std::size_t(right - left));
    for (int x = left; x < right; ++x) {
        columns[std::size_t(x - left)] = int((long long)(x - dest.left) * sw / dest.width());
    }
    for (int y = std::max(dest.top, 0); y < std::min(dest.bottom, m_height); ++y) {
        const int sy = int((long long)(y - dest.top) * sh / dest.height());
        const Rgb* srcLine = reinterpret_cast<const Rgb*>(src.constScanLine(sy));
        Rgb* line = m_lines + y * m_stride + left;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            line[i] = srcLine[columns[i]] | 0xFF000000u;
        }
    }
}

}  // namespace vellumio
