// vellumio-bake-atlas: bakes the glyph atlas of every font the game asks for at its designed game
// areas, through the desktop's text engine: the requests are recorded while the real view lays
// out each area and makes every font it has, and each font is then measured and painted by Qt.
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/atlas_text.h"
#include "platform/qt_platform.h"
#include "platform/qt_text.h"
#include "presentation/layout.h"
#include "tools/driver/script_driver.h"

namespace vellumio {
namespace {

// Every request, and every sharp variant, that goes through to Qt's engine.
struct Recorded {
    FontRequest request;
    bool sharp = false;
};

class RecordingFace final : public FontFace {
public:
    RecordingFace(std::shared_ptr<FontFace> inner, FontRequest request, std::vector<Recorded>& log,
                  bool sharp)
        : m_inner(std::move(inner)), m_request(std::move(request)), m_log(log), m_sharp(sharp) {}
    int cellHeight() override { return m_inner->cellHeight(); }
    int ascent() override { return m_inner->ascent(); }
    int averageCharWidth() override { return m_inner->averageCharWidth(); }
    int pixelSize() override { return m_inner->pixelSize(); }
    int lineWidth(std::string_view text) override { return m_inner->lineWidth(text); }
    Size textExtent(std::string_view text) override { return m_inner->textExtent(text); }
    int wrappedHeight(int width, std::string_view text) override {
        return m_inner->wrappedHeight(width, text);
    }
    std::shared_ptr<FontFace> sharp() override {
        m_log.push_back({m_request, true});
        return std::make_shared<RecordingFace>(m_inner->sharp(), m_request, m_log, true);
    }
    FontFace& inner() { return *m_inner; }

private:
    std::shared_ptr<FontFace> m_inner;
    FontRequest m_request;
    std::vector<Recorded>& m_log;
    bool m_sharp;
};

class RecordingEngine final : public TextEngine {
public:
    explicit RecordingEngine(TextEngine& inner) : m_inner(inner) {}
    std::shared_ptr<FontFace> font(const FontRequest& request) override {
        log.push_back({request, false});
        return std::make_shared<RecordingFace>(m_inner.font(request), request, log, false);
    }
    FontFace& defaultFont() override { return m_inner.defaultFont(); }
    std::unique_ptr<TextCanvas> canvasOn(ScanLines target) override {
        // The faces the canvas gets are ours: it draws with what they wrap.
        return std::make_unique<Canvas>(m_inner.canvasOn(target));
    }
    std::vector<Recorded> log;

private:
    class Canvas final : public TextCanvas {
    public:
        explicit Canvas(std::unique_ptr<TextCanvas> inner) : m_inner(std::move(inner)) {}
        void drawLine(FontFace& font, Point baseline, const Rect* clip, std::string_view text,
                      Rgb colour) override {
            m_inner->drawLine(static_cast<RecordingFace&>(font).inner(), baseline, clip, text,
                              colour);
        }
        int drawWrapped(FontFace& font, const Rect& box, std::string_view text,
                        Rgb colour) override {
            return m_inner->drawWrapped(static_cast<RecordingFace&>(font).inner(), box, text,
                                        colour);
        }

    private:
        std::unique_ptr<TextCanvas> m_inner;
    };
    TextEngine& m_inner;
};

// Lays out one game area and makes every font the view keeps, as the screens that use them would.
void recordArea(Size area) {
    ScriptDriver driver(
        area, 1, [](const std::string&) {}, nullptr);
    driver.runLine("paint", 1);
    CVellumioView& v = driver.view();
    v.FormatGuideIfPending();
    v.FitResultsFont();
    const LayoutSnapshot& layout = v.snapshot().layout;
    for (const Font* f : std::initializer_list<const Font*>{
             &layout.m_titleFont, &layout.m_instructionFont, &layout.m_messageLineFont,
             &layout.m_rowFont, &layout.m_nameFont, &layout.m_headingFont, &layout.m_promptFont,
             &layout.m_modelTextFont, &layout.m_abbrevFont, &layout.m_abbrevSmallFont,
             &layout.m_clockFont, &layout.m_guideHeadingFont, &layout.m_guideBodyFont,
             &v.snapshot().judging.m_resultsFont}) {
        if (!f->isNull()) {
            f->pixelSize();
        }
    }
}

int toFixed(qreal v) {
    return int(std::lround(v * 64.0));
}

QImage blackImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// Where Qt's layout puts each glyph of a text laid out as one unwrapped line, in pixels.
QList<QPointF> glyphPositions(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    QList<QPointF> positions;
    for (const QGlyphRun& run : line.glyphRuns()) {
        positions += run.positions();
    }
    return positions;
}

// Where Qt's layout puts each glyph of one line of text, 1/64 pixel, and then its width.
std::vector<std::int64_t> laidOut(const QFont& font, const std::string& text) {
    std::vector<std::int64_t> at;
    for (const QPointF& p :
         glyphPositions(QString::fromLatin1(text.data(), qsizetype(text.size())), font)) {
        at.push_back(toFixed(p.x()));
    }
    at.push_back(toFixed(QFontMetricsF(font).horizontalAdvance(
        QString::fromLatin1(text.data(), qsizetype(text.size())))));
    return at;
}

AtlasFont bake(const Recorded& r, QtTextEngine& qt) {
    std::shared_ptr<FontFace> face = qt.font(r.request);
    if (r.sharp) {
        face = face->sharp();
    }
    QtFontFace& q = static_cast<QtFontFace&>(*face);
    AtlasFont a;
    a.request = r.request;
    a.sharp = r.sharp;
    a.cellHeight = q.cellHeight();
    a.ascent = q.ascent();
    a.averageCharWidth = q.averageCharWidth();
    a.pixelSize = q.pixelSize();
    const QFont& font = q.qfont();
    QFont plain = font;
    plain.setUnderline(false);
    const QFontMetricsF metrics(plain);

    // Glyphs: white on black gives their coverage as it is blended, pixel for pixel.
    const int margin = 2 * a.pixelSize + 16;
    for (int c = kAtlasFirstChar; c <= kAtlasLastChar; ++c) {
        AtlasGlyph& g = a.glyphs[std::size_t(c - kAtlasFirstChar)];
        const QChar ch{char16_t(c)};
        g.advance = toFixed(metrics.horizontalAdvance(ch));
        g.rightBearing = toFixed(metrics.rightBearing(ch));
        const int w = 2 * margin + 4 * (g.advance / 64 + 1);
        const int h = 2 * margin + a.cellHeight;
        QImage image = blackImage(w, h);
        QPainter p(&image);
        p.setPen(Qt::white);
        p.setFont(plain);
        p.drawText(QPoint(margin, margin + a.ascent), QString(ch));
        p.end();
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (qRed(image.pixel(x, y)) != 0) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) {
            continue;  // a space
        }
        g.left = x0 - margin;
        g.top = y0 - (margin + a.ascent);
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                g.coverage.push_back(std::uint8_t(qRed(image.pixel(x, y))));
            }
        }
    }

    // Kerning, from the pen positions Qt's layout gives each pair: one line per first character,
    // holding it before every character in turn, each pair after a space, as the game's words
    // follow one (a pair at the start of a line kerns by a fraction that the same pair after a
    // space rounds).
    a.kerning.assign(std::size_t(kAtlasChars) * kAtlasChars, 0);
    for (int first = kAtlasFirstChar; first <= kAtlasLastChar; ++first) {
        QString text;
        for (int second = kAtlasFirstChar; second <= kAtlasLastChar; ++second) {
            text += QLatin1Char(' ');
            text += QChar(char16_t(first));
            text += QChar(char16_t(second));
        }
        const QList<QPointF> positions = glyphPositions(text, plain);
        if (positions.size() != text.size()) {
            std::fprintf(stderr, "vellumio-bake-atlas: %s joins glyphs after '%c'\n",
                         describeRequest(r.request, r.sharp).c_str(), char(first));
            std::exit(1);
        }
        const AtlasGlyph& g = a.glyphs[std::size_t(first - kAtlasFirstChar)];
        for (int second = 0; second < kAtlasChars; ++second) {
            const qreal step = positions[3 * second + 2].x() - positions[3 * second + 1].x();
            a.kerning[std::size_t((first - kAtlasFirstChar) * kAtlasChars + second)] =
                toFixed(step) - g.advance;
        }
    }

    // Kerning in a text without letters: for each pair of digits, spaces and signs, the amount
    // whose split reproduces where Qt's layout puts the pair's glyphs and how wide it measures
    // it, alone and, for a glyph kerned with itself, three in a row (where the middle glyph
    // takes both halves). The smallest such amount; none where the pair does not kern.
    a.commonKerning.assign(std::size_t(kAtlasChars) * kAtlasChars, 0);
    std::vector<char> signs;
    for (int c = kAtlasFirstChar; c <= kAtlasLastChar; ++c) {
        if (!std::isalpha(c)) {
            signs.push_back(char(c));
        }
    }
    for (char first : signs) {
        for (char second : signs) {
            std::vector<std::string> samples = {std::string{first, second}};
            if (first == second) {
                samples.push_back(std::string(3, first));
            }
            std::vector<std::vector<std::int64_t>> seen;
            for (const std::string& sample : samples) {
                seen.push_back(laidOut(plain, sample));
            }
            auto fits = [&](std::int32_t k) {
                a.commonKerning[AtlasFont::pairIndex(first, second)] = k;
                for (std::size_t i = 0; i < samples.size(); ++i) {
                    const AtlasRun run = atlasLayout(a, samples[i]);
                    for (std::size_t g = 0; g < samples[i].size(); ++g) {
                        if (run.pen(g) != seen[i][g]) {
                            return false;
                        }
                    }
                    if (run.advanced.back() != seen[i].back()) {
                        return false;
                    }
                }
                return true;
            };
            const int reach = 64 * a.pixelSize;
            bool found = false;
            for (int step = 0; step <= reach && !found; ++step) {
                found = fits(-step) || fits(step);
            }
            if (!found) {
                std::fprintf(stderr, "vellumio-bake-atlas: %s: no kerning lays out '%c%c'\n",
                             describeRequest(r.request, r.sharp).c_str(), first, second);
                std::exit(1);
            }
        }
    }

    // The underline, from a line of spaces, which paints nothing else.
    if (font.underline()) {
        const QString spaces(10, QLatin1Char(' '));
        const int w = 2 * margin + 10 * (a.glyphs[0].advance / 64 + 1);
        const int h = 2 * margin + a.cellHeight;
        QImage image = blackImage(w, h);
        QPainter p(&image);
        p.setPen(Qt::white);
        p.setFont(font);
        p.drawText(QPoint(margin, margin + a.ascent), spaces);
        p.end();
        for (int y = 0; y < h; ++y) {
            const int coverage = qRed(image.pixel(margin, y));
            if (coverage != 0) {
                a.underline.push_back({y - (margin + a.ascent), std::uint8_t(coverage)});
            }
        }
    }

    // The baseline of a wrapped line: where its layout's drawing matches a line drawn there
    // (glyphs only: the game wraps no underlined text).
    {
        const QString sample = QStringLiteral("Hg");
        const int w = 2 * margin + 4 * a.pixelSize, h = 2 * margin + 2 * a.cellHeight;
        QImage wrapped = blackImage(w, h);
        QPainter p(&wrapped);
        p.setPen(Qt::white);
        layoutParagraph(plain, sample, w, 0, a.cellHeight,
                        [&](QTextLine& l, int top) { l.draw(&p, QPointF(margin, margin + top)); });
        p.end();
        a.wrappedBaseline = -1;
        for (int k = a.ascent - 2; k <= a.ascent + 2; ++k) {
            QImage line = blackImage(w, h);
            QPainter lp(&line);
            lp.setPen(Qt::white);
            lp.setFont(plain);
            lp.drawText(QPoint(margin, margin + k), sample);
            lp.end();
            if (line == wrapped) {
                a.wrappedBaseline = k;
            }
        }
        if (a.wrappedBaseline < 0) {
            std::fprintf(stderr, "vellumio-bake-atlas: %s: no baseline draws its wrapped lines\n",
                         describeRequest(r.request, r.sharp).c_str());
            std::exit(1);
        }
    }
    return a;
}

}  // namespace
}  // namespace vellumio

int main(int argc, char** argv) {
    using namespace vellumio;
    if (argc != 2) {
        std::fprintf(stderr, "usage: vellumio-bake-atlas OUTPUT\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    useQtPlatform();
    QtTextEngine qt;
    RecordingEngine recorder(qt);
    setTextEngine(&recorder);
    for (const Size area : kDesignedAreas) {
        recordArea(area);
    }
    setTextEngine(&qt);

    std::map<std::string, Recorded> unique;
    for (const Recorded& r : recorder.log) {
        unique.try_emplace(describeRequest(r.request, r.sharp), r);
    }
    std::vector<AtlasFont> fonts;
    for (const auto& [name, r] : unique) {
        fonts.push_back(bake(r, qt));
    }
    const std::string bytes = encodeAtlas(fonts);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !out.flush()) {
        std::fprintf(stderr, "vellumio-bake-atlas: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("vellumio-bake-atlas: %zu fonts for %zu game areas, %zu bytes\n", fonts.size(),
                std::size(kDesignedAreas), bytes.size());
    return 0;
}
