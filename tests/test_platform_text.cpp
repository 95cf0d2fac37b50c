// Fonts and text on the surface: the quick ways (cloned sizes, words measured once, text drawn
// from cached glyph runs) must give exactly what the plain Qt calls give.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/qt_platform.h"
#include "platform/qt_text.h"
#include "platform/surface.h"
#include "platform/text_cache.h"

namespace vellumio {
namespace {

// Scans pixel sizes upward and returns the largest whose height() fits in cellHeight. When nothing
// fits, as with a cell of 0 or -1, best stays at 1, so the result is a size that setPixelSize
// accepts.
int plainHeightSearch(std::string_view face, int cellHeight) {
    QFont f = makeQFont(face);
    int best = 1;
    for (int px = 1; px <= std::max(1, cellHeight) * 2; ++px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).height() <= cellHeight) {
            best = px;
        } else if (px > cellHeight) {
            // A size that does not fit ends the scan only once px is above cellHeight. Below that
            // the scan goes on, so a larger size that fits after a smaller one that did not is
            // still found.
            break;
        }
    }
    return best;
}

// Bisects for the smallest stretch whose average character width reaches averageWidth. This relies
// on the width never falling as the stretch grows. For width 0 every probe is wide enough and the
// result is 1; a width that no probe reaches gives 4000.
int plainStretchSearch(std::string_view face, int averageWidth) {
    QFont f = makeQFont(face);
    // The size is held at 16 so that only the stretch changes the width; a stretch found at
    // another size would not be comparable.
    f.setPixelSize(16);
    int lo = 1;
    int hi = 4000;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        f.setStretch(mid);
        if (QFontMetrics(f).averageCharWidth() >= averageWidth) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

// Starts at -1 so that cells with no usable height are compared too. Underlining every third cell
// shows that the flag does not change the size found.
TEST(FontMatching, CellHeightsAsTheScanOfEverySize) {
    for (const char* face : {"Arial", "Arial Bold", "MS Sans Serif"}) {
        for (int cell = -1; cell <= 70; ++cell) {
            const Font f = Font::byCellHeight(face, cell, cell % 3 == 0);
            EXPECT_EQ(qfontOf(f).pixelSize(), plainHeightSearch(face, cell)) << face << " " << cell;
            EXPECT_EQ(qfontOf(f).underline(), cell % 3 == 0);
        }
    }
}

TEST(FontMatching, AverageWidthsAsTheBisectionOfStretches) {
    for (int width : {0, 1, 5, 9, 13, 14, 17, 20, 23, 26, 31, 45, 400}) {
        const Font f = Font::byAverageWidth("Arial Bold", width);
        EXPECT_EQ(qfontOf(f).stretch(), plainStretchSearch("Arial Bold", width)) << width;
    }
}

std::vector<std::string> guideLines() {
    QFile file(QStringLiteral(":/text/guide.txt"));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns a vector. If the file does not open, the list holds just one empty
    // line, and the count check in the TextWidth test then fails too.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::string> lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

// Spaces next to letters that kern with them (A, T, Y, V, W), runs of spaces, leading spaces,
// digits and punctuation.
const char* const kKerningLines[] = {
    "To AVAWAY. Yes, Tom; We Try  Ta",
    " A",
    "   Tea  time   ",
    "T",
    "AV",
    "Y Y Y Y Y",
    "007 -- 1,234.5% (x) [y] {z} ~!@#$^&*_+=|\\:\"'<>?/",
    "Cumulative  #Games  %Of Max.",
};

TEST(TextWidth, AsQFontMetricsForGuideLinesTheirGrowingPrefixesAndKerningPairs) {
    const Font fonts[] = {Font::byCellHeight("Arial", 16), Font::byCellHeight("Arial Bold", 31),
                          Font::byCellHeight("Arial", 9), Font::byAverageWidth("Arial Bold", 23)};
    std::vector<std::string> texts(std::begin(kKerningLines), std::end(kKerningLines));
    for (const std::string& line : guideLines()) {
        texts.push_back(line);
        // The guide is formatted by measuring a line as it grows word by word.
        std::string grown;
        // Each prefix takes in the space after its word, and a run of spaces adds one prefix per
        // space: "a  b" gives "a ", "a  " and "a  b". With no space left, substr takes the rest
        // and at becomes npos, which ends the loop; a line ending in a space ends it through at
        // reaching size().
        for (std::size_t at = 0; at != std::string::npos && at < line.size();) {
            const std::size_t space = line.find(' ', at);
            grown += line.substr(at, space == std::string::npos ? space : space - at + 1);
            texts.push_back(grown);
            at = space == std::string::npos ? space : space + 1;
        }
    }
    for (const Font& font : fonts) {
        const QFontMetrics plain(qfontOf(font));
        int checked = 0;
        for (const std::string& t : texts) {
            const QString q = QString::fromLatin1(t.data(), int(t.size()));
            ASSERT_EQ(font.textExtent(t).width, plain.horizontalAdvance(q)) << "'" << t << "'";
            ASSERT_EQ(font.face().lineWidth(t), plain.horizontalAdvance(q)) << "'" << t << "'";
            ++checked;
        }
        // Without this the test would pass on the eight kerning lines alone if the guide came back
        // empty.
        EXPECT_GT(checked, 1000);
        EXPECT_EQ(font.textExtent("W").height, plain.height());
        EXPECT_EQ(font.ascent(), plain.ascent());
        EXPECT_EQ(font.averageCharWidth(), plain.averageCharWidth());
    }
}

// The text calls as they were written before the caches: a painter of their own, QPainter's own
// shaping and drawing.
void plainText(QImage& image, const Font& font, const Rect& r, const std::string& text, Rgb colour,
               Align align, bool verticalCentre) {
    const QFontMetrics metrics(qfontOf(font));
    const QString s = QString::fromLatin1(text.data(), int(text.size()));
    const int width = metrics.horizontalAdvance(s);
    int x = r.left;
    if (align == Align::Right) {
        x = r.right - width;
    } else if (align == Align::Centre) {
        // A text wider than the box gives a negative offset and starts left of it: box 50 to 120
        // and width 100 give 50 + (70 - 100) / 2 = 35. The clip then cuts both ends.
        x = r.left + (r.width() - width) / 2;
    }
    const int top = verticalCentre ? r.top + (r.height() - metrics.height()) / 2 : r.top;
    QPainter painter(&image);
    painter.setClipRect(QRect(r.left, r.top, r.width(), r.height()));
    painter.setFont(qfontOf(font));
    painter.setPen(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
    // drawText with a point takes the baseline, so the ascent is added to get from the top of the
    // line to it.
    painter.drawText(QPoint(x, top + metrics.ascent()), s);
}

int plainWrapped(QImage& image, const Font& font, const Rect& r, const std::string& text,
                 Rgb colour) {
    const int pitch = QFontMetrics(qfontOf(font)).height();
    QPainter painter(&image);
    painter.setClipRect(QRect(r.left, r.top, r.width(), r.height()));
    painter.setPen(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
    int y = r.top;
    for (const QString& paragraph : QString::fromLatin1(text.c_str()).split('\n')) {
        QTextLayout layout(paragraph, qfontOf(font));
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        // createLine gives one valid line even for an empty paragraph, so the blank line between
        // two newlines still takes up one pitch.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(r.width(), 1));
            line.setPosition(QPointF(0, 0));
            if (y < r.bottom) {
                line.draw(&painter, QPointF(r.left, y));
            }
            // y moves on for lines below the box too, so the return value is the height of the
            // whole wrapped text and not just of the part that shows.
            y += pitch;
        }
        layout.endLayout();
    }
    return y - r.top;
}

// Stripes on the left, so that blending with what lies under the text shows, and plain white and
// maroon on the right, where text drawn again comes from copies of what it painted.
Surface canvas() {
    Surface s;
    s.reset(700, 300);
    for (int y = 0; y < 300; y += 7) {
        s.fillRect({0, y, 420, y + 3}, rgb(255, 255, 220));
        // The maroon block moves with each stripe: y = 35 puts it at 455 % 380 = 75 to 115. The
        // modulus and the width of 40 keep it left of 420, which leaves columns 420 to 559 as
        // reset() left them.
        s.fillRect({(y * 13) % 380, y, (y * 13) % 380 + 40, y + 5}, rgb(100, 0, 0));
    }
    s.fillRect({560, 0, 700, 300}, rgb(100, 0, 0));
    return s;
}

TEST(SurfaceText, LinesFromCachedGlyphRunsPaintWhatQPainterPaints) {
    struct Case {
        Font font;
        Rect rect;
        std::string text;
        Rgb colour;
        Align align;
        bool centre;
    };
    const Font row = Font::byCellHeight("Arial", 19);
    const Font bold = Font::byCellHeight("Arial Bold", 27);
    const Case cases[] = {
        {row, {10, 10, 300, 30}, "JOHNNYBGOOD1", rgb(0, 0, 0), Align::Left, true},
        {row, {10, 40, 300, 60}, "  1234567", rgb(0, 0, 0), Align::Right, true},
        {bold, {0, 70, 400, 110}, "Vellumio Registration", rgb(0, 0, 255), Align::Centre, true},
        {bold, {50, 120, 120, 135}, "Clipped by a short box", rgb(255, 0, 0), Align::Left, false},
        {row, {300, 140, 380, 170}, "To AVAWAY. Yes", rgb(255, 255, 0), Align::Centre, true},
        {Font::byAverageWidth("Arial Bold", 23),
         {20, 180, 200, 214},
         "000090",
         rgb(0, 0, 0),
         Align::Left,
         true},
        // Underlined and non-ASCII text take QPainter's own path.
        {Font::byCellHeight("Arial Bold", 24, true),
         {10, 220, 300, 250},
         "The Results",
         rgb(0, 0, 0),
         Align::Left,
         false},
        {row, {10, 260, 300, 290}, "caf\xe9 na\xefve", rgb(0, 0, 0), Align::Left, true},
        {row, {430, 10, 690, 30}, "JOHNNYBGOOD1", rgb(0, 0, 0), Align::Left, true},
        {row, {430, 40, 555, 60}, "  1234567", rgb(0, 0, 0), Align::Right, true},
        {row, {565, 40, 700, 60}, "  1234567", rgb(255, 255, 0), Align::Right, true},
        {bold, {430, 70, 700, 110}, "Registration", rgb(0, 0, 255), Align::Centre, true},
        {bold, {440, 120, 500, 131}, "Clipped by a short box", rgb(255, 0, 0), Align::Left, false},
        {row, {400, 140, 560, 170}, "Across the edge", rgb(0, 0, 0), Align::Left, true},
        {row, {566, 180, 700, 200}, "Raw Score:", rgb(255, 255, 0), Align::Left, true},
        {row, {566, 200, 700, 220}, "Raw Score:", rgb(0, 255, 255), Align::Left, true},
    };
    // Each pass repaints the canvas first, as a screen is repainted; later passes draw from the
    // caches.
    Surface s;
    QImage want;
    for (int pass = 0; pass < 4; ++pass) {
        s = canvas();
        // Both images start each pass with the same pixels, so only text can make them differ.
        want = qtImageCopy(s.image());
        for (const Case& c : cases) {
            s.drawText(c.font, c.rect, c.text, c.colour, c.align, c.centre);
            plainText(want, c.font, c.rect, c.text, c.colour, c.align, c.centre);
            // The whole image is compared after each case, so a stray pixel outside the box or
            // over earlier text is caught with the case that painted it.
            ASSERT_EQ(qtImage(s.image()), want)
                << c.text << " pass " << pass << " at " << c.rect.left;
        }
    }
    const Font heading = Font::byCellHeight("Arial Bold", 22, true);
    const Font body = Font::byCellHeight("Arial", 18);
    for (int pass = 0; pass < 4; ++pass) {
        s = canvas();
        want = qtImageCopy(s.image());
        s.drawTextAt(body, {7, 150 + pass}, "Page 7  of the  AVA guide", rgb(0, 116, 128));
        s.drawTextAt(body, {430 + pass, 250 + pass}, "Page 7  of the  AVA guide", rgb(0, 116, 128));
        s.drawTextAt(heading, {9, 30}, "Starting Point", rgb(0, 0, 0));
        QPainter painter(&want);
        painter.setPen(QColor(0, 116, 128));
        painter.setFont(qfontOf(body));
        painter.drawText(QPoint(7, 150 + pass + QFontMetrics(qfontOf(body)).ascent()),
                         "Page 7  of the  AVA guide");
        painter.drawText(QPoint(430 + pass, 250 + pass + QFontMetrics(qfontOf(body)).ascent()),
                         "Page 7  of the  AVA guide");
        painter.setPen(QColor(0, 0, 0));
        painter.setFont(qfontOf(heading));
        painter.drawText(QPoint(9, 30 + QFontMetrics(qfontOf(heading)).ascent()), "Starting Point");
        painter.end();
        ASSERT_EQ(qtImage(s.image()), want) << "pass " << pass;
    }
}

TEST(SurfaceText, WrappedTextFromCachedGlyphRunsPaintsAndMeasuresAsTextLayout) {
    const std::string text =
        "To play, type a name or click on one displayed above and press Enter.\n"
        "    To erase the name in the blue box, press Delete. AVAWAY Tea.\n\n"
        "A last paragraph that runs on and on past the foot of the box, so that it is clipped "
        "there.";
    const Font font = Font::byCellHeight("Arial", 17);
    // The box from 0 to 3 is too narrow for a word. WordWrap does not split words, so they
    // overflow the line and are cut off by the clip.
    const Rect boxes[] = {{12, 8, 400, 140},
                          {30, 150, 190, 230},
                          {0, 240, 3, 260},
                          {425, 8, 555, 200},
                          {565, 150, 690, 210}};
    Surface s;
    QImage want;
    for (int pass = 0; pass < 4; ++pass) {
        s = canvas();
        want = qtImageCopy(s.image());
        for (const Rect& r : boxes) {
            const int drawn = s.drawWrappedText(font, r, text, rgb(96, 96, 96));
            EXPECT_EQ(drawn, plainWrapped(want, font, r, text, rgb(96, 96, 96)));
            // Measuring takes a width and no height, so it must agree with drawing even where the
            // box cut the text short.
            EXPECT_EQ(Surface::measureWrappedText(font, r.width(), text), drawn);
            ASSERT_EQ(qtImage(s.image()), want) << r.left << " pass " << pass;
        }
    }
}

// Scan-line writes and painted text share the image, in either order.
TEST(SurfaceText, PixelsAndTextInterleaveOnOneImage) {
    const Font font = Font::byCellHeight("Arial", 20);
    Surface s;
    s.reset(200, 60);
    s.drawText(font, {0, 0, 200, 30}, "AAAA", rgb(0, 0, 0));
    s.fillRect({0, 0, 100, 60}, rgb(0, 255, 0));
    EXPECT_EQ(s.pixel(50, 10), rgb(0, 255, 0));
    s.drawText(font, {0, 30, 200, 60}, "WWWW", rgb(255, 0, 0));
    const PixelImage copy = s.snapshot();
    s.setPixel(150, 5, rgb(1, 2, 3));
    EXPECT_EQ(s.pixel(150, 5), rgb(1, 2, 3));
    // The snapshot was taken before setPixel and must not follow it. The OR sets the top byte as
    // rgb() has it, so the values cannot differ by that byte alone.
    EXPECT_NE(copy.pixel(150, 5) | 0xFF000000u, rgb(1, 2, 3));
    Surface second = s;
    EXPECT_EQ(second.image(), s.image());
    // Resetting the copy must leave s at its own size, so the two may not share state that reset()
    // changes.
    second.reset(10, 10);
    EXPECT_EQ(s.width(), 200);
}

TEST(SurfaceBitmap, StretchedCopyAsNearestNeighbourPerPixel) {
    PixelImage bitmap(37, 23);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // x * 7 and y * 11 stay within a byte (at most 252 and 242), while x * y reaches 792
            // and needs the mask. Neighbouring pixels differ, so a source index off by one shows.
            bitmap.setPixel(x, y, rgb(x * 7, y * 11, (x * y) & 0xFF));
        }
    }
    // The second rectangle starts above and left of the surface and the third runs past its right
    // edge, so the source position must come from the whole rectangle and not from the visible
    // part.
    for (const Rect dest :
         {Rect{5, 3, 190, 180}, Rect{-20, -9, 50, 40}, Rect{150, 100, 260, 130}}) {
        Surface s;
        s.reset(200, 150);
        s.drawBitmap(bitmap, dest);
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x) {
                Rgb want = rgb(255, 255, 255);
                if (x >= dest.left && x < dest.right && y >= dest.top && y < dest.bottom) {
                    // For dest.left -20 and width 70, x = 0 reads column 20 * 37 / 70 = 10.
                    // Multiplying before dividing means the fraction is cut off only once.
                    const int sx = int(static_cast<long long>(x - dest.left) * 37 / dest.width());
                    const int sy = int(static_cast<long long>(y - dest.top) * 23 / dest.height());
                    want = bitmap.pixel(sx, sy) | 0xFF000000u;
                }
                ASSERT_EQ(s.pixel(x, y), want) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace vellumio
