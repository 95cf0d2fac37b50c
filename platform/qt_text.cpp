// The Qt text engine: fonts made as the game names them, measured once; text drawn from the
// glyph runs its font has shaped before (platform/text_cache.h), or copied from what they painted
// there before (platform/glyph_copies.h); the rest goes to QPainter::drawText and QTextLine::draw.
#include "platform/qt_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "platform/font_fitting.h"
#include "platform/glyph_copies.h"

namespace vellumio {

namespace {

// Arial, MS Sans Serif and Microsoft Sans Serif are asked for as Liberation Sans, which has Arial's
// metrics. fontconfig would give DejaVu Sans for the two Microsoft faces, which are not installed
// here, and asking Qt for a family that fontconfig does not have costs a sort of every installed
// font.
QString systemFamily(const QString& face) {
    if (face == QLatin1String("Arial") || face == QLatin1String("MS Sans Serif") ||
        face == QLatin1String("Microsoft Sans Serif")) {
        return QStringLiteral("Liberation Sans");
    }
    return face;
}

// The Debian packages of the families the game asks for.
const char* packageOf(const QString& family) {
    return family == QLatin1String("Liberation Sans") ? "fonts-liberation2" : nullptr;
}

std::optional<QString> reportingProgram;
QStringList reportedFamilies;

// Fontconfig gives another family where the one asked for is missing: without Liberation Sans,
// DejaVu Sans or, with no font at all, boxes for every glyph.
void reportIfMissing(const QFont& font) {
    const QString family = font.family();
    if (!reportingProgram || reportedFamilies.contains(family)) {
        return;
    }
    reportedFamilies.append(family);
    const QString drawn = QFontInfo(font).family();
    if (drawn.compare(family, Qt::CaseInsensitive) == 0) {
        return;
    }
    QString line = QStringLiteral("%1: the font '%2' is missing").arg(*reportingProgram, family);
    if (const char* package = packageOf(family)) {
        line += QStringLiteral(" (Debian package %1)").arg(QLatin1String(package));
    }
    line += drawn.isEmpty() ? QStringLiteral("; no other font was found either")
                            : QStringLiteral("; text is drawn in '%1' instead").arg(drawn);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString toQString(std::string_view s) {
    return QString::fromLatin1(s.data(), int(s.size()));
}

QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), int(s.size()));
}

QColor toQColor(Rgb c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

QRect toQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

void setClip(QPainter& p, const QRect* clip) {
    if (clip) {
        p.setClipRect(*clip);
    } else {
        p.setClipping(false);
    }
}

QFont requestedFont(const FontRequest& request) {
    QFont f = makeQFont(request.face);
    switch (request.sizing) {
        case FontRequest::Sizing::CellHeight:
            f.setUnderline(request.underline);
            f.setPixelSize(fittingPixelSize(f, request.size));  // Qt takes whole pixel sizes only
            break;
        case FontRequest::Sizing::PixelSize:
            f.setPixelSize(request.size);
            break;
        case FontRequest::Sizing::AverageWidth:
            f.setPixelSize(16);
            f.setStretch(fittingStretch(f, request.size));
            break;
    }
    return f;
}

QtFontFace& qtFace(FontFace& face) {
    return static_cast<QtFontFace&>(face);
}

// One painter stays open on the pixels for all text: opening one per call costs more than the
// text. Pixels written through the scan lines meanwhile land in the same memory, which the image
// here only borrows.
class QtTextCanvas final : public TextCanvas {
public:
    explicit QtTextCanvas(ScanLines target)
        : m_target(target),
          m_image(reinterpret_cast<uchar*>(target.lines), target.width, target.height,
                  qsizetype(target.stride) * 4, QImage::Format_RGB32) {}
    ~QtTextCanvas() override {
        if (m_painter) {
            m_painter->end();
        }
    }
    QtTextCanvas(const QtTextCanvas&) = delete;
    QtTextCanvas& operator=(const QtTextCanvas&) = delete;

    void drawLine(FontFace& face, Point baseline, const Rect* clipRect, std::string_view text,
                  Rgb colour) override {
        QtFontFace& font = qtFace(face);
        const QPoint origin(baseline.x, baseline.y);
        const std::optional<QRect> clip =
            clipRect ? std::optional<QRect>(toQRect(*clipRect)) : std::nullopt;
        const QRect* clipped = clip ? &*clip : nullptr;
        if (drawsFromCache(font.qfont(), text, false)) {
            drawGlyphs(shapedLine(font.qfont(), font.cache(), text, &m_image), origin, clipped,
                       colour);
            return;
        }
        QPainter& p = painter();
        setClip(p, clipped);
        p.setPen(toQColor(colour));
        p.setFont(font.qfont());
        p.drawText(origin, toQString(text));
    }

    int drawWrapped(FontFace& face, const Rect& r, std::string_view text, Rgb colour) override {
        QtFontFace& font = qtFace(face);
        const QRect clip = toQRect(r);
        const int width = std::max(r.width(), 1);
        if (drawsFromCache(font.qfont(), text, true)) {
            ShapedParagraphs& w =
                shapedParagraphs(font.qfont(), font.cache(), font.cellHeight(), text, width);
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
                                [&](QTextLine& line, int lineTop) {
                                    if (lineTop < r.bottom) {
                                        line.draw(&p, QPointF(r.left, lineTop));
                                    }
                                });
        }
        return y - r.top;
    }

private:
    QPainter& painter() {
        if (!m_painter) {
            m_painter.emplace(&m_image);
        }
        return *m_painter;
    }

    // Glyph runs drawn at a whole-pixel origin, clipped to clip if there is one.
    void drawGlyphs(ShapedLine& line, QPoint origin, const QRect* clip, Rgb colour) {
        if (drawFromCopy(line.copies, line.runs, m_target, origin, clip, colour)) {
            return;
        }
        QPainter& p = painter();
        setClip(p, clip);
        p.setPen(toQColor(colour));
        for (const QGlyphRun& run : line.runs) {
            p.drawGlyphRun(origin, run);
        }
    }

    ScanLines m_target;
    QImage m_image;
    std::optional<QPainter> m_painter;
};

}  // namespace

void reportMissingFontsAs(const QString& program) {
    reportingProgram = program;
}

QFont makeQFont(std::string_view face) {
    QString name = QString::fromUtf8(face.data(), int(face.size()));
    bool bold = false;
    if (name.endsWith(" Bold")) {
        name.chop(5);
        bold = true;
    }
    QFont f(systemFamily(name));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

const QtFontFace::Metrics& QtFontFace::metrics() {
    if (!m_metrics.measured) {
        const QFontMetrics m(m_font);
        m_metrics.height = m.height();
        m_metrics.ascent = m.ascent();
        m_metrics.averageCharWidth = m.averageCharWidth();
        m_metrics.measured = true;
    }
    return m_metrics;
}

int QtFontFace::lineWidth(std::string_view text) {
    return vellumio::lineWidth(m_font, m_cache, text);
}

Size QtFontFace::textExtent(std::string_view text) {
    if (printableAscii(text, false)) {
        return {lineWidth(text), cellHeight()};
    }
    const QFontMetrics m(m_font);
    return {m.horizontalAdvance(fromUtf8(text)), m.height()};
}

int QtFontFace::wrappedHeight(int width, std::string_view text) {
    if (drawsFromCache(m_font, text, true)) {
        return shapedParagraphs(m_font, m_cache, cellHeight(), text, width).height;
    }
    const int pitch = cellHeight();
    int y = 0;
    const QStringList paragraphs = toQString(text).split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        y = layoutParagraph(m_font, paragraph, width, y, pitch, [](QTextLine&, int) {});
    }
    return y;
}

std::shared_ptr<FontFace> QtFontFace::sharp() {
    QFont f = m_font;
    f.setStyleStrategy(QFont::NoAntialias);
    return std::make_shared<QtFontFace>(f);
}

std::shared_ptr<FontFace> QtTextEngine::font(const FontRequest& request) {
    QFont f = requestedFont(request);
    reportIfMissing(f);
    return std::make_shared<QtFontFace>(std::move(f));
}

FontFace& QtTextEngine::defaultFont() {
    if (!m_default) {
        m_default = std::make_unique<QtFontFace>(QFont());
    }
    return *m_default;
}

std::unique_ptr<TextCanvas> QtTextEngine::canvasOn(ScanLines target) {
    return std::make_unique<QtTextCanvas>(target);
}

const QFont& qfontOf(const Font& font) {
    return qtFace(font.face()).qfont();
}

}  // namespace vellumio
