// The text caches' measuring and shaping. Shaping joins glyphs only within a word, and kerning
// only pairs neighbours, so the width of a line is the sum of its words, each with its trailing
// spaces, plus the kerning of each space with the word after it; each is measured once per font.
#include "platform/text_cache.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/text.h"

namespace vellumio {

namespace {

QString fromLatin1(std::string_view s) {
    return QString::fromLatin1(s.data(), int(s.size()));
}

// Integer 1/64 pixel units let cached widths be added and subtracted exactly; 7.25 pixels becomes
// 464.
long long toFixed(qreal width) {
    return std::llround(width * 64.0);
}

}  // namespace

bool printableAscii(std::string_view text, bool newlinesAllowed) {
    for (char c : text) {
        // Bytes from 0x80 up fail on either kind of char: negative where it is signed, above 0x7E
        // where it is not.
        if ((c < 0x20 || c > 0x7E) && !(newlinesAllowed && c == '\n')) {
            return false;
        }
    }
    return true;
}

bool drawsFromCache(const QFont& f, std::string_view text, bool newlinesAllowed) {
    return !f.underline() && !f.strikeOut() && !f.overline() && text.size() <= 2000 &&
           printableAscii(text, newlinesAllowed);
}

int lineWidth(const QFont& f, TextCache& s, std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    // Long or non-ASCII text is measured whole by Qt and leaves the cache untouched. The check
    // also keeps characters within the 128-entry kerning tables indexed below.
    if (text.size() > 2000 || !printableAscii(text, false)) {
        return QFontMetrics(f).horizontalAdvance(fromLatin1(text));
    }
    if (s.pieceWidths.size() > 20000) {
        s.pieceWidths.clear();
    }
    const QFontMetricsF metrics(f);
    auto width = [&](std::string_view piece) {
        auto [it, added] = s.pieceWidths.try_emplace(std::string(piece), 0);
        if (added) {
            it->second = toFixed(metrics.horizontalAdvance(fromLatin1(piece)));
        }
        return it->second;
    };
    auto kerningAfterSpace = [&](char c) {
        const int i = c;
        if (!s.spaceKerningKnown[i]) {
            const char pair[2] = {' ', c};
            // Kerning is what the pair measures beyond its two characters alone: if " A" is 500, "
            // " 200 and "A" 310, it is -10. The pair array has no terminator, so the lengths are
            // passed explicitly.
            s.spaceKerning[i] = width({pair, 2}) - width({pair, 1}) - width({pair + 1, 1});
            s.spaceKerningKnown[i] = true;
        }
        return s.spaceKerning[i];
    };
    const std::int64_t total = wordByWordWidth(text, width, kerningAfterSpace);
    // Adding half a pixel before the shift rounds to nearest: 95 gives 127 >> 6 = 1, and 100 gives
    // 132 >> 6 = 2.
    return int((total + 32) >> 6);  // rounded as Qt rounds the sum
}

ShapedLine& shapedLine(const QFont& font, TextCache& cache, std::string_view text,
                       QPaintDevice* device) {
    // Emptying comes before the lookup, so the entry returned is alive; references from earlier
    // calls die here, so don't hold one across another call.
    if (cache.lines.size() > 4000) {
        cache.lines.clear();
    }
    // The text alone is the key; font and device matter only on a miss, so a cache must stay with
    // one font.
    auto [it, added] = cache.lines.try_emplace(std::string(text));
    if (added) {
        QTextLayout layout(fromLatin1(text), font, device);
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
                    // Qt places glyphs from the top of the line. Subtracting the ascent puts the
                    // baseline at 0: with an ascent of 12, a glyph at y 12 moves to 0. The
                    // bounding rectangle must move equally.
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

ShapedParagraphs& shapedParagraphs(const QFont& font, TextCache& cache, int pitch,
                                   std::string_view text, int width) {
    if (cache.wrapped.size() > 200) {
        cache.wrapped.clear();
    }
    // The width ends at the first '|', so a '|' inside the text cannot make two keys collide.
    // Pitch is not in the key and must stay the same for a given cache.
    std::string key = std::to_string(width);
    key += '|';
    key += text;
    auto [it, added] = cache.wrapped.try_emplace(std::move(key));
    if (added) {
        ShapedParagraphs& w = it->second;
        int y = 0;
        // Empty parts are kept, so a blank line still takes up one pitch: "a\n\nb" at pitch 15 has
        // tops 0, 15 and 30, and height 45.
        const QStringList paragraphs = fromLatin1(text).split(QLatin1Char('\n'));
        for (const QString& paragraph : paragraphs) {
            y = layoutParagraph(font, paragraph, width, y, pitch,
                                [&](QTextLine& line, int lineTop) {
                                    w.lineTops.push_back(lineTop);
                                    // The runs are copied out here because the layout behind the
                                    // line ends with layoutParagraph. They stay relative to the
                                    // line's top, so painting has to add lineTop.
                                    const QList<QGlyphRun> runs = line.glyphRuns();
                                    w.lines.emplace_back();
                                    w.lines.back().runs.assign(runs.begin(), runs.end());
                                });
        }
        w.height = y;
    }
    return it->second;
}

}  // namespace vellumio
