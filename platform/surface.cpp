// The drawing surface over a QImage: exact pixels through the scan lines, text through QPainter.
#include "platform/surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>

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

}  // namespace

void Surface::reset(int w, int h) {
    m_image = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    refreshPointers();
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
    const QFontMetrics metrics(font.qfont());
    const QString s = toQString(text);
    const int width = metrics.horizontalAdvance(s);
    int x = r.left;
    if (align == Align::Right) {
        x = r.right - width;
    } else if (align == Align::Centre) {
        x = r.left + (r.width() - width) / 2;
    }
    int top = r.top;
    if (verticalCentre) {
        top = r.top + (r.height() - metrics.height()) / 2;
    }
    QPainter painter(&m_image);
    painter.setClipRect(QRect(r.left, r.top, r.width(), r.height()));
    painter.setFont(font.qfont());
    painter.setPen(toQColor(colour));
    painter.drawText(QPoint(x, top + metrics.ascent()), s);
    painter.end();
    refreshPointers();
}

void Surface::drawTextAt(const Font& font, Point p, std::string_view text, Rgb colour) {
    if (font.isNull()) {
        return;
    }
    const QFontMetrics metrics(font.qfont());
    QPainter painter(&m_image);
    painter.setFont(font.qfont());
    painter.setPen(toQColor(colour));
    painter.drawText(QPoint(p.x, p.y + metrics.ascent()), toQString(text));
    painter.end();
    refreshPointers();
}

int Surface::drawWrappedText(const Font& font, const Rect& r, std::string_view text, Rgb colour) {
    if (font.isNull()) {
        return 0;
    }
    const int pitch = QFontMetrics(font.qfont()).height();
    QPainter painter(&m_image);
    painter.setClipRect(QRect(r.left, r.top, r.width(), r.height()));
    painter.setPen(toQColor(colour));
    int y = r.top;
    const QStringList paragraphs = toQString(text).split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        y = layoutParagraph(font.qfont(), paragraph, std::max(r.width(), 1), y, pitch,
                            [&](QTextLayout&, QTextLine& line, int lineTop) {
                                if (lineTop < r.bottom) {
                                    line.draw(&painter, QPointF(r.left, lineTop));
                                }
                            });
    }
    painter.end();
    refreshPointers();
    return y - r.top;
}

int Surface::measureWrappedText(const Font& font, int width, std::string_view text) {
    if (font.isNull()) {
        return 0;
    }
    const int pitch = QFontMetrics(font.qfont()).height();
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
    for (int y = std::max(dest.top, 0); y < std::min(dest.bottom, m_height); ++y) {
        const int sy = int((long long)(y - dest.top) * sh / dest.height());
        const Rgb* srcLine = reinterpret_cast<const Rgb*>(src.constScanLine(sy));
        Rgb* line = m_lines + y * m_stride;
        for (int x = std::max(dest.left, 0); x < std::min(dest.right, m_width); ++x) {
            const int sx = int((long long)(x - dest.left) * sw / dest.width());
            line[x] = srcLine[sx] | 0xFF000000u;
        }
    }
}

}  // namespace vellumio
